/*
 * Runs banner, interstitial, rewarded and video ads through one manager that survives scene
 * changes. Mobile-ad callbacks only push notes; Update takes them on the main thread, requests the
 * next ad and raises the close events. Video ads report straight to the listener methods, which
 * keep the readiness flags and reload after a show. The scene-change methods remember a scene name
 * and load it when the ad ends, or at once when none is ready. Mobile-ad requests do nothing until
 * AdsInitComplete is set.
 */
#include "game/services/ads/MobileAdsManager.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/core/Time.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/ads/MainThreadExecutor.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"

#include <deque>
#include <mutex>
#include <utility>

ENGINE_REGISTER(MobileAdsManager)

using namespace platform::ads;

engine::Ref<MobileAdsManager> MobileAdsManager::Instance;

// Instance is static and so is not tied to the life of one manager; this hook clears it
// separately.
void MobileAdsManager::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&MobileAdsManager::ResetRunValues)

// What a mobile-ads callback hands to the main thread. The callbacks hold the
// inbox weakly, so a callback that comes after the manager is gone does nothing.
struct MobileAdsManager::Inbox {
    enum class Kind {
        BannerTopLoaded,
        BannerDownLoaded,
        InterstitialLoaded,
        InterstitialFailedToLoad,
        InterstitialFailedToShow,
        InterstitialClosed,
        RewardedLoaded,
        RewardedFailedToLoad,
        RewardedOpening,
        RewardedFailedToShow,
        RewardedEarned,
        RewardedClosed,
    };
    // `message` carries error or reward text; `ad` is filled for banners only, to tell which view
    // loaded. It is weak, so a waiting note does not keep a replaced view alive.
    struct Note {
        Kind kind;
        std::string message;
        std::weak_ptr<Ad> ad;
    };

    void Push(Note note) {
        std::lock_guard lock(mutex);
        notes.push_back(std::move(note));
    }
    // Empties the inbox in one swap and releases the lock before any note is handled. Handling a
    // note can request another ad, and a callback arriving then can Push without waiting on a lock
    // held by this thread; its note is taken next frame.
    std::deque<Note> Take() {
        std::lock_guard lock(mutex);
        std::deque<Note> out;
        out.swap(notes);
        return out;
    }

    std::mutex mutex;
    std::deque<Note> notes;
};

namespace {

// A callback for an ad's event that only leaves a note in the inbox.
auto NoteOf(std::weak_ptr<MobileAdsManager::Inbox> inbox, auto kind, std::weak_ptr<Ad> ad = {}) {
    return [inbox = std::move(inbox), kind, ad = std::move(ad)] {
        if (auto box = inbox.lock()) box->Push({kind, {}, ad});
    };
}
// Copies the error's text, since the note is read after the callback has returned.
auto NoteWithMessage(std::weak_ptr<MobileAdsManager::Inbox> inbox, auto kind) {
    return [inbox = std::move(inbox), kind](const AdError& error) {
        if (auto box = inbox.lock()) box->Push({kind, error.GetMessage(), {}});
    };
}

} // namespace

void MobileAdsManager::Reflect(engine::TypeBuilder<MobileAdsManager>& t) {
    t.Field("BannerId", &MobileAdsManager::BannerId);
    t.Field("InterstitalId", &MobileAdsManager::InterstitalId);
    t.Field("RewardAdId", &MobileAdsManager::RewardAdId);
    t.Field("GameId", &MobileAdsManager::GameId);
    t.Field("TestDeviceId1", &MobileAdsManager::TestDeviceId1);
    t.Field("TestDeviceId2", &MobileAdsManager::TestDeviceId2);
    t.Field("NextSceneName", &MobileAdsManager::NextSceneName);
    t.Field("VideoPlacement", &MobileAdsManager::VideoPlacement);
    t.Field("RewardedVideoPlacement", &MobileAdsManager::RewardedVideoPlacement);
    t.Method("ShowInterstitial", &MobileAdsManager::ShowInterstitial);
    t.Method("ShowRewardedAd", &MobileAdsManager::ShowRewardedAd);
    t.Method("HideBannerAds", &MobileAdsManager::HideBannerAds);
    t.Method("ReloadVideoAds", &MobileAdsManager::ReloadVideoAds);
}

