#pragma once

#include "platform/ads/AdEvent.h"
#include "platform/ads/AdTypes.h"

#include <atomic>
#include <memory>
#include <string>

namespace platform::ads {

// What every mobile-ads ad object shares: its unit identifier, loading and
// destruction. Ad objects live in shared pointers (made by their Create
// functions); a destroyed or released ad raises no further callbacks.
class Ad : public std::enable_shared_from_this<Ad> {
public:
    virtual ~Ad() = default;
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    const std::string& AdUnitId() const { return adUnitId_; }
    // Loads an ad. It fails when the SDK is not initialised, the unit identifier
    // is empty or the script has no fill.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const { return loaded_; }
    void Destroy();
    bool IsDestroyed() const { return destroyed_; }
    int LoadRequests() const { return loadRequests_; }

    AdEvent<> OnAdLoaded;
    AdEvent<const AdError&> OnAdFailedToLoad;

protected:
    explicit Ad(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual const AdFormatScript& Script() const = 0;
    // Schedules `fn` on this ad, skipped once the ad is destroyed or released.
    template <class Self, class F>
    void Later(double delay, F fn) {
        std::weak_ptr<Ad> weak = weak_from_this();
        ScheduleOnThisAd(delay, [weak, fn = std::move(fn)] {
            std::shared_ptr<Ad> self = weak.lock();
            if (self && !self->destroyed_) fn(static_cast<Self&>(*self));
        });
    }
    void ScheduleOnThisAd(double delay, std::function<void()> fn);

    std::atomic<bool> loaded_ = false;
    std::atomic<bool> destroyed_ = false;

private:
    std::string adUnitId_;
    std::atomic<int> loadRequests_ = 0;
};

} // namespace platform::ads
