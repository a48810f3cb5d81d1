#pragma once

#include <string>
#include <vector>

namespace platform::ads {

// Which thread the mobile-ads stand-in raises a callback on. The real SDK may
// call back on a thread of its own; Worker does the same, on a worker thread
// while the main thread waits for it, so runs stay repeatable.
enum class CallbackThread { Main, Worker };

// An ad request; the stand-in keeps what it was given.
struct AdRequest {
    std::vector<std::string> keywords;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// A banner size in density-independent pixels. FullWidth as a width means the screen's width.
struct AdSize {
    static constexpr int FullWidth = -1;
    int width = 320;
    int height = 50;
    bool adaptive = false;

    static AdSize Banner() { return {320, 50, false}; }
    // The full-width banner whose height follows the screen.
    static AdSize SmartBanner() { return {FullWidth, 50, false}; }
    // The anchored adaptive size for the current orientation at `width`.
    static AdSize CurrentOrientationAnchoredAdaptive(int width) { return {width, 50, true}; }
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// Why an ad failed to load or to show.
struct AdError {
    static constexpr int kInternalError = 0;
    static constexpr int kInvalidRequest = 1;
    static constexpr int kNoFill = 3;
    int code = kInternalError;
    std::string message;
    int GetCode() const { return code; }
    const std::string& GetMessage() const { return message; }
};

struct Reward {
    std::string type = "coins";
    double amount = 1;
};

enum class ChildDirectedTreatment { Unspecified, Yes, No };

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
    ChildDirectedTreatment tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
};

struct InitializationStatus {
    bool complete = true;
};

// How the stand-in answers one ad format; tests script every path with it.
struct AdFormatScript {
    bool fill = true;         // a load succeeds; else it fails with loadErrorMessage
    double loadLatency = 0.5; // seconds on the unscaled clock from LoadAd to its callback
    std::string loadErrorMessage = "No fill";
    bool showSucceeds = true; // showing a loaded ad opens it; else it fails with showErrorMessage
    std::string showErrorMessage = "The ad could not be shown";
    double showDuration = 1.0; // seconds from opening to closing
    bool earnReward = true;    // rewarded ads: the user earns the reward before the ad closes
    CallbackThread thread = CallbackThread::Worker;
};

// The mobile-ads stand-in's behaviour, per world. The defaults load after a
// short delay and complete, calling back on a worker thread.
struct MobileAdsScript {
    double initLatency = 0.1;
    CallbackThread initThread = CallbackThread::Worker;
    AdFormatScript banner;
    AdFormatScript interstitial;
    AdFormatScript rewarded;
    Reward reward;
};

} // namespace platform::ads
