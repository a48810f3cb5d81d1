/*
 * Starts an advertisement for a button and turns its outcome into a yes or no for the reward. Show
 * reports which kind it started, and the answer comes back later by one of two routes: a video
 * reports to the listener, whose owner can ask TakeVideoReward, while the mobile ad fires its
 * close event, where EarnedOnClose is asked. The class keeps no state; the flag of a running coin
 * video belongs to the caller and is passed by reference.
 */
#include "game/ui/game/RewardedAdChoice.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/ads/VideoAds.h"

#include <string>

RewardedAdChoice::Started RewardedAdChoice::Show(engine::Component& owner,
                                                 platform::ads::IVideoAdsShowListener& listener,
                                                 std::function<void()> onClosed,
                                                 const std::function<void()>& beforeVideo, Order order) {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) {
        // VideoFirst short-circuits the test, so no random number is drawn for it.
        const bool flip = order == Order::VideoFirst || engine::Random::Range(0, 2) == 0;
        // The flip is only a preference: if it favours an ad that is not ready, the other one is
        // used when it is ready.
        if ((flip || !ads->IsRewardedAdReady()) && ads->IsRewardedVideoReady()) {
            if (beforeVideo) beforeVideo();
            platform::ads::VideoAds::Show(ads->RewardedVideoPlacement, &listener);
            return Started::Video;
        }
        if (ads->IsRewardedAdReady()) {
            // Subscribing comes before showing, so the handler is in place when the ad closes. The
            // other paths drop onClosed without calling it.
            ads->RewardAdClosed.Subscribe(owner, std::move(onClosed));
            ads->ShowRewardedAd();
            return Started::Mobile;
        }
    }
    engine::Require(SpawnManager::Instance.Get(), "spawn manager")
        .SpawnUI(std::string(SpawnManager::Kinds::NoAds), kNoAdsHeader, kNoAdsDescription, "", "");
    return Started::None;
}

void RewardedAdChoice::ShowPaced(platform::ads::IVideoAdsShowListener& listener) {
    if (!PrefsKey::CanShowAds()) return;
    MobileAdsManager* ads = MobileAdsManager::Instance.Get();
    if (!ads) return;
    if (ads->IsInterstitialReady()) {
        // The show is counted as it is started, whatever its outcome; when nothing is ready the
        // count stays as it was.
        PrefsKey::AddAdsNumber();
        ads->ShowInterstitial();
    } else if (ads->IsVideoReady()) {
        PrefsKey::AddAdsNumber();
        platform::ads::VideoAds::Show(ads->VideoPlacement, &listener);
    }
}

void RewardedAdChoice::Reload(const std::string& placementId) {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->ReloadVideoAds(placementId);
}

void RewardedAdChoice::ShowFailed(const std::string& placementId, platform::ads::VideoAdsShowError error,
                                  const std::string& message) {
    engine::Log::Info(std::string("Video show failed: ") + platform::ads::ToString(error) + " " + message);
    Reload(placementId);
}

void RewardedAdChoice::ShowEnded(const std::string& placementId,
                                 platform::ads::VideoAdsShowCompletionState state) {
    // The placement is reloaded for every end state, skipped and unknown included, so that another
    // show can follow.
    Reload(placementId);
    using State = platform::ads::VideoAdsShowCompletionState;
    engine::Log::Info(state == State::COMPLETED ? "Video show completed: " + placementId
                      : state == State::SKIPPED ? "Video show skipped: " + placementId
                                                : "Video show ended without a known status: " + placementId);
}

void RewardedAdChoice::ShowStarted(const std::string& placementId) {
    engine::Log::Info("Video show started: " + placementId);
}

void RewardedAdChoice::ShowClicked(const std::string& placementId) {
    engine::Log::Info("Video show clicked: " + placementId);
}

void RewardedAdChoice::ShowForCoins(engine::Component& hub, platform::ads::IVideoAdsShowListener& listener,
                                    bool& videoShowing, std::function<void()> onMobileClosed) {
    if (videoShowing) return;
    // Show calls beforeVideo before it returns and does not keep it, so the captured reference
    // need only last for this call. The mobile ad and the banner leave the flag unset.
    Show(hub, listener, std::move(onMobileClosed), [&videoShowing] { videoShowing = true; });
}

bool RewardedAdChoice::EarnedOnClose(engine::Component& hub) {
    MobileAdsManager* ads = MobileAdsManager::Instance.Get();
    if (!ads) return false;
    // The subscription ends whether or not the reward was earned, because the next mobile show
    // subscribes again.
    ads->RewardAdClosed.Unsubscribe(hub);
    return ads->HasEarnedReward(); // closed before the reward: nothing is paid
}

bool RewardedAdChoice::TakeVideoReward(bool& videoShowing, platform::ads::VideoAdsShowCompletionState state) {
    // The flag is read before it is cleared. A show that never set it pays nothing even when
    // completed, and a skipped one still clears it.
    const bool rewarded = videoShowing;
    videoShowing = false;
    return rewarded && state == platform::ads::VideoAdsShowCompletionState::COMPLETED;
}