// Created before Awake, so each later request can give its callbacks a weak pointer to it.
MobileAdsManager::MobileAdsManager() : inbox_(std::make_shared<Inbox>()) {}

MobileAdsManager::~MobileAdsManager() {
    // Ads still loading or showing raise nothing more once destroyed.
    for (Ad* ad : std::initializer_list<Ad*>{bannerViewTop.get(), bannerViewDown.get(), interstitial.get(),
                                             rewardedAd.get()})
        if (ad) ad->Destroy();
}

// The first manager becomes Instance and sets up both ad services. A later one marks itself as a
// duplicate and returns before that setup, and the mark makes its Update and OnDestroy do nothing.
void MobileAdsManager::Awake() {
    if (Instance && Instance.Get() != this) {
        // The first scene loaded again: the first manager stays.
        duplicate_ = true;
        engine::Destroy(&Object());
        return;
    }
    engine::DontDestroyOnLoad(&Object());
    Instance = this;

    // Set before Initialize, so the configuration is in place when the completion makes the first
    // requests. Empty device ids are left out.
    RequestConfiguration configuration;
    configuration.testDeviceIds.push_back(kSimulatorDevice);
    for (const std::string* id : {&TestDeviceId1, &TestDeviceId2})
        if (!id->empty()) configuration.testDeviceIds.push_back(*id);
    configuration.tagForChildDirectedTreatment = ChildDirectedTreatment::Unspecified;
    MobileAds::SetRequestConfiguration(configuration);

    // The completion may come on another thread: it only hands the work over.
    engine::Ref<MobileAdsManager> self(this);
    MobileAds::Initialize([self](const InitializationStatus&) {
        MainThreadExecutor::ExecuteInUpdate([self] {
            // Looked up again here because the manager may have been destroyed between the
            // completion and this update; capturing `this` would leave a dangling pointer.
            MobileAdsManager* manager = self.Get();
            if (!manager) return;
            // Must come before the three requests, each of which returns early while the flag is
            // false.
            manager->AdsInitComplete = true;
            manager->RequestBannerDown();
            manager->RequestInterstitial();
            manager->RequestRewardedAd();
        });
    });

    // The video service keeps its own initialized state, so it is asked first and not started
    // twice.
    if (!VideoAds::IsInitialized()) InitVideoAds();
}

// Dropping the inbox expires the weak pointers in the callbacks, so late ones find nothing to push
// to.
void MobileAdsManager::OnDestroy() {
    if (duplicate_) return;
    if (Instance == this) Instance.Reset();
    inbox_.reset();
}

// Passes this manager as the listener; the outcome arrives in OnInitializationComplete or
// OnInitializationFailed.
void MobileAdsManager::InitVideoAds() {
    VideoAds::Initialize(GameId, false, this);
}

// ---------------------------------------------------------------- date gate

bool MobileAdsManager::IsCanRequestAds() const {
    const engine::DateTime now = engine::DeviceClock::Now();
    return !(now.year == 2021 && now.month == 7 && now.day >= 5 && now.day <= 7);
}

// ---------------------------------------------------------------- per frame

void MobileAdsManager::Update() {
    if (duplicate_) return;
    // Notes come first because they set the two close flags, which lets a close be raised in the
    // same frame its note is handled.
    HandleNotes();
    // The flag is cleared before the handlers run, so a close flagged during the raise is kept for
    // the next frame. Several closes noted in one frame raise the event once.
    if (IsInterstitialClosed.exchange(false)) InterstitialClosed.Raise();
    if (IsRewardAdClosed.exchange(false)) RewardAdClosed.Raise();
}

