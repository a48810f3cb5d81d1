#pragma once

#include "engine/scene/Component.h"

#include "platform/ads/VideoAdsListeners.h"
#include "platform/ads/VideoAdsTypes.h"

#include <functional>
#include <string>

// The choice behind every "watch an ad" button of the game scene. With an
// advertising manager: when a coin flip (drawn through the engine's generator)
// comes out 0, or the mobile rewarded ad is not ready, and the "rewardedVideo"
// placement is ready, that video is shown with `listener`; otherwise, when the
// mobile rewarded ad is ready, `owner` subscribes `onClosed` to its close event
// and it is shown. When neither was started (or there is no manager) the
// "NoAds" banner says so. With Order::VideoFirst there is no coin flip: the
// ready "rewardedVideo" placement always comes first.
class RewardedAdChoice {
public:
    enum class Started { None, Video, Mobile };
    enum class Order { CoinFlip, VideoFirst };

    static constexpr const char* kNoAdsHeader = "No Ads Now";
    static constexpr const char* kNoAdsDescription = "Ads is not ready yet, try again later";

    // `beforeVideo` runs just before the video is shown.
    static Started Show(engine::Component& owner, platform::ads::IVideoAdsShowListener& listener,
                        std::function<void()> onClosed, const std::function<void()>& beforeVideo = {},
                        Order order = Order::CoinFlip);

    // The paced advertisement of a button: when the pacing allows one and there
    // is a manager, the interstitial when ready, else the "video" placement
    // when ready (shown with `listener`), each counted; else nothing.
    static void ShowPaced(platform::ads::IVideoAdsShowListener& listener);

    // What the game scene's video listeners share: a failed show is logged and its
    // placement reloaded; an ended show reloads its placement and is logged by its
    // state; a start or a click is logged.
    static void ShowFailed(const std::string& placementId, platform::ads::VideoAdsShowError error,
                           const std::string& message);
    static void ShowEnded(const std::string& placementId, platform::ads::VideoAdsShowCompletionState state);
    static void ShowStarted(const std::string& placementId);
    static void ShowClicked(const std::string& placementId);
    // Loads the placement again through the manager, when there is one.
    static void Reload(const std::string& placementId);

    // Coins for an advertisement, as the hubs' no-coin panels give them.
    // `videoShowing` is the hub's flag of its running "rewardedVideo" show: it is
    // set just before the video starts, and a press while it is set does nothing
    // (a second show of the spent placement would fail, and that failure would
    // end the first show unpaid). `onMobileClosed` is the hub's close handler.
    static void ShowForCoins(engine::Component& hub, platform::ads::IVideoAdsShowListener& listener,
                             bool& videoShowing, std::function<void()> onMobileClosed);
    // The hub's mobile rewarded ad has closed: ends its subscription and answers
    // whether the reward was earned.
    static bool EarnedOnClose(engine::Component& hub);
    // A video show of the hub has ended: clears `videoShowing` and answers whether
    // the show pays (it was the rewarded video and it completed).
    static bool TakeVideoReward(bool& videoShowing, platform::ads::VideoAdsShowCompletionState state);
};

// A video-show listener whose show starts and clicks are only logged.
class LoggedVideoListener : public platform::ads::IVideoAdsShowListener {
public:
    void OnVideoAdsShowStart(const std::string& placementId) override { RewardedAdChoice::ShowStarted(placementId); }
    void OnVideoAdsShowClick(const std::string& placementId) override { RewardedAdChoice::ShowClicked(placementId); }
};
