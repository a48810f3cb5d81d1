/*
 * Connects the game scene's interface to the rest of the game through one shared Instance.
 * Creatures push values and button states in, panels are opened by name through a table, and coin
 * changes arrive by a listener held while the hub is enabled. A death runs as a timed sequence:
 * GameOver hides the interface and schedules an advertisement plus one of two endings,
 * ContinueGame or GameOverCall. ContinueGame undoes what GameOver recorded in HaveQuest. Rewarded
 * advertisements report back through callbacks that meet in PayForVideo.
 */
#include "game/ui/game/UIMainScene.h"

#include "game/ui/game/map/TeleportMiniMapClickEvent.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/core/Time.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"
#include "game/core/SceneNames.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UISkillList.h"
#include "game/ui/tween/XTweenScale.h"
#include "platform/ads/VideoAds.h"
#include "platform/controls/Controls.h"
#include "platform/hud_nav/HudNavigationSystem.h"
#include "platform/quests/QuestGiver.h"

#include <string>

ENGINE_REGISTER(UIMainScene)

engine::Ref<UIMainScene> UIMainScene::Instance;

void UIMainScene::ResetRunValues() {
    // Instance is static and outlives any one hub, so it needs a reset of its own.
    Instance.Reset();
}
ENGINE_RUN_VALUES(&UIMainScene::ResetRunValues)

void UIMainScene::Reflect(engine::TypeBuilder<UIMainScene>& t) {
    t.Field("TextLevel", &UIMainScene::TextLevel);
    t.Field("PlayerHealth", &UIMainScene::PlayerHealth);
    t.Field("PlayerLevelExp", &UIMainScene::PlayerLevelExp);
    t.Field("PlayerMana", &UIMainScene::PlayerMana);
    t.Field("WaterButton", &UIMainScene::WaterButton);
    t.Field("FoodButton", &UIMainScene::FoodButton);
    t.Field("GlideImage", &UIMainScene::GlideImage);
    t.Field("GlideSprites", &UIMainScene::GlideSprites);
    t.Field("isGliding", &UIMainScene::isGliding);
    t.Field("QuestPoint", &UIMainScene::QuestPoint);
    t.Field("miniMapClick", &UIMainScene::miniMapClick);
    t.Field("CanvasMain", &UIMainScene::CanvasMain);
    t.Field("GoldTween", &UIMainScene::GoldTween);
    t.Field("BagTween", &UIMainScene::BagTween);
    t.Field("DinoTween", &UIMainScene::DinoTween);
    t.Field("PlayerCreature", &UIMainScene::PlayerCreature);
    t.Field("NoCoinPanel", &UIMainScene::NoCoinPanel);
    t.Field("GameOverPanel", &UIMainScene::GameOverPanel);
    t.Field("CommmonPanel", &UIMainScene::CommmonPanel);
    t.Field("SettingPanel", &UIMainScene::SettingPanel);
    t.Field("RadarPanel", &UIMainScene::RadarPanel);
    t.Field("QuestHudPanel", &UIMainScene::QuestHudPanel);
    t.Field("InventoryPanel", &UIMainScene::InventoryPanel);
    t.Field("SkillPanel", &UIMainScene::SkillPanel);
    t.Field("MiniMapPanel", &UIMainScene::MiniMapPanel);
    t.Field("UISkillSet", &UIMainScene::UISkillSet);
    t.Field("DinosPanel", &UIMainScene::DinosPanel);
    t.Field("RatePanel", &UIMainScene::RatePanel);
    t.Field("PlayerRaw", &UIMainScene::PlayerRaw);
    t.Field("GiverSet", &UIMainScene::GiverSet);
    t.Field("GoldText", &UIMainScene::GoldText);
    t.Field("HaveQuest", &UIMainScene::HaveQuest);
    t.Field("RewardedAdsShow", &UIMainScene::RewardedAdsShow);
    t.Method("ChangeGlideState", &UIMainScene::ChangeGlideState);
    t.Method("UIAnimation", &UIMainScene::UIAnimation);
    t.Method("ShowPanel", &UIMainScene::ShowPanel);
    t.Method("HidePanel", &UIMainScene::HidePanel);
    t.Method("UpdateScripts", &UIMainScene::UpdateScripts);
    t.Method("GameOver", &UIMainScene::GameOver);
    // GameOver passes ContinueGame, GameOverCall and ShowAds to Invoke as text, so a rename must
    // change the registered name and the Invoke call together.
    t.Method("ContinueGame", &UIMainScene::ContinueGame);
    t.Method("GameOverCall", &UIMainScene::GameOverCall);
    t.Method("ShowAds", &UIMainScene::ShowAds);
    t.Method("StartGiver", &UIMainScene::StartGiver);
    t.Method("WatchAds", &UIMainScene::WatchAds);
    t.Method("Exit", &UIMainScene::Exit);
}

