#pragma once

#include <map>
#include <string>

namespace platform::ads {

// How a video show ended.
enum class VideoAdsShowCompletionState { SKIPPED = 0, COMPLETED = 1, UNKNOWN = 2 };

enum class VideoAdsInitializationError { InvalidArgument, InternalError };
enum class VideoAdsLoadError { NotInitialized, NoFill, InvalidArgument, InternalError };
enum class VideoAdsShowError { NotInitialized, NotReady, InvalidArgument, InternalError };

// Printable names ("COMPLETED", "NoFill", ...).
const char* ToString(VideoAdsShowCompletionState state);
const char* ToString(VideoAdsInitializationError error);
const char* ToString(VideoAdsLoadError error);
const char* ToString(VideoAdsShowError error);

// How the video stand-in answers one placement.
struct VideoPlacementScript {
    bool fill = true; // a load succeeds; else it fails with loadError
    double loadLatency = 0.5;
    VideoAdsLoadError loadError = VideoAdsLoadError::NoFill;
    bool showSucceeds = true; // showing a loaded placement plays it; else it fails with showError
    VideoAdsShowError showError = VideoAdsShowError::InternalError;
    double showDuration = 1.0; // seconds from the start to the completion
    bool click = false;        // the viewer clicks half way through
    VideoAdsShowCompletionState completion = VideoAdsShowCompletionState::COMPLETED;
};

// The video stand-in's behaviour, per world. Its listeners are always called on
// the main thread. The defaults initialise and load after a short delay and complete.
struct VideoAdsScript {
    bool initSucceeds = true;
    double initLatency = 0.1;
    VideoAdsInitializationError initError = VideoAdsInitializationError::InternalError;
    VideoPlacementScript defaults;
    std::map<std::string, VideoPlacementScript> placements;

    // The script of one placement (the defaults until set).
    VideoPlacementScript& Placement(const std::string& placementId);
    const VideoPlacementScript& Placement(const std::string& placementId) const;
};

} // namespace platform::ads
