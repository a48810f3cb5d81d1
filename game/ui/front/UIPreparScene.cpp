/*
 * Opens and closes the hub's panels by name through one table, and holds some closings back until
 * an advertisement has ended. HidePanel stores the name in HidePanelName, then either calls
 * DelayHide at once or shows an advertisement whose end calls it. Two flags tell apart the videos
 * that report to the same listener: VideoAdsShow marks one shown while closing a panel,
 * VideoRewardAdsShow one shown for coins. The balance reaches GoldText through
 * PrefsKey::OnCoinChanged, so PayForVideo does not touch the label itself.
 */
#include "game/ui/front/UIPreparScene.h"

#include "engine/animation/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/RunValues.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "engine/system/Screen.h"
#include "engine/ui/TextAnchor.h"
#include "game/core/SceneNames.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/ui/tween/XTweenScale.h"
#include "platform/ads/VideoAds.h"

ENGINE_REGISTER(UIPreparScene)

engine::Ref<UIPreparScene> UIPreparScene::Instance;

void UIPreparScene::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&UIPreparScene::ResetRunValues)

void UIPreparScene::Reflect(engine::TypeBuilder<UIPreparScene>& t) {
    t.Field("HaveFog", &UIPreparScene::HaveFog);
    t.Field("CommmonPanel", &UIPreparScene::CommmonPanel);
    t.Field("NoCoinPanel", &UIPreparScene::NoCoinPanel);
    t.Field("SettingPanel", &UIPreparScene::SettingPanel);
    t.Field("PlayerPanel", &UIPreparScene::PlayerPanel);
    t.Field("MailPanel", &UIPreparScene::MailPanel);
    t.Field("InventoryPanel", &UIPreparScene::InventoryPanel);
    t.Field("SkillPanel", &UIPreparScene::SkillPanel);
    t.Field("SkinPanel", &UIPreparScene::SkinPanel);
    t.Field("ShopPanel", &UIPreparScene::ShopPanel);
    t.Field("RatePanel", &UIPreparScene::RatePanel);
    t.Field("QuestPanel", &UIPreparScene::QuestPanel);
    t.Field("DinosPanel", &UIPreparScene::DinosPanel);
    t.Field("MorePanel", &UIPreparScene::MorePanel);
    t.Field("PlayerRaw", &UIPreparScene::PlayerRaw);
    t.Field("GoldText", &UIPreparScene::GoldText);
    t.Field("GoldTween", &UIPreparScene::GoldTween);
    t.Field("LevelText", &UIPreparScene::LevelText);
    t.Field("NameInput", &UIPreparScene::NameInput);
    t.Field("HidePanelName", &UIPreparScene::HidePanelName);
    t.Field("VideoAdsShow", &UIPreparScene::VideoAdsShow);
    t.Field("VideoRewardAdsShow", &UIPreparScene::VideoRewardAdsShow);
    t.Field("StorePage", &UIPreparScene::StorePage);
    t.Field("ApplicationId", &UIPreparScene::ApplicationId);
    t.Method("ShowPanel", &UIPreparScene::ShowPanel);
    t.Method("HidePanel", &UIPreparScene::HidePanel);
    t.Method("WatchAds", &UIPreparScene::WatchAds);
    t.Method("StartGame", &UIPreparScene::StartGame);
    t.Method("EnterHome", &UIPreparScene::EnterHome);
    t.Method("Rate", &UIPreparScene::Rate);
    t.Method("GoldAnimation", &UIPreparScene::GoldAnimation);
    t.Method("OnNameInput", &UIPreparScene::OnNameInput);
    t.Method("OnCompleteInput", &UIPreparScene::OnCompleteInput);
    t.Method("DelayHide", &UIPreparScene::DelayHide);
}