void UIMainScene::Awake() {
    // Set in Awake so that other code can reach the hub before its Start has run.
    Instance = this;
}

void UIMainScene::OnEnable() {
    // The listener captures a bare this pointer; the id is kept so that OnDisable can remove it
    // before the hub goes away.
    coinListener_ = PrefsKey::OnCoinChanged.AddListener([this] { RefreshGold(); });
}

void UIMainScene::Start() {
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // The listener reports only changes, so the label needs this first fill.
    RefreshGold();
    InitData();
}

void UIMainScene::OnDisable() {
    PrefsKey::OnCoinChanged.RemoveListener(coinListener_);
    // A hub that goes while its rewarded ad is on screen is not called back.
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->RewardAdClosed.Unsubscribe(*this);
    // Cleared only if it still points here: a newer hub may already have put itself in Instance,
    // and that one must stay.
    if (Instance == this) Instance.Reset();
}

void UIMainScene::RefreshGold() {
    // The coin label is optional; a hub without one ignores coin changes.
    if (GoldText) GoldText->SetText(std::to_string(PrefsKey::GameCoins()));
}

// Shared by Start and ContinueGame: the second call switches the touch controls back on after
// GameOver switched them off.
void UIMainScene::InitData() {
    engine::Time::SetTimeScale(1.0f);
    platform::controls::Controls::SetTouchControlsEnabled(true);
    if (!CommmonPanel->ActiveSelf()) CommmonPanel->SetActive(true);
}

// The level is written as text and ignores maxValue. For a bar maxValue must not be 0, as it is
// the divisor: 30 of 120 fills a quarter.
void UIMainScene::UpdateData(const std::string& dataName, float currentValue, float maxValue) {
    if (dataName == Data::Level) {
        TextLevel->SetText(engine::FormatFloat(currentValue));
        return;
    }
    // Points at the member to fill, or is null for an unknown name, which then has no effect.
    engine::Ref<engine::Image>* bar = dataName == Data::Health     ? &PlayerHealth
                                      : dataName == Data::LevelExp ? &PlayerLevelExp
                                      : dataName == Data::Mana     ? &PlayerMana
                                                                   : nullptr;
    if (bar) (*bar)->SetFillAmount(currentValue / maxValue);
}

void UIMainScene::UpdateScripts(const std::string& valueName) {
    // The skill list may be unset, so a refresh request without one does nothing.
    if (valueName == Scripts::SkillList && UISkillSet) UISkillSet->UpdateDate();
}

void UIMainScene::UIAnimation(const std::string& type) {
    // Picks the icon by what was collected; an unknown type leaves the pointer null and plays
    // nothing.
    engine::Ref<XTweenScale>* pulse = type == Pulse::Dino   ? &DinoTween
                                      : type == Pulse::Coin ? &GoldTween
                                      : type == Pulse::Item ? &BagTween
                                                            : nullptr;
    if (pulse) (*pulse)->SetEnabled(true); // enabling the pulse plays it
}

void UIMainScene::SetQuestPoint(bool state) {
    QuestPoint->SetActive(state);
}

const HubPanelRow<UIMainScene>* UIMainScene::RowOf(std::string_view name) {
    // A panel can be opened by name only if it has a row here; the game-over, radar and common
    // panels have none and are switched directly. The two rows with true flags are the panels that
    // also bring up the creature preview and change the fog. A new panel needs its name constant,
    // its member and a row.
    static constexpr HubPanelRow<UIMainScene> rows[] = {
        {Panels::NoCoinPanel, &UIMainScene::NoCoinPanel, false, false, false},
        {Panels::DinosPanel, &UIMainScene::DinosPanel, false, false, false},
        {Panels::InventoryPanel, &UIMainScene::InventoryPanel, true, true, false},
        {Panels::RatePanel, &UIMainScene::RatePanel, false, false, false},
        {Panels::SkillPanel, &UIMainScene::SkillPanel, true, true, false},
        {Panels::MiniMapPanel, &UIMainScene::MiniMapPanel, false, false, false},
        {Panels::SettingPanel, &UIMainScene::SettingPanel, false, false, false},
    };
    return FindHubPanel<UIMainScene>(rows, name);
}

