/*
 * Decides at the time of the request whether a load will succeed, then reports the outcome after
 * the script's latency through a callback tied to the ad's lifetime.
 */
#include "platform/ads/Ad.h"

#include "platform/ads/AdsSystem.h"

#include <stdexcept>

namespace platform::ads {

void Ad::ScheduleOnThisAd(double delay, std::function<void()> fn) {
    // Without a shared owner the weak pointer in Later could never be locked, and callbacks would
    // vanish silently.
    if (weak_from_this().expired()) throw std::logic_error("ad objects are made by their Create functions");
    AdsSystem& system = AdsSystem::Instance();
    system.Schedule(delay, Script().thread, std::move(fn));
}

void Ad::LoadAd(const AdRequest&) {
    if (destroyed_) return;
    ++loadRequests_;
    loaded_ = false;
    const AdFormatScript& script = Script();
    AdError error;
    if (!AdsSystem::Instance().mobileInitialized)
        error = {AdError::kInternalError, "The mobile ads SDK is not initialised"};
    else if (AdUnitId().empty())
        error = {AdError::kInvalidRequest, "The ad unit identifier is empty"};
    else if (!script.fill)
        error = {AdError::kNoFill, script.loadErrorMessage};
    // The message decides the outcome, so a failure needs a non-empty one.
    if (error.message.empty()) {
        // The flag is set before the event, so listeners already see IsLoaded as true.
        Later<Ad>(script.loadLatency, [](Ad& ad) {
            ad.loaded_ = true;
            ad.OnAdLoaded.Invoke();
        });
    } else {
        Later<Ad>(script.loadLatency, [error](Ad& ad) { ad.OnAdFailedToLoad.Invoke(error); });
    }
}

void Ad::Destroy() {
    destroyed_ = true;
    loaded_ = false;
}

} // namespace platform::ads
