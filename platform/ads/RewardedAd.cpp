/*
 * Creates rewarded ads and adds the reward step to the full-screen show.
 */
#include "platform/ads/RewardedAd.h"

#include "platform/ads/AdsSystem.h"

namespace platform::ads {

std::shared_ptr<RewardedAd> RewardedAd::Create(std::string adUnitId) {
    return std::make_shared<RewardedAd>(Key{}, std::move(adUnitId));
}

const AdFormatScript& RewardedAd::Script() const {
    return AdsSystem::Instance().mobileScript.rewarded;
}

void RewardedAd::BeforeClose(const AdFormatScript& script) {
    // Whether to reward comes from the script copied when the show began, but the reward itself is
    // read from the world's script at closing time.
    if (script.earnReward) OnUserEarnedReward.Invoke(AdsSystem::Instance().mobileScript.reward);
}

} // namespace platform::ads
