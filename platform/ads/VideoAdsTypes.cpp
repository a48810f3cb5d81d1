/*
 * Turns the video enums into fixed names and looks up the script of a placement, with the defaults
 * standing in for placements that have none.
 */
#include "platform/ads/VideoAdsTypes.h"

namespace platform::ads {

const char* ToString(VideoAdsShowCompletionState state) {
    switch (state) {
    case VideoAdsShowCompletionState::SKIPPED:
        return "SKIPPED";
    case VideoAdsShowCompletionState::COMPLETED:
        return "COMPLETED";
    case VideoAdsShowCompletionState::UNKNOWN:
        return "UNKNOWN";
    }
    // Reached only by a value outside the enumerators, such as a cast integer; the overloads below
    // end in a fallback for the same reason.
    return "UNKNOWN";
}

const char* ToString(VideoAdsInitializationError error) {
    switch (error) {
    case VideoAdsInitializationError::InvalidArgument:
        return "InvalidArgument";
    case VideoAdsInitializationError::InternalError:
        return "InternalError";
    }
    return "InternalError";
}

const char* ToString(VideoAdsLoadError error) {
    switch (error) {
    case VideoAdsLoadError::NotInitialized:
        return "NotInitialized";
    case VideoAdsLoadError::NoFill:
        return "NoFill";
    case VideoAdsLoadError::InvalidArgument:
        return "InvalidArgument";
    case VideoAdsLoadError::InternalError:
        return "InternalError";
    }
    return "InternalError";
}

const char* ToString(VideoAdsShowError error) {
    switch (error) {
    case VideoAdsShowError::NotInitialized:
        return "NotInitialized";
    case VideoAdsShowError::NotReady:
        return "NotReady";
    case VideoAdsShowError::InvalidArgument:
        return "InvalidArgument";
    case VideoAdsShowError::InternalError:
        return "InternalError";
    }
    return "InternalError";
}

// Adds a copy of the defaults on first use, so the caller can edit one placement alone. If "a" is
// looked up while the default latency is 0.5 and the default then becomes 2, "a" keeps 0.5. The
// reference stays valid as other placements are added, since map nodes do not move.
VideoPlacementScript& VideoAdsScript::Placement(const std::string& placementId) {
    auto it = placements.find(placementId);
    if (it == placements.end()) it = placements.emplace(placementId, defaults).first;
    return it->second;
}

// Adds nothing: an unknown placement gets a reference to the defaults themselves, so later edits
// to them show through it.
const VideoPlacementScript& VideoAdsScript::Placement(const std::string& placementId) const {
    auto it = placements.find(placementId);
    return it == placements.end() ? defaults : it->second;
}

} // namespace platform::ads
