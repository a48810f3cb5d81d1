#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/TextAnchor.h"
#include "game/services/ads/AdClosedEvent.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/InterstitialAd.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ads/VideoAdsListeners.h"

#include <atomic>
#include <memory>
#include <string>
#include <string_view>

// The advertising manager: the one component of the game that lives across
// scene loads. It wraps the mobile-ads SDK (top and bottom banner, an
// interstitial and a rewarded ad) and the video-ads SDK (the placements
// "video" and "rewardedVideo") behind readiness tests, show calls and two close
// events for the user interface of every scene. Every mobile request, readiness
// test and banner or rewarded show is gated by the date rule (IsCanRequestAds).
//
// Threading: the mobile SDK may call back on a thread of its own. Those
// callbacks only store atomics or push a note onto a small locked inbox; the
// per-frame step on the main thread writes the log lines, clears the loading
// flags, requests the next ad after a close and raises the close events, at
// most one event per flag per frame. The initialisation callback hands its work
// to the SDK's main-thread executor. The video SDK calls back on the main thread.
//
// A show that fails is logged and handled as a close on the next frame (nothing
// earned), so whoever waits for the close event is released.
class MobileAdsManager : public engine::Component,
                         public platform::ads::IVideoAdsInitializationListener,
                         public platform::ads::IVideoAdsLoadListener,
                         public platform::ads::IVideoAdsShowListener {
    ENGINE_TYPE(MobileAdsManager, engine::Component)
public:
    using EventHandler = AdClosedEvent::Handler;

    static constexpr std::string_view kVideoPlacement = "video";
    static constexpr std::string_view kRewardedVideoPlacement = "rewardedVideo";
    static constexpr const char* kSimulatorDevice = "SIMULATOR";
    // An outstanding request older than this (game-clock seconds) counts as lost.
    static constexpr float kLostRequestTime = 600.0f;

    // ---- owned ads
    std::shared_ptr<platform::ads::BannerView> bannerViewTop;
    std::shared_ptr<platform::ads::BannerView> bannerViewDown;
    std::shared_ptr<platform::ads::InterstitialAd> interstitial;
    std::shared_ptr<platform::ads::RewardedAd> rewardedAd;

    // ---- settings (content; no built-in values)
    std::string BannerId;
    std::string InterstitalId;
    std::string RewardAdId;
    std::string GameId;        // the video SDK's game identifier
    std::string TestDeviceId1; // test devices besides the simulator
    std::string TestDeviceId2;

    // The surviving manager.
    static engine::Ref<MobileAdsManager> Instance;

    AdClosedEvent InterstitialClosed;
    // Raised after every close of a rewarded ad, earned or not: a subscriber that
    // pays for the ad tests HasEarnedReward first.
    AdClosedEvent RewardAdClosed;

    std::string NextSceneName;
    bool AdsInitComplete = false;
    float beforeTime = 0.0f;
    std::atomic<bool> IsInterstitialLoading = false;
    float beforeRewardAdTime = 0.0f;
    std::atomic<bool> IsRewardAdLoading = false;
    // The last rewarded show earned its reward: set when the reward is earned,
    // cleared only by ShowRewardedAd.
    std::atomic<bool> IsRewardFinished = false;
    bool IsVideoAdsReady = false;
    bool IsVideoRewardAdsReady = false;
    std::string VideoPlacement{kVideoPlacement};
    std::string RewardedVideoPlacement{kRewardedVideoPlacement};
    bool IsUpperBanner = false;
    bool IsLowerBanner = false;
    std::atomic<bool> IsInterstitialClosed = false;
    std::atomic<bool> IsRewardAdClosed = false;
    bool SceneVideo = false;

    MobileAdsManager();
    ~MobileAdsManager() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // ---- the interface of the user interface
    // False exactly on 5, 6 and 7 July 2021 by the device's local date.
    bool IsCanRequestAds() const;
    bool IsInterstitialReady() const;
    // Shows the loaded interstitial, else requests one (callers test readiness first).
    void ShowInterstitial();
    bool IsRewardedAdReady() const;
    void ShowRewardedAd();
    // The reward of the last rewarded show was earned.
    bool HasEarnedReward() const { return IsRewardFinished.load(); }
    bool IsVideoReady() const;
    bool IsRewardedVideoReady() const;
    bool IsCanShowReward() const;
    // Lower centre: the bottom banner; upper centre: the top one; others nothing.
    void ShowBannerAds(engine::TextAnchor anchor);
    void HideBannerAds();
    void DestroyBanner();
    // A shown placement must be loaded again before its next show.
    void ReloadVideoAds(const std::string& placementId);
    void LoadNonRewardedAd();
    void LoadRewardedAd();
    void ShowRewardedVidoeAd();
    void ShowNonRewardedVidoeAd();
    // Scene-change ads.
    void ShowInterstitialAds(const std::string& nextScene);
    void ShowSpecialVideo(const std::string& nextScene);

    // ---- requests (gated; they need the SDK initialised)
    void RequestBannerTop();
    void RequestBannerDown();
    void RequestInterstitial();
    void RequestRewardedAd();

    // ---- video SDK listener
    void OnInitializationComplete() override;
    void OnInitializationFailed(platform::ads::VideoAdsInitializationError error,
                                const std::string& message) override;
    void OnVideoAdsAdLoaded(const std::string& placementId) override;
    void OnVideoAdsFailedToLoad(const std::string& placementId, platform::ads::VideoAdsLoadError error,
                                const std::string& message) override;
    void OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowStart(const std::string& placementId) override;
    void OnVideoAdsShowClick(const std::string& placementId) override;
    void OnVideoAdsShowComplete(const std::string& placementId,
                                platform::ads::VideoAdsShowCompletionState state) override;

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<MobileAdsManager>& t);

    // The notes the SDK's callbacks leave for the per-frame step.
    struct Inbox;

private:
    void InitVideoAds();
    void HandleNotes();
    void HandleInterstitialSceneClose();
    void HandleRewardedSceneClose();
    void LoadNextScene();

    std::shared_ptr<Inbox> inbox_;
    bool duplicate_ = false;
};