void MobileAdsManager::HandleNotes() {
    if (!inbox_) return;
    using Kind = Inbox::Kind;
    for (const Inbox::Note& note : inbox_->Take()) {
        switch (note.kind) {
        case Kind::BannerTopLoaded:
        case Kind::BannerDownLoaded: {
            const bool top = note.kind == Kind::BannerTopLoaded;
            std::shared_ptr<BannerView>& view = top ? bannerViewTop : bannerViewDown;
            if (!view || note.ad.lock() != view) break; // a view replaced since
            // The flags hold what was last asked for, not what is loaded. If HideBannerAds runs
            // while a banner is loading, its flag is false on arrival and the banner stays hidden.
            if (top ? IsUpperBanner : IsLowerBanner)
                view->Show();
            else
                view->Hide();
            engine::Log::Info(top ? "HandleAdLoaded Top event received" : "HandleAdLoaded Down event received");
            break;
        }
        case Kind::InterstitialLoaded:
            engine::Log::Info("HandleInterstitialLoaded event received");
            break;
        case Kind::InterstitialFailedToLoad:
            engine::Log::Info("HandleInterstitialFailedToLoad event received with message: " + note.message);
            // Clearing the flag lets the next request go out at once instead of waiting for
            // kLostRequestTime.
            IsInterstitialLoading = false;
            break;
        case Kind::InterstitialFailedToShow:
            engine::Log::Info("HandleInterstitialFailedToShow event received with message: " + note.message);
            [[fallthrough]]; // a show that fails releases its waiters as a close does
        case Kind::InterstitialClosed:
            engine::Log::Info("HandleInterstitialClosed event received");
            // Cleared before the new request, which would otherwise take the closed ad for one
            // still loading and could return without asking. Waiters are told afterwards, when
            // Update raises the event.
            IsInterstitialLoading = false;
            RequestInterstitial();
            IsInterstitialClosed = true;
            break;
        case Kind::RewardedLoaded:
            engine::Log::Info("HandleRewardedAdLoaded event received");
            break;
        case Kind::RewardedFailedToLoad:
            engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + note.message);
            break;
        case Kind::RewardedOpening:
            engine::Log::Info("HandleRewardedAdOpening event received");
            break;
        case Kind::RewardedEarned:
            engine::Log::Info("HandleRewardedAdRewarded event received for " + note.message);
            // Since the close event is raised only after the whole batch of notes, a reward noted
            // in the same batch as the close is already visible to the close handlers.
            IsRewardFinished = true;
            break;
        case Kind::RewardedFailedToShow:
            engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + note.message);
            // A show that fails also counts as a close. ShowRewardedAd set IsRewardFinished to
            // false beforehand, so waiters can tell that no reward was earned.
            [[fallthrough]];
        case Kind::RewardedClosed:
            engine::Log::Info("HandleRewardedAdClosed event received");
            IsRewardAdLoading = false;
            RequestRewardedAd();
            IsRewardAdClosed = true;
            break;
        }
    }
}

// ---------------------------------------------------------------- banners

void MobileAdsManager::RequestBannerTop() {
    if (!IsCanRequestAds() || !AdsInitComplete) return;
    // The earlier view is destroyed explicitly before its pointer is overwritten, so two banners
    // do not share the position.
    if (bannerViewTop) bannerViewTop->Destroy();
    bannerViewTop = BannerView::Create(BannerId, AdSize::SmartBanner(), AdPosition::Top);
    // Added before LoadAd, so a load that completes immediately is not missed. The weak pointer to
    // the view lets HandleNotes ignore a note from a view that has since been replaced.
    bannerViewTop->OnAdLoaded.AddListener(NoteOf(inbox_, Inbox::Kind::BannerTopLoaded, bannerViewTop));
    bannerViewTop->LoadAd({});
}

// Follows the same steps as RequestBannerTop, with a full-width adaptive size at the bottom edge.
void MobileAdsManager::RequestBannerDown() {
    if (!IsCanRequestAds() || !AdsInitComplete) return;
    if (bannerViewDown) bannerViewDown->Destroy();
    bannerViewDown = BannerView::Create(BannerId, AdSize::CurrentOrientationAnchoredAdaptive(AdSize::FullWidth),
                                        AdPosition::Bottom);
    bannerViewDown->OnAdLoaded.AddListener(NoteOf(inbox_, Inbox::Kind::BannerDownLoaded, bannerViewDown));
    bannerViewDown->LoadAd({});
}