const UIPreparScene::PanelRow* UIPreparScene::RowOf(std::string_view name) {
    // The columns after the panel are creature view, fog and banner: the inventory row uses all
    // three, the dinos row only the fog. The table is static because callers go on using the
    // returned pointer after the call.
    static constexpr PanelRow rows[] = {
        {Panels::NoCoinPanel, &UIPreparScene::NoCoinPanel, false, false, false},
        {Panels::MorePanel, &UIPreparScene::MorePanel, false, false, false},
        {Panels::DinosPanel, &UIPreparScene::DinosPanel, false, true, false},
        {Panels::InventoryPanel, &UIPreparScene::InventoryPanel, true, true, true},
        {Panels::RatePanel, &UIPreparScene::RatePanel, false, false, true},
        {Panels::PlayerPanel, &UIPreparScene::PlayerPanel, true, true, false},
        {Panels::SkillPanel, &UIPreparScene::SkillPanel, true, true, false},
        {Panels::QuestPanel, &UIPreparScene::QuestPanel, false, false, false},
        {Panels::SkinPanel, &UIPreparScene::SkinPanel, true, true, true},
        {Panels::ShopPanel, &UIPreparScene::ShopPanel, false, false, false},
        {Panels::SettingPanel, &UIPreparScene::SettingPanel, false, false, false},
        {Panels::MailPanel, &UIPreparScene::MailPanel, false, false, false},
    };
    // The hub type is spelled out because it cannot be deduced from an array passed where a span
    // is expected.
    return FindHubPanel<UIPreparScene>(rows, name);
}

void UIPreparScene::Awake() {
    Instance = this;
}

void UIPreparScene::OnEnable() {
    // The id is kept for OnDisable, which needs it to remove this same listener.
    coinListener_ = PrefsKey::OnCoinChanged.AddListener([this] { SetCoin(); });
}

void UIPreparScene::OnDisable() {
    PrefsKey::OnCoinChanged.RemoveListener(coinListener_);
    // The advertisement callbacks capture this hub, so neither may stay subscribed once it is
    // disabled.
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) {
        ads->RewardAdClosed.Unsubscribe(*this);
        ads->InterstitialClosed.Unsubscribe(*this);
    }
}

void UIPreparScene::Start() {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // The listener hears only changes, so the first balance has to be written here.
    SetCoin();
    InitData();
}

void UIPreparScene::InitData() {
    // Sets normal speed whatever time scale was in force before the hub opened.
    engine::Time::SetTimeScale(1.0f);
    if (!CommmonPanel->ActiveSelf()) CommmonPanel->SetActive(true);
    NameInput->SetText(PrefsKey::PlayerName());
    LevelText->SetText(std::to_string(engine::Prefs::GetInt(PrefsKey::Keys::PlayerLevel, PrefsKey::Defaults::PlayerLevel)));
}

void UIPreparScene::SetCoin() {
    GoldText->SetText(std::to_string(PrefsKey::GameCoins()));
}

void UIPreparScene::GoldAnimation() {
    GoldTween->SetEnabled(true); // enabling the pulse plays it
}

void UIPreparScene::SetMainButtons(const char* trigger) {
    engine::Require(CommmonPanel->GetComponent<engine::Animator>(), "CommmonPanel's animator").SetTrigger(trigger);
}

// ---------------------------------------------------------------- panels

void UIPreparScene::ShowPanel(const std::string& PanelName) {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelShow));
    const PanelRow* row = RowOf(PanelName);
    if (row) SetHubPanel(*this, *row, PlayerRaw, true, HaveFog);
    // An unknown name opens nothing but still hides the main buttons; HidePanel with the same name
    // brings them back.
    SetMainButtons(kHide);
    if (row && row->banner)
        if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->ShowBannerAds(engine::TextAnchor::LowerCenter);
}

void UIPreparScene::HidePanel(const std::string& PanelName) {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelHide));
    MobileAdsManager* ads = MobileAdsManager::Instance.Get();
    if (ads) ads->HideBannerAds();
    // Kept in a field because DelayHide may run much later, from an advertisement's callback, and
    // takes no argument.
    HidePanelName = PanelName;
    const bool paced = PanelName == Panels::InventoryPanel || PanelName == Panels::SkillPanel ||
                       PanelName == Panels::SkinPanel;
    // The pacing counts an occasion when asked, so only these closings ask.
    if (!paced || !PrefsKey::CanShowAds() || !ads) {
        DelayHide();
        return;
    }
    // An interstitial goes first when it is both drawn and ready; otherwise a ready video is
    // taken, then a ready interstitial. So a draw for the interstitial with only a video ready
    // shows the video, and with nothing ready the panel closes at once.
    const bool interstitialFirst = engine::Random::Range(0, 2) == 0;
    if (interstitialFirst && ads->IsInterstitialReady()) {
        ShowInterstitial(*ads);
    } else if (ads->IsVideoReady()) {
        PrefsKey::AddAdsNumber();
        // Set before Show, since the video callbacks use it to know that a panel is waiting to
        // close.
        VideoAdsShow = true;
        platform::ads::VideoAds::Show(ads->VideoPlacement, this);
    } else if (ads->IsInterstitialReady()) {
        ShowInterstitial(*ads);
    } else {
        DelayHide();
    }
}

