/*
 * Callback interfaces through which VideoAds reports the outcome of initialising, loading and
 * showing. Each successful or failed call ends in one report, except that a show which starts
 * reports its progress as well.
 */
#pragma once

#include "platform/ads/VideoAdsTypes.h"

#include <string>

namespace platform::ads {

class IVideoAdsInitializationListener {
public:
    virtual ~IVideoAdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    // An empty game identifier gives InvalidArgument; otherwise the error is the one the script
    // names.
    virtual void OnInitializationFailed(VideoAdsInitializationError error, const std::string& message) = 0;
};

class IVideoAdsLoadListener {
public:
    virtual ~IVideoAdsLoadListener() = default;
    // The placement already counts as loaded when this is called.
    virtual void OnVideoAdsAdLoaded(const std::string& placementId) = 0;
    virtual void OnVideoAdsFailedToLoad(const std::string& placementId, VideoAdsLoadError error,
                                        const std::string& message) = 0;
};

class IVideoAdsShowListener {
public:
    virtual ~IVideoAdsShowListener() = default;
    // Comes alone: a show that fails gets no start, click or completion.
    virtual void OnVideoAdsShowFailure(const std::string& placementId, VideoAdsShowError error,
                                       const std::string& message) = 0;
    virtual void OnVideoAdsShowStart(const std::string& placementId) = 0;
    // Comes only when the script asks for a click, between start and completion.
    virtual void OnVideoAdsShowClick(const std::string& placementId) = 0;
    virtual void OnVideoAdsShowComplete(const std::string& placementId,
                                        VideoAdsShowCompletionState state) = 0;
};

} // namespace platform::ads