// Records the wish, then shows the existing view or requests one, which HandleNotes shows once
// loaded. A lower banner asked for before AdsInitComplete still appears later, because the flag
// stays set and the completion calls RequestBannerDown. Anchors other than these two are ignored.
void MobileAdsManager::ShowBannerAds(engine::TextAnchor anchor) {
    if (!IsCanRequestAds()) return;
    if (anchor == engine::TextAnchor::LowerCenter) {
        IsLowerBanner = true;
        if (bannerViewDown)
            bannerViewDown->Show();
        else
            RequestBannerDown();
    } else if (anchor == engine::TextAnchor::UpperCenter) {
        IsUpperBanner = true;
        if (bannerViewTop)
            bannerViewTop->Show();
        else
            RequestBannerTop();
    }
}

// Hides without destroying, so the next ShowBannerAds can reuse the view. Clearing the flags also
// covers a banner still loading.
void MobileAdsManager::HideBannerAds() {
    if (IsUpperBanner) {
        IsUpperBanner = false;
        if (bannerViewTop) bannerViewTop->Hide();
    }
    if (IsLowerBanner) {
        IsLowerBanner = false;
        if (bannerViewDown) bannerViewDown->Hide();
    }
}

void MobileAdsManager::DestroyBanner() {
    IsUpperBanner = false;
    IsLowerBanner = false;
    // Looping over pointers to the members lets reset() empty the members themselves.
    // ShowBannerAds then finds no view and requests a new one, and a late load note is ignored.
    for (std::shared_ptr<BannerView>* view : {&bannerViewTop, &bannerViewDown}) {
        if (*view) (*view)->Destroy();
        view->reset();
    }
}

// ---------------------------------------------------------------- interstitial

void MobileAdsManager::RequestInterstitial() {
    if (!IsCanRequestAds() || !AdsInitComplete) return;
    // Holds back a repeat while a request is recent. If the last one went out at time 100, another
    // is refused until the clock reaches 100 + kLostRequestTime; from then on the earlier one is
    // treated as lost. A loaded note does not clear the flag, but a failure or a close does.
    if (IsInterstitialLoading && engine::Time::GameTime() - beforeTime < kLostRequestTime) {
        engine::Log::Info("Interstitial Is Loading");
        return;
    }
    engine::Log::Info("RequestInterstitial");
    IsInterstitialLoading = true;
    beforeTime = engine::Time::GameTime();
    if (interstitial) interstitial->Destroy();
    interstitial = InterstitialAd::Create(InterstitalId);
    interstitial->OnAdLoaded.AddListener(NoteOf(inbox_, Inbox::Kind::InterstitialLoaded));
    interstitial->OnAdClosed.AddListener(NoteOf(inbox_, Inbox::Kind::InterstitialClosed));
    interstitial->OnAdFailedToLoad.AddListener(NoteWithMessage(inbox_, Inbox::Kind::InterstitialFailedToLoad));
    interstitial->OnAdFailedToShow.AddListener(NoteWithMessage(inbox_, Inbox::Kind::InterstitialFailedToShow));
    interstitial->LoadAd({});
}

bool MobileAdsManager::IsInterstitialReady() const {
    return IsCanRequestAds() && interstitial && interstitial->IsLoaded();
}

// With nothing loaded this only requests an ad. It does not show that ad on arrival, so the caller
// has to ask again.
void MobileAdsManager::ShowInterstitial() {
    if (interstitial && interstitial->IsLoaded())
        interstitial->Show();
    else
        RequestInterstitial();
}

// ---------------------------------------------------------------- rewarded

