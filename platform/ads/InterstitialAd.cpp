/*
 * Creates interstitial ads as shared objects and selects the interstitial script, which
 * FullScreenAd::Show reads for its outcome.
 */
#include "platform/ads/InterstitialAd.h"

#include "platform/ads/AdsSystem.h"

namespace platform::ads {

std::shared_ptr<InterstitialAd> InterstitialAd::Create(std::string adUnitId) {
    return std::make_shared<InterstitialAd>(Key{}, std::move(adUnitId));
}

const AdFormatScript& InterstitialAd::Script() const {
    return AdsSystem::Instance().mobileScript.interstitial;
}

} // namespace platform::ads
