#pragma once

#include "platform/ads/VideoAdsListeners.h"
#include "platform/ads/VideoAdsTypes.h"

#include <string>

namespace platform::ads {

// The video-ads SDK stand-in: initialise with a game identifier, load and show
// placements. Every listener is called on the main thread, at the start of a
// later frame. A shown placement must be loaded again before its next show. A
// listener that is a component destroyed before its callback is not called.
class VideoAds {
public:
    // An empty game identifier fails with InvalidArgument.
    static void Initialize(const std::string& gameId, bool testMode,
                           IVideoAdsInitializationListener* listener);
    static bool IsInitialized();
    static bool IsSupported() { return true; }
    static const std::string& GameId();
    static bool IsTestMode();

    static void Load(const std::string& placementId, IVideoAdsLoadListener* listener);
    static void Show(const std::string& placementId, IVideoAdsShowListener* listener);
    static bool IsLoaded(const std::string& placementId);

    // How the stand-in answers, for the running world.
    static VideoAdsScript& Script();
};

} // namespace platform::ads