void MobileAdsManager::RequestRewardedAd() {
    if (!IsCanRequestAds() || !AdsInitComplete) return;
    // Works like the interstitial's wait but with its own flag and start time, so one kind never
    // holds back the other.
    if (IsRewardAdLoading && engine::Time::GameTime() - beforeRewardAdTime < kLostRequestTime) {
        engine::Log::Info("RewardedAd Is Loading");
        return;
    }
    engine::Log::Info("RequestRewardedAd");
    IsRewardAdLoading = true;
    beforeRewardAdTime = engine::Time::GameTime();
    rewardedAd = RewardedAd::Create(RewardAdId);
    rewardedAd->OnAdLoaded.AddListener(NoteOf(inbox_, Inbox::Kind::RewardedLoaded));
    rewardedAd->OnAdFailedToLoad.AddListener(NoteWithMessage(inbox_, Inbox::Kind::RewardedFailedToLoad));
    rewardedAd->OnAdOpening.AddListener(NoteOf(inbox_, Inbox::Kind::RewardedOpening));
    rewardedAd->OnAdFailedToShow.AddListener(NoteWithMessage(inbox_, Inbox::Kind::RewardedFailedToShow));
    // Builds its own note because the reward is a number and a type: the amount, a space, then the
    // type. The text is used only in the log.
    rewardedAd->OnUserEarnedReward.AddListener([inbox = std::weak_ptr<Inbox>(inbox_)](const Reward& reward) {
        if (auto box = inbox.lock())
            box->Push({Inbox::Kind::RewardedEarned,
                       engine::FormatDouble(reward.amount) + " " + reward.type, {}});
    });
    rewardedAd->OnAdClosed.AddListener(NoteOf(inbox_, Inbox::Kind::RewardedClosed));
    rewardedAd->LoadAd({});
}

bool MobileAdsManager::IsRewardedAdReady() const {
    return IsCanRequestAds() && rewardedAd && rewardedAd->IsLoaded();
}

void MobileAdsManager::ShowRewardedAd() {
    if (IsRewardedAdReady()) {
        // Reset before the show, so a reward earned from an earlier ad cannot count for this one.
        IsRewardFinished = false;
        rewardedAd->Show();
    } else {
        engine::Log::Info("Rewarded ad is not ready yet");
    }
}

// ---------------------------------------------------------------- video ads

bool MobileAdsManager::IsVideoReady() const {
    return IsCanRequestAds() && IsVideoAdsReady;
}

bool MobileAdsManager::IsRewardedVideoReady() const {
    return IsCanRequestAds() && IsVideoRewardAdsReady;
}

// Either source is enough, so a caller still has to find out which one is ready before choosing
// the show method.
bool MobileAdsManager::IsCanShowReward() const {
    return IsRewardedAdReady() || IsRewardedVideoReady();
}

void MobileAdsManager::LoadNonRewardedAd() {
    engine::Log::Info("LoadNonRewardedAd");
    VideoAds::Load(VideoPlacement, this);
}

void MobileAdsManager::LoadRewardedAd() {
    engine::Log::Info("LoadRewardedAd");
    VideoAds::Load(RewardedVideoPlacement, this);
}

// A shown video is used up, so its ready flag is cleared before the new load, and
// OnVideoAdsAdLoaded sets it again. An id that matches neither placement is ignored.
void MobileAdsManager::ReloadVideoAds(const std::string& placementId) {
    if (placementId == VideoPlacement) {
        IsVideoAdsReady = false;
        LoadNonRewardedAd();
    } else if (placementId == RewardedVideoPlacement) {
        IsVideoRewardAdsReady = false;
        LoadRewardedAd();
    }
}

// Does not test readiness; callers can ask IsRewardedVideoReady first. A failed show comes back
// through OnVideoAdsShowFailure.
void MobileAdsManager::ShowRewardedVidoeAd() {
    VideoAds::Show(RewardedVideoPlacement, this);
}

void MobileAdsManager::ShowNonRewardedVidoeAd() {
    VideoAds::Show(VideoPlacement, this);
}

void MobileAdsManager::OnInitializationComplete() {
    engine::Log::Info("Init Success");
    LoadRewardedAd();
    LoadNonRewardedAd();
}

void MobileAdsManager::OnInitializationFailed(VideoAdsInitializationError error, const std::string& message) {
    engine::Log::Info(std::string("Init Failed: [") + ToString(error) + "]: " + message);
}