void UIPreparScene::ShowInterstitial(MobileAdsManager& ads) {
    PrefsKey::AddAdsNumber();
    ads.InterstitialClosed.Subscribe(*this, [this] { AdsCall(); });
    ads.ShowInterstitial();
}

void UIPreparScene::AdsCall() {
    // The subscription lasts for one close; ShowInterstitial makes a new one each time.
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->InterstitialClosed.Unsubscribe(*this);
    DelayHide();
}

void UIPreparScene::DelayHide() {
    const PanelRow* row = RowOf(HidePanelName);
    if (row) SetHubPanel(*this, *row, PlayerRaw, false, HaveFog);
    // The shop stays in front of its no-coin panel: the main buttons come back with the shop.
    if (HidePanelName == Panels::NoCoinPanel && ShopPanel->ActiveSelf()) return;
    SetMainButtons(kShow);
}

// ---------------------------------------------------------------- coins for an advertisement

void UIPreparScene::WatchAds() {
    // Two ways lead from here to PayForVideo: a mobile rewarded ad through RewardAdsCall, and a
    // video through OnVideoAdsShowComplete. Both first ask RewardedAdChoice whether the reward is
    // due.
    RewardedAdChoice::ShowForCoins(*this, *this, VideoRewardAdsShow, [this] { RewardAdsCall(); });
}

void UIPreparScene::RewardAdsCall() {
    if (RewardedAdChoice::EarnedOnClose(*this)) PayForVideo();
}

void UIPreparScene::PayForVideo() {
    PrefsKey::AddGameCoins(PrefsKey::VideoCoins);
    // The no-coin panel is not one of the paced ones, so this closing cannot bring up another
    // advertisement.
    HidePanel(std::string(Panels::NoCoinPanel));
}

void UIPreparScene::OnVideoAdsShowComplete(const std::string& placementId,
                                           platform::ads::VideoAdsShowCompletionState state) {
    RewardedAdChoice::ShowEnded(placementId, state);
    // Copied and then cleared, so the flag is already down when DelayHide runs. The completion
    // state has no say in the closing: a skipped video closes the panel too.
    const bool closing = VideoAdsShow;
    VideoAdsShow = false;
    if (RewardedAdChoice::TakeVideoReward(VideoRewardAdsShow, state)) PayForVideo();
    if (closing) DelayHide();
}

void UIPreparScene::OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                                          const std::string& message) {
    RewardedAdChoice::ShowFailed(placementId, error, message);
    const bool closing = VideoAdsShow;
    // Nothing is paid, but a waiting panel still closes; otherwise it would stay open with the
    // main buttons hidden.
    VideoRewardAdsShow = VideoAdsShow = false;
    if (closing) DelayHide();
}

// ---------------------------------------------------------------- leaving, rating, name

void UIPreparScene::StartGame() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    engine::SceneManager::LoadSceneAsync(SceneNames::LoadingScene);
}

void UIPreparScene::EnterHome() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    engine::SceneManager::LoadSceneAsync(SceneNames::LoadingSceneHome);
}

void UIPreparScene::Rate() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::ClickButton));
    // The two are joined with nothing in between, so StorePage must end with whatever comes before
    // the id.
    engine::Application::OpenURL(StorePage + ApplicationId);
}

void UIPreparScene::OnNameInput(const std::string& value) {
    // An empty field leaves the stored name alone. If each keystroke is reported, deleting "Rex"
    // letter by letter leaves "R" stored.
    if (!value.empty()) PrefsKey::SetPlayerName(value);
}

void UIPreparScene::OnCompleteInput(const std::string& value) {
    OnNameInput(value);
}