void UIMainScene::ShowPanel(const std::string& PanelName) {
    SetPanel(PanelName, true);
}

void UIMainScene::HidePanel(const std::string& PanelName) {
    SetPanel(PanelName, false);
}

void UIMainScene::SetPanel(const std::string& PanelName, bool show) {
    // The cue is chosen and played before the name is looked up, so it does not depend on a row
    // being found.
    AudioManager::Instance->PlaySound(
        std::string(show ? AudioManager::Cues::PanelShow : AudioManager::Cues::PanelHide));
    if (const HubPanelRow<UIMainScene>* row = RowOf(PanelName)) SetHubPanel(*this, *row, PlayerRaw, show, true);
}

void UIMainScene::SetButtonState(engine::SceneObject& button, int action, bool state) {
    // The button's own active flag serves as the stored state, so repeated calls with the same
    // value touch neither the device nor the button.
    if (button.ActiveSelf() == state) return;
    // The device action follows the button, so the action is disabled while its button is hidden.
    // For the eat button this is action 3, for the drink button action 2.
    platform::controls::Controls::ActiveDevice().Action(action).SetEnabled(state);
    button.SetActive(state);
}

void UIMainScene::SetFoodState(bool state) {
    SetButtonState(*FoodButton, kEatAction, state);
}

void UIMainScene::SetWaterState(bool state) {
    SetButtonState(*WaterButton, kDrinkAction, state);
}

// State and sprite change together here; writing isGliding alone would leave the old picture on
// the button.
void UIMainScene::SetIsGliding(bool gliding) {
    isGliding = gliding;
    SetGlideState();
}

void UIMainScene::ChangeGlideState() {
    SetIsGliding(!isGliding);
}

void UIMainScene::SetGlideState() {
    // GlideSprites must hold two entries, because at() throws on a missing one.
    const std::shared_ptr<engine::Sprite>& sprite = GlideSprites.at(isGliding ? 1 : 0);
    // Both the sprite and its override are set, so the two cannot show different states.
    GlideImage->SetSprite(sprite);
    GlideImage->SetOverrideSprite(sprite);
}

void UIMainScene::StartGiver() {
    GiverSet->StartDialogueWithPlayer();
}

// ---------------------------------------------------------------- death and revival

void UIMainScene::GameOver() {
    // Input goes off first, then the direct children of the hub are swept, then the delayed steps
    // are scheduled.
    platform::controls::Controls::SetTouchControlsEnabled(false);
    engine::SceneObject& hub = Object();
    for (int i = 0; i < hub.ChildCount(); ++i) { // the count is read again at every step
        engine::SceneObject* child = hub.GetChild(i);
        // Panels are recognised by the object's name, not by the members above: an active child
        // with "Panel" anywhere in its name is hidden. The match is case-sensitive, so renaming a
        // child can take it out of the sweep or bring it in.
        if (!child->ActiveSelf() || child->Name().find(kPanelWord) == std::string::npos) continue;
        // The quest tracker itself stays active and only its parts are hidden, which is why
        // ContinueGame restores those parts and not the tracker.
        if (child->Name().find(kQuestHudPanel) != std::string::npos) {
            if (engine::SceneObject* content = child->Find(kQuestContentPanel)) content->SetActive(false);
            engine::SceneObject* back = child->Find(kQuestBack);
            // Noted before "Back" is hidden, since its visibility cannot be read afterwards.
            // ContinueGame shows it again only if this was true.
            HaveQuest = back && back->ActiveSelf();
            if (HaveQuest) back->SetActive(false);
        } else {
            child->SetActive(false);
        }
    }
    if (platform::hud_nav::HudNavigationSystem* nav = platform::hud_nav::HudNavigationSystem::Instance())
        nav->EnableMinimap(false);
    // Both delays count from this moment, so the advertisement comes three seconds before the
    // ending, whichever ending is chosen.
    Invoke("ShowAds", kDeathAdsDelay);
    if (PrefsKey::HaveUseRevival) {
        // The revival is used up when it is scheduled, so the next death does not get it again.
        PrefsKey::HaveUseRevival = false;
        Invoke("ContinueGame", kGameOverDelay);
    } else {
        Invoke("GameOverCall", kGameOverDelay);
    }
}