// Separate tests rather than an else, so if both placements carry the same id, one load marks both
// ready.
void MobileAdsManager::OnVideoAdsAdLoaded(const std::string& placementId) {
    engine::Log::Info("Load Success: " + placementId);
    if (placementId == VideoPlacement) IsVideoAdsReady = true;
    if (placementId == RewardedVideoPlacement) IsVideoRewardAdsReady = true;
}

void MobileAdsManager::OnVideoAdsFailedToLoad(const std::string& placementId, VideoAdsLoadError error,
                                              const std::string& message) {
    engine::Log::Info(std::string("Load Failed: [") + ToString(error) + ":" + placementId + "] " + message);
}

// A failed show ends like a completed one: the placement is reloaded and a pending scene change
// goes ahead, so the player is not left waiting.
void MobileAdsManager::OnVideoAdsShowFailure(const std::string& placementId, VideoAdsShowError error,
                                             const std::string& message) {
    engine::Log::Info(std::string("Show Failed: [") + ToString(error) + ":" + placementId + "] " + message);
    ReloadVideoAds(placementId);
    LoadNextScene();
}

void MobileAdsManager::OnVideoAdsShowStart(const std::string& placementId) {
    engine::Log::Info("Show Start: " + placementId);
}

void MobileAdsManager::OnVideoAdsShowClick(const std::string& placementId) {
    engine::Log::Info("Show Click: " + placementId);
}

void MobileAdsManager::OnVideoAdsShowComplete(const std::string& placementId, VideoAdsShowCompletionState state) {
    engine::Log::Info(std::string("Show Complete: ") + ToString(state) + " " + placementId);
    // Runs for every completion state, so a skipped video also continues to the next scene.
    ReloadVideoAds(placementId);
    LoadNextScene();
}

// The end of a video show: a scene-change video loads its scene.
void MobileAdsManager::LoadNextScene() {
    // SceneVideo separates scene-change videos from the others. NextSceneName keeps its value
    // after use, so without the flag a later rewarded video would load that scene again.
    if (SceneVideo && !NextSceneName.empty()) engine::SceneManager::LoadScene(NextSceneName);
    SceneVideo = false;
}

// ---------------------------------------------------------------- scene-change ads

void MobileAdsManager::ShowInterstitialAds(const std::string& nextScene) {
    NextSceneName = nextScene;
    if (IsCanRequestAds() && interstitial && interstitial->IsLoaded()) {
        // Subscribed before the show, so the close cannot be missed. A second call replaces this
        // manager's handler instead of adding one, so one close starts one scene load.
        InterstitialClosed.Subscribe(*this, [this] { HandleInterstitialSceneClose(); });
        interstitial->Show();
    } else if (IsCanRequestAds() && IsVideoAdsReady) {
        RequestInterstitial();
        ShowSpecialVideo(nextScene);
    } else {
        RequestInterstitial();
        if (!NextSceneName.empty()) engine::SceneManager::LoadSceneAsync(NextSceneName);
    }
}

void MobileAdsManager::ShowSpecialVideo(const std::string& nextScene) {
    NextSceneName = nextScene;
    if (IsCanRequestAds() && IsVideoAdsReady) {
        // Set before Show, because the callbacks that end the show read it in LoadNextScene.
        SceneVideo = true;
        VideoAds::Show(VideoPlacement, this);
    } else if (!NextSceneName.empty()) {
        engine::SceneManager::LoadScene(NextSceneName);
    }
}

void MobileAdsManager::HandleInterstitialSceneClose() {
    // Subscribed for one close only: left in place, the handler would load this scene again when
    // an ordinary interstitial closes. Removing it while it runs is allowed, since Raise calls a
    // copy.
    InterstitialClosed.Unsubscribe(*this);
    if (!NextSceneName.empty()) engine::SceneManager::LoadSceneAsync(NextSceneName);
}

// The rewarded counterpart: drops this manager's subscription to RewardAdClosed, then loads the
// remembered scene if there is one.
void MobileAdsManager::HandleRewardedSceneClose() {
    RewardAdClosed.Unsubscribe(*this);
    if (!NextSceneName.empty()) engine::SceneManager::LoadSceneAsync(NextSceneName);
}
