/*
 * Plays a full-screen ad as a series of delayed callbacks: failed-to-show alone, or opening
 * followed by closed.
 */
#include "platform/ads/FullScreenAd.h"

namespace platform::ads {

void FullScreenAd::Show() {
    if (destroyed_) return;
    const AdFormatScript script = Script(); // a show keeps the script it started with
    if (!loaded_ || showing_) {
        Later<FullScreenAd>(0, [](FullScreenAd& ad) {
            ad.OnAdFailedToShow.Invoke(AdError{AdError::kInternalError, "The ad is not ready to be shown"});
        });
        return;
    }
    // Cleared before the script's outcome is checked, so a failed show also uses up the load.
    loaded_ = false; // an ad is shown once
    if (!script.showSucceeds) {
        Later<FullScreenAd>(0, [message = script.showErrorMessage](FullScreenAd& ad) {
            ad.OnAdFailedToShow.Invoke(AdError{AdError::kInternalError, message});
        });
        return;
    }
    // Set at once, not at opening, so a second Show in the same frame is refused.
    showing_ = true;
    Later<FullScreenAd>(0, [](FullScreenAd& ad) { ad.OnAdOpening.Invoke(); });
    Later<FullScreenAd>(script.showDuration, [script](FullScreenAd& ad) {
        ad.BeforeClose(script);
        // Cleared before the closed event, so its handlers already see the ad as no longer
        // showing.
        ad.showing_ = false;
        ad.OnAdClosed.Invoke();
    });
}

} // namespace platform::ads
