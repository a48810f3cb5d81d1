#pragma once

#include "platform/ads/FullScreenAd.h"

#include <memory>

namespace platform::ads {

// A rewarded ad: when the script says the user earns the reward, it is raised
// before the ad closes.
class RewardedAd : public FullScreenAd {
    struct Key {};

public:
    static std::shared_ptr<RewardedAd> Create(std::string adUnitId);
    RewardedAd(Key, std::string adUnitId) : FullScreenAd(std::move(adUnitId)) {}

    AdEvent<const Reward&> OnUserEarnedReward;

protected:
    const AdFormatScript& Script() const override;
    void BeforeClose(const AdFormatScript& script) override;
};

} // namespace platform::ads
