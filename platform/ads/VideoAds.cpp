/*
 * Answers video-ad calls from the world's script by scheduling listener calls on the main thread
 * through AdsSystem. Initialize must have completed successfully before Load can succeed, and
 * Load's callback must have run before Show can. The loaded placements and the initialised flag
 * live in the system and are changed whether or not a listener is there to hear of it. Outcomes
 * are decided when a call is made, not when its callback runs.
 */
#include "platform/ads/VideoAds.h"

#include "engine/scene/EngineObject.h"
#include "platform/ads/AdsSystem.h"

namespace platform::ads {

namespace {

// A listener pointer that reads as gone once the engine object behind it (a
// component implementing the interface) is destroyed.
template <class T>
class ListenerHandle {
public:
    // A null listener, or one that is not an EngineObject, leaves object_ null. Get then returns
    // the pointer unchecked, so a listener that is not an engine object must outlive its
    // callbacks.
    explicit ListenerHandle(T* listener)
        : listener_(listener), object_(dynamic_cast<engine::EngineObject*>(listener)) {
        if (object_) id_ = object_->Id();
    }
    T* Get() const {
        if (object_ && engine::EngineObject::Resolve(id_) != object_) return nullptr; // compared, never read
        return listener_;
    }

private:
    T* listener_;
    engine::EngineObject* object_;
    engine::ObjectId id_;
};

// Schedules a main-thread call of `fn` with the listener, when it still exists.
template <class T, class F>
void Notify(double delay, T* listener, F fn) {
    // The handle is checked when the callback runs, not here, so a listener destroyed during the
    // delay is skipped. A null listener is skipped the same way.
    AdsSystem::Instance().Schedule(delay, CallbackThread::Main, [handle = ListenerHandle<T>(listener), fn] {
        if (T* l = handle.Get()) fn(*l);
    });
}

} // namespace

void VideoAds::Initialize(const std::string& gameId, bool testMode,
                          IVideoAdsInitializationListener* listener) {
    AdsSystem& system = AdsSystem::Instance();
    // Stored before the check below, so GameId and IsTestMode report the latest call even when it
    // fails.
    system.gameId = gameId;
    system.testMode = testMode;
    const VideoAdsScript& script = system.videoScript;
    if (gameId.empty()) {
        Notify(script.initLatency, listener, [](IVideoAdsInitializationListener& l) {
            l.OnInitializationFailed(VideoAdsInitializationError::InvalidArgument,
                                     "The game identifier is empty");
        });
        return;
    }
    system.videoInitializing = true;
    // Copied because the script may be edited before the callback runs.
    const bool succeeds = script.initSucceeds;
    const VideoAdsInitializationError error = script.initError;
    system.Schedule(script.initLatency, CallbackThread::Main,
                    [&system, succeeds, handle = ListenerHandle(listener), error] {
                        system.videoInitializing = false;
                        // A later failure does not undo an earlier success: once true, the flag
                        // stays true here.
                        system.videoInitialized = system.videoInitialized || succeeds;
                        IVideoAdsInitializationListener* l = handle.Get();
                        // Checked after the flags are updated, so initialisation finishes without
                        // a listener too.
                        if (!l) return;
                        if (succeeds)
                            l->OnInitializationComplete();
                        else
                            l->OnInitializationFailed(error, "Initialisation failed");
                    });
}

bool VideoAds::IsInitialized() {
    return AdsSystem::Instance().videoInitialized;
}

const std::string& VideoAds::GameId() {
    return AdsSystem::Instance().gameId;
}

bool VideoAds::IsTestMode() {
    return AdsSystem::Instance().testMode;
}

bool VideoAds::IsLoaded(const std::string& placementId) {
    return AdsSystem::Instance().loadedPlacements.count(placementId) > 0;
}

void VideoAds::Load(const std::string& placementId, IVideoAdsLoadListener* listener) {
    AdsSystem& system = AdsSystem::Instance();
    // This overload adds an entry for a placement seen for the first time, copied from the
    // defaults; later edits to the defaults no longer reach that placement.
    const VideoPlacementScript& script = system.videoScript.Placement(placementId);
    // A new load drops the previous one at once, even if it then fails, so IsLoaded is false until
    // the success callback.
    system.loadedPlacements.erase(placementId);
    VideoAdsLoadError error{};
    std::string message;
    if (!system.videoInitialized) {
        error = VideoAdsLoadError::NotInitialized;
        message = "The video ads SDK is not initialised";
    } else if (placementId.empty()) {
        error = VideoAdsLoadError::InvalidArgument;
        message = "The placement identifier is empty";
    } else if (!script.fill) {
        error = script.loadError;
        message = "No ad to load for this placement";
    }
    // An empty message marks success, so each failure branch above has to set one.
    if (message.empty()) {
        system.Schedule(script.loadLatency, CallbackThread::Main,
                        [&system, placementId, handle = ListenerHandle(listener)] {
                            // Inserted before the listener is called, so the listener can call
                            // Show straight away.
                            system.loadedPlacements.insert(placementId);
                            if (IVideoAdsLoadListener* l = handle.Get()) l->OnVideoAdsAdLoaded(placementId);
                        });
    } else {
        Notify(script.loadLatency, listener, [placementId, error, message](IVideoAdsLoadListener& l) {
            l.OnVideoAdsFailedToLoad(placementId, error, message);
        });
    }
}

void VideoAds::Show(const std::string& placementId, IVideoAdsShowListener* listener) {
    AdsSystem& system = AdsSystem::Instance();
    // A copy, so the whole show follows the script as it stood at this call.
    const VideoPlacementScript script = system.videoScript.Placement(placementId);
    // Failures are scheduled with no delay, so they arrive at a later frame start and never inside
    // Show.
    auto fail = [&](VideoAdsShowError error, std::string message) {
        Notify(0, listener, [placementId, error, message](IVideoAdsShowListener& l) {
            l.OnVideoAdsShowFailure(placementId, error, message);
        });
    };
    if (!system.videoInitialized)
        return fail(VideoAdsShowError::NotInitialized, "The video ads SDK is not initialised");
    if (!system.loadedPlacements.count(placementId))
        return fail(VideoAdsShowError::NotReady, "The placement is not loaded");
    // Erased before showSucceeds is tested, so a failed show also needs a new load.
    system.loadedPlacements.erase(placementId); // shown once per load
    if (!script.showSucceeds) return fail(script.showError, "The video could not be shown");
    Notify(0, listener, [placementId](IVideoAdsShowListener& l) { l.OnVideoAdsShowStart(placementId); });
    // With a showDuration of 1.0, the start is due at 0, the click at 0.5 and the completion at
    // 1.0.
    if (script.click)
        Notify(script.showDuration / 2, listener,
               [placementId](IVideoAdsShowListener& l) { l.OnVideoAdsShowClick(placementId); });
    Notify(script.showDuration, listener, [placementId, state = script.completion](IVideoAdsShowListener& l) {
        l.OnVideoAdsShowComplete(placementId, state);
    });
}

VideoAdsScript& VideoAds::Script() {
    return AdsSystem::Instance().videoScript;
}

} // namespace platform::ads