void UIMainScene::GameOverCall() {
    // The pause is taken under the GameOver holder, and ContinueGame has to release it under the
    // same one. The camera's Manager is mandatory here, while the release tolerates its absence.
    engine::Require(Manager::OfMainCamera(), "main camera's Manager")
        .SetPause(Manager::PauseHolder::GameOver, true);
    GameOverPanel->SetActive(true);
}

void UIMainScene::ShowAds() {
    RewardedAdChoice::ShowPaced(*this);
}

void UIMainScene::ContinueGame() {
    // After a revival item GameOverCall was not scheduled, so for that death there is no open
    // panel to hide and no pause taken by it to release. The same steps serve both ways in.
    GameOverPanel->SetActive(false);
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::Revival));
    // A hub whose scene did not set the creature (the player is a template of its own) takes the record's.
    if (PlayerCreature.IsUnset() && Player::Instance) PlayerCreature = Player::Instance->PlayerCreature;
    // PlayerCreature must be set by now, either by the scene or by the fallback above.
    PlayerCreature->RevivalPlayer();
    SpawnManager::Instance->SpawnEffect(Player::Instance->Object().Position(), std::string(kRevivalEffect));
    if (Manager* manager = Manager::OfMainCamera()) manager->SetPause(Manager::PauseHolder::GameOver, false);
    // The radar is shown explicitly because the sweep may have hidden it. Other panels that were
    // open at the death, such as the inventory, are not reopened.
    RadarPanel->SetActive(true);
    if (engine::SceneObject* content = QuestHudPanel->Find(kQuestContentPanel)) content->SetActive(true);
    if (HaveQuest) {
        // Reset so that a later revival does not show "Back" on the strength of an old death.
        HaveQuest = false;
        if (engine::SceneObject* back = QuestHudPanel->Find(kQuestBack)) back->SetActive(true);
    }
    // Comes last, so touch input returns only after the creature is revived and the interface is
    // back.
    InitData();
}

// ---------------------------------------------------------------- rewarded advertisement for coins

void UIMainScene::WatchAds() {
    // The outcome can arrive in two ways: the callback given here leads to RewardAdsCall, and the
    // video listener methods below handle the other kind of show. Both pay through PayForVideo.
    RewardedAdChoice::ShowForCoins(*this, *this, RewardedAdsShow, [this] { RewardAdsCall(); });
}

void UIMainScene::RewardAdsCall() {
    // Closing the advertisement is not enough; without an earned reward the no-coin panel stays as
    // it is.
    if (RewardedAdChoice::EarnedOnClose(*this)) PayForVideo();
}

void UIMainScene::PayForVideo() {
    PrefsKey::AddGameCoins(PrefsKey::VideoCoins);
    // Switched off directly and not through HidePanel, so no closing cue is played.
    NoCoinPanel->SetActive(false);
}

void UIMainScene::OnVideoAdsShowComplete(const std::string& placementId,
                                         platform::ads::VideoAdsShowCompletionState state) {
    // The end of the show is reported whatever its result; payment is decided separately from the
    // running flag and the completion state.
    RewardedAdChoice::ShowEnded(placementId, state);
    if (RewardedAdChoice::TakeVideoReward(RewardedAdsShow, state)) PayForVideo();
}

void UIMainScene::OnVideoAdsShowFailure(const std::string& placementId,
                                        platform::ads::VideoAdsShowError error, const std::string& message) {
    RewardedAdChoice::ShowFailed(placementId, error, message);
    // Clears the running mark without paying, so a failed show is not still counted as running
    // when a later one completes.
    RewardedAdsShow = false;
}

// ---------------------------------------------------------------- leaving

void UIMainScene::Exit() {
    // Saving comes before the scene change because it reads from this scene whether the game-over
    // panel is open.
    PrefsKey::SaveData(engine::Vector3::Zero(), engine::Quaternion::Identity(), GameOverPanel->ActiveSelf(),
                       false);
    engine::SceneManager::LoadScene(SceneNames::LoadingSceneBack);
}
