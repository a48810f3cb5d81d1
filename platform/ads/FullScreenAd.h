#pragma once

#include "platform/ads/Ad.h"

namespace platform::ads {

// A full-screen ad (interstitial or rewarded): shown once per load. Showing a
// loaded ad raises opening at the next frame and closed after the script's
// show duration; showing one that is not loaded raises failed-to-show.
class FullScreenAd : public Ad {
public:
    void Show();
    bool IsShowing() const { return showing_; }

    AdEvent<> OnAdOpening;
    AdEvent<> OnAdClosed;
    AdEvent<const AdError&> OnAdFailedToShow;

protected:
    using Ad::Ad;
    // Runs just before the closed callback (the reward of a rewarded ad), with the script of the show.
    virtual void BeforeClose(const AdFormatScript&) {}

private:
    std::atomic<bool> showing_ = false;
};

} // namespace platform::ads
