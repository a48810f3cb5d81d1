/*
 * Serves as the hub of the home scene, joining the HUD, the panels, build mode, the purchase of
 * pieces and the rewarded videos. ShowPanel and HidePanel look names up in one shared table. In
 * build mode StartBuild selects a piece, PlacePiece asks the builder to set it down, and the
 * building system's callback then lowers the stock kept in Prefs. currentSlot carries the chosen
 * slot from StartBuild or ShowBuyPieces to the later step that changes its quantity. Coins earned
 * or spent reach the gold text through the listener added in OnEnable.
 */
#include "game/home/UIHomeScene.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "engine/system/Screen.h"
#include "game/creature/core/Creature.h"
#include "game/home/EggControl.h"
#include "game/home/ItemPanel.h"
#include "game/home/ItemSlot.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/RewardedAdChoice.h"
#include "game/ui/tween/XTweenScale.h"
#include "platform/ads/VideoAds.h"
#include "platform/building/BuildManager.h"
#include "platform/building/Builder.h"
#include "platform/building/BuildingSystem.h"
#include "platform/building/Piece.h"
#include "platform/camera_rig/FreeLookRig.h"
#include "platform/controls/Controls.h"

#include <algorithm>

namespace Home {

ENGINE_REGISTER_NAMED(UIHomeScene, "Home::UIHomeScene")

using platform::building::BuildMode;
using platform::building::Builder;
using platform::building::BuildManager;
using platform::building::BuildingSystem;
using platform::building::Piece;
using platform::building::PieceState;

engine::Ref<UIHomeScene> UIHomeScene::Instance;

void UIHomeScene::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&UIHomeScene::ResetRunValues)

void UIHomeScene::Reflect(engine::TypeBuilder<UIHomeScene>& t) {
    t.Field("HaveFog", &UIHomeScene::HaveFog);
    t.Field("Panel_Common", &UIHomeScene::Panel_Common);
    t.Field("Panel_Category", &UIHomeScene::Panel_Category);
    t.Field("Panel_Item", &UIHomeScene::Panel_Item);
    t.Field("BuildContent", &UIHomeScene::BuildContent);
    t.Field("DestroyContent", &UIHomeScene::DestroyContent);
    t.Field("NoCoinPanel", &UIHomeScene::NoCoinPanel);
    t.Field("SettingPanel", &UIHomeScene::SettingPanel);
    t.Field("InventoryPanel", &UIHomeScene::InventoryPanel);
    t.Field("BuyPiecePanel", &UIHomeScene::BuyPiecePanel);
    t.Field("SkinPanel", &UIHomeScene::SkinPanel);
    t.Field("Button_Controls", &UIHomeScene::Button_Controls);
    t.Field("PlayerRaw", &UIHomeScene::PlayerRaw);
    t.Field("WaterButton", &UIHomeScene::WaterButton);
    t.Field("FoodButton", &UIHomeScene::FoodButton);
    t.Field("PartnerCreature", &UIHomeScene::PartnerCreature);
    t.Field("DinoEggControl", &UIHomeScene::DinoEggControl);
    t.Field("PlayerHealth", &UIHomeScene::PlayerHealth);
    t.Field("PlayerLevelExp", &UIHomeScene::PlayerLevelExp);
    t.Field("PlayerMana", &UIHomeScene::PlayerMana);
    t.Field("TextLevel", &UIHomeScene::TextLevel);
    t.Field("GoldText", &UIHomeScene::GoldText);
    t.Field("GoldTween", &UIHomeScene::GoldTween);
    t.Field("BagTween", &UIHomeScene::BagTween);
    t.Field("FreeCamValue", &UIHomeScene::FreeCamValue);
    t.Field("Rend", &UIHomeScene::Rend);
    t.Field("Groups", &UIHomeScene::Groups);
    t.Field("cineCamera", &UIHomeScene::cineCamera);
    t.Method("ShowPanel", &UIHomeScene::ShowPanel);
    t.Method("HidePanel", &UIHomeScene::HidePanel);
    t.Method("EnterBuildState", &UIHomeScene::EnterBuildState);
    t.Method("ExitBuildState", &UIHomeScene::ExitBuildState);
    t.Method("BuyPieces", &UIHomeScene::BuyPieces);
    t.Method("PlacePiece", &UIHomeScene::PlacePiece);
    t.Method("RotatePiece", &UIHomeScene::RotatePiece);
    t.Method("StartDestroy", &UIHomeScene::StartDestroy);
    t.Method("DestroyPiece", &UIHomeScene::DestroyPiece);
    t.Method("EditPiece", &UIHomeScene::EditPiece);
    t.Method("CancelAction", &UIHomeScene::CancelAction);
    t.Method("WatchAds", &UIHomeScene::WatchAds);
    t.Method("ShowAds", &UIHomeScene::ShowAds);
    t.Method("UIAnimation", &UIHomeScene::UIAnimation);
    t.Method("SetWaterState", &UIHomeScene::SetWaterState);
    t.Method("SetFoodState", &UIHomeScene::SetFoodState);
    t.Method("SetButtonState", &UIHomeScene::SetButtonState);
    t.Method("SetCameraState", &UIHomeScene::SetCameraState);
}

namespace {

void Cue(std::string_view name) {
    AudioManager::Instance->PlaySound(std::string(name));
}

} // namespace

// ---------------------------------------------------------------- lifecycle

void UIHomeScene::Awake() {
    Instance = this;
}

void UIHomeScene::OnEnable() {
    // The callback captures this hub, so OnDisable must remove it before the hub goes away.
    coinListener_ = PrefsKey::OnCoinChanged.AddListener([this] { SetCoin(); });
    coinListening_ = true;
}

void UIHomeScene::OnDisable() {
    // The flag tells whether coinListener_ holds a live registration.
    if (coinListening_) PrefsKey::OnCoinChanged.RemoveListener(coinListener_);
    coinListening_ = false;
    // A reward ad still open when the hub is disabled must not call back into it on closing.
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->RewardAdClosed.Unsubscribe(*this);
    // Another hub may have taken over Instance in its own Awake; that entry must survive this
    // one's shutdown.
    if (Instance.Get() == this) Instance.Reset();
}

void UIHomeScene::Start() {
    // Replaces whatever the scene assigned to cineCamera with the rig found now; SetCameraState
    // requires one.
    cineCamera = engine::FindObjectOfType<platform::camera_rig::FreeLookRig>();
    engine::Screen::SetSleepTimeout(engine::SleepTimeout::NeverSleep);
    // Owned by the hub: the building system drops the listener with it.
    BuildingSystem::PieceInstantiated().AddListener(
        [this](Piece& part, platform::building::Socket* socket) { OnPieceInstantiated(part, socket); }, this);
    // The listener covers later changes, so the first amount is written here.
    SetCoin();
    InitData();
}

void UIHomeScene::InitData() {
    engine::Time::SetTimeScale(1.0f);
    // SetEggState switches the touch controls off; starting the scene switches them on again.
    platform::controls::Controls::SetTouchControlsEnabled(true);
    if (Panel_Common) Panel_Common->SetActive(true); // a hub may be the HUD alone
}

void UIHomeScene::SetCoin() {
    // A hub may be the HUD alone.
    if (GoldText) GoldText->SetText(std::to_string(PrefsKey::GameCoins()));
}

void UIHomeScene::SetShown(const engine::Ref<engine::SceneObject>& object, bool shown) {
    // An unassigned object counts as an error here, unlike the optional Panel_Common and GoldText
    // at start-up. A hub that is the HUD alone therefore cannot use the methods that come through
    // here.
    engine::Require(object.Get(), "hub panel").SetActive(shown);
}

// ---------------------------------------------------------------- HUD

void UIHomeScene::UpdateData(const std::string& dataName, float currentValue, float maxValue) {
    // The bars show a share, so 30 of 120 fills 0.25, and maxValue must not be 0 for them. The
    // level is shown as a number and ignores maxValue. An unknown name changes nothing.
    if (dataName == Data::Level)
        TextLevel->SetText(engine::FormatFloat(currentValue));
    else if (dataName == Data::Health)
        PlayerHealth->SetFillAmount(currentValue / maxValue);
    else if (dataName == Data::LevelExp)
        PlayerLevelExp->SetFillAmount(currentValue / maxValue);
    else if (dataName == Data::Mana)
        PlayerMana->SetFillAmount(currentValue / maxValue);
}

void UIHomeScene::UIAnimation(const std::string& type) {
    if (type == kCoinAnimation)
        GoldTween->SetEnabled(true); // enabling the pulse plays it
    else if (type == kItemAnimation)
        BagTween->SetEnabled(true);
}

void UIHomeScene::SetWaterState(bool state) {
    // Repeated calls with the same state cost no more than the comparison.
    if (WaterButton->ActiveSelf() != state) WaterButton->SetActive(state);
}

void UIHomeScene::SetFoodState(bool state) {
    if (FoodButton->ActiveSelf() != state) FoodButton->SetActive(state);
}

// ---------------------------------------------------------------- panels

const UIHomeScene::PanelRow* UIHomeScene::RowOf(std::string_view name) {
    // The first flag allows ShowPanel to open the panel, and the second makes PlayerRaw appear and
    // vanish with it. BuyPiecePanel can be hidden by name but not shown by name, because
    // ShowBuyPieces has to record the slot and fill in the icon when it opens. The table stores
    // member pointers rather than objects, so one static table serves whichever hub is asking.
    static const PanelRow rows[] = {
        {Panels::InventoryPanel, &UIHomeScene::InventoryPanel, true, true, Fog::Always},
        {Panels::SettingPanel, &UIHomeScene::SettingPanel, true, false, Fog::Untouched},
        {Panels::NoCoinPanel, &UIHomeScene::NoCoinPanel, true, false, Fog::Untouched},
        {Panels::SkinPanel, &UIHomeScene::SkinPanel, true, true, Fog::WhenHaveFog},
        {Panels::BuyPiecePanel, &UIHomeScene::BuyPiecePanel, false, false, Fog::Untouched},
    };
    for (const PanelRow& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

void UIHomeScene::ShowPanel(const std::string& PanelName) {
    Cue(AudioManager::Cues::PanelShow);
    const PanelRow* row = RowOf(PanelName);
    // The cue has already sounded, even for a name that is unknown or may not be shown this way.
    if (!row || !row->shows) return;
    SetShown(this->*(row->panel), true);
    if (row->playerRaw) SetShown(PlayerRaw, true);
    // HidePanel tests the same condition, so a panel that turned the fog off on opening turns it
    // on again on closing. SkinPanel leaves the fog alone in a scene without HaveFog.
    if (row->fog == Fog::Always || (row->fog == Fog::WhenHaveFog && HaveFog)) engine::RenderSettings::SetFog(false);
}

void UIHomeScene::HidePanel(const std::string& PanelName) {
    Cue(AudioManager::Cues::PanelHide);
    const PanelRow* row = RowOf(PanelName);
    if (!row) return;
    SetShown(this->*(row->panel), false);
    if (row->playerRaw) SetShown(PlayerRaw, false);
    if (row->fog == Fog::Always || (row->fog == Fog::WhenHaveFog && HaveFog)) engine::RenderSettings::SetFog(true);
}

// ---------------------------------------------------------------- build mode

void UIHomeScene::EnterBuildState() {
    Cue(AudioManager::Cues::ClickButton);
    SetShown(Panel_Common, false);
    SetShown(Panel_Category, true);
    SetButtonState(false);
    SetCameraState(1);
}

void UIHomeScene::ExitBuildState() {
    Cue(AudioManager::Cues::ClickButton);
    // Either placing or destroying may be under way, so the mode is reset and both sets of buttons
    // are hidden without asking which.
    TheBuilder().ChangeMode(BuildMode::None);
    SetShown(BuildContent, false);
    SetShown(DestroyContent, false);
    SetShown(Panel_Common, true);
    SetShown(Panel_Category, false);
    SetButtonState(true);
    SetCameraState(0);
}

void UIHomeScene::SetEggState(const engine::AssetRef<ChildData>& dinoData) {
    // An active Panel_Category is the sign of build mode. Leaving it brings back the common panel,
    // the usual camera and the player's model before the hatching starts; outside build mode the
    // call would just add a click sound.
    if (Panel_Category->ActiveSelf()) ExitBuildState();
    platform::controls::Controls::SetTouchControlsEnabled(false);
    DinoEggControl->HatchEggs(dinoData);
}

void UIHomeScene::SetButtonState(bool state) {
    for (const engine::Ref<engine::SceneObject>& button : Button_Controls) SetShown(button, state);
}

void UIHomeScene::SetCameraState(int state) {
    // 1 selects the building view and 0 the common one. Other values return before the camera data
    // and the rig are required.
    if (state != 0 && state != 1) return;
    const CameraValue& values = engine::Require(FreeCamValue.get(), "FreeCamValue");
    platform::camera_rig::FreeLookRig& rig = engine::Require(cineCamera.Get(), "free-look rig");
    const bool build = state == 1;
    const std::array<OrbitValue, 3>& orbits = build ? values.BuildOrbit : values.CommonOrbit;
    const std::array<engine::Vector3, 3>& offsets = build ? values.BuildOffset : values.CommonOffset;
    // Entry i of the orbits and entry i of the offsets describe the same rig orbit, so the two
    // arrays must stay in step.
    for (int i = 0; i < 3; ++i) {
        rig.SetOrbit(i, orbits[i].h, orbits[i].r);
        rig.SetTrackedObjectOffset(i, offsets[i]);
    }
    // The player's model is hidden while building.
    for (const engine::Ref<engine::Renderer>& renderer : Rend)
        if (renderer && renderer->Enabled() == build) renderer->SetEnabled(!build);
}

void UIHomeScene::OpenItem(const engine::AssetRef<GroupData>& data) {
    SetShown(Panel_Item, true);
    engine::Require(Panel_Item->GetComponent<ItemPanel>(), "Panel_Item's piece list").Show(data);
}

// ---------------------------------------------------------------- placing pieces

Builder& UIHomeScene::TheBuilder() {
    return engine::Require(Builder::Instance(), "builder");
}

void UIHomeScene::StartBuild(Piece* item, ItemSlot* slot) {
    Cue(AudioManager::Cues::ClickButton);
    // Kept for later steps: the slot for the quantity refresh after a placement, the item for the
    // limit test in PlacePiece.
    currentSlot = slot;
    currentItem = item;
    Builder& builder = TheBuilder();
    // Ends the previous action before the lookup, so a piece chosen earlier is not still being
    // placed if this one cannot be found.
    builder.ChangeMode(BuildMode::None);
    BuildManager& manager = engine::Require(BuildManager::Instance(), "build manager");
    // The builder is given the manager's own piece with this id, not the object that was passed
    // in.
    Piece* piece = item ? manager.GetPieceById(item->Id()) : nullptr;
    if (!piece) {
        // Nothing to place: the builder stays idle rather than preview nothing.
        engine::Log::Error("UIHomeScene::StartBuild: the build manager has no piece " +
                           (item ? "with id " + std::to_string(item->Id()) : std::string("(none given)")));
        return;
    }
    if (!manager.Pieces().empty()) builder.SelectPrefab(piece);
    // Comes after SelectPrefab, so that placement begins with the new piece.
    builder.ChangeMode(BuildMode::Placement);
    SetShown(BuildContent, true);
    SetShown(DestroyContent, false);
}

int UIHomeScene::LimitOf(std::string_view category) const {
    // The first group with a matching id decides. A category without a group gets kDefaultLimit.
    for (const engine::AssetRef<GroupData>& group : Groups)
        if (group && group->group_id == category) return group->max_number;
    return kDefaultLimit;
}

bool UIHomeScene::IsOverLimit(const Piece* item) const {
    // Without an item there is no category to count, and PlacePiece goes on to its check of the
    // mode.
    if (!item) return false;
    return BuildingSystem::CountPieces(item->Category()) > LimitOf(item->Category());
}

void UIHomeScene::PlacePiece() {
    // A refusal shows the banner and leaves the builder in its current mode.
    if (IsOverLimit(currentItem.Get())) {
        engine::Require(SpawnManager::Instance.Get(), "spawn manager")
            .SpawnUI("", kMaxNumberHeader, kMaxNumberDescription, "", "");
        return;
    }
    Builder& builder = TheBuilder();
    // No stock is taken here. OnPieceInstantiated does that once the piece exists, so a request
    // that yields no piece costs nothing.
    if (builder.CurrentMode() == BuildMode::Placement) builder.PlacePrefab();
}

void UIHomeScene::OnPieceInstantiated(Piece& part, platform::building::Socket*) {
    Builder* builder = Builder::Instance();
    // The building system reports other instantiations too. Stock is charged just for a piece in
    // the Placed state while the builder is in Placement mode.
    if (part.State() != PieceState::Placed || !builder || builder->CurrentMode() != BuildMode::Placement) return;
    const int n = PieceStock(part.Id()) - 1;
    // From a stock of 3, n is 2 and placing goes on; from 1, n is 0 and placement ends, so the
    // player cannot set down a piece they do not have.
    if (n <= 0) {
        // The last piece of that kind was used.
        builder->ChangeMode(BuildMode::None);
        SetShown(BuildContent, false);
    }
    // A stored stock of 0 gives n = -1, which is saved and shown as 0.
    const int stock = std::max(n, 0);
    SetPieceStock(part.Id(), stock);
    // The slot may be gone by now. The stock is already saved, so only the display is skipped.
    if (ItemSlot* slot = currentSlot.Get()) slot->RefreshQuantity(stock);
}

void UIHomeScene::RotatePiece() {
    Cue(AudioManager::Cues::ClickButton);
    Builder& builder = TheBuilder();
    // The piece itself defines its turning step. With nothing selected the click makes its sound
    // and no more.
    if (Piece* selected = builder.SelectedPrefab()) builder.RotatePreview(selected->RotationAxis());
}

void UIHomeScene::StartDestroy() {
    // Switching the mode also takes the builder out of placement, so the build buttons give way to
    // the destroy buttons.
    TheBuilder().ChangeMode(BuildMode::Destruction);
    SetShown(BuildContent, false);
    SetShown(DestroyContent, true);
}

void UIHomeScene::DestroyPiece() {
    Builder& builder = TheBuilder();
    // The mode is checked because the button's call can arrive after the builder has left
    // Destruction; it is then ignored.
    if (builder.CurrentMode() == BuildMode::Destruction) builder.DestroyPrefab();
}

void UIHomeScene::EditPiece() {
    Builder& builder = TheBuilder();
    if (builder.CurrentMode() == BuildMode::Edition) builder.EditPrefab();
}

void UIHomeScene::CancelAction() {
    Cue(AudioManager::Cues::ClickButton);
    // Stops the current action but stays in the build view: the category panel and the building
    // camera remain, unlike after ExitBuildState.
    TheBuilder().ChangeMode(BuildMode::None);
    SetShown(BuildContent, false);
    SetShown(DestroyContent, false);
}

int UIHomeScene::PieceStock(int id) {
    // A piece with no stored entry counts as having kDefaultStock, so a kind never used before
    // starts with that many. Each id has its own key, made of kStockKey and the number.
    return engine::Prefs::GetInt(kStockKey + std::to_string(id), kDefaultStock);
}

void UIHomeScene::SetPieceStock(int id, int stock) {
    // Keeps negative numbers out of the store, whatever the caller passes.
    engine::Prefs::SetInt(kStockKey + std::to_string(id), std::max(stock, 0));
}

// ---------------------------------------------------------------- buying pieces

void UIHomeScene::ShowBuyPieces(ItemSlot* slot) {
    // BuyPieces later takes both the piece and the quantity display from this slot.
    currentSlot = slot;
    Cue(AudioManager::Cues::PanelShow);
    SetShown(BuyPiecePanel, true);
    engine::SceneObject* shown = BuyPiecePanel->Find(kBuyIconPath);
    engine::Image& icon = engine::Require(shown ? shown->GetComponent<engine::Image>() : nullptr,
                                          "BuyPiecePanel's \"Contanier/content/Icon\" image");
    // Takes over the picture the slot is showing. Without a slot or an icon the panel keeps its
    // earlier picture.
    if (slot && slot->icon) icon.SetOverrideSprite(slot->icon->OverrideSprite());
}

void UIHomeScene::BuyPieces() {
    // A second click after a purchase (no slot on sale any more) buys nothing.
    ItemSlot* slot = currentSlot.Get();
    Piece* piece = slot ? slot->GetPiece() : nullptr;
    if (!piece) return;
    // Coins equal to the price are enough. On a refusal currentSlot and the purchase panel stay,
    // so the same purchase can be repeated once a video has paid.
    if (PrefsKey::GameCoins() < kPiecesPrice) {
        ShowPanel(std::string(Panels::NoCoinPanel));
        return;
    }
    Cue(AudioManager::Cues::Gold);
    PrefsKey::AddGameCoins(-kPiecesPrice);
    SetShown(BuyPiecePanel, false);
    // Sets the stock rather than adding to it: after a purchase it is kDefaultStock, whatever it
    // was before.
    SetPieceStock(piece->Id(), kDefaultStock);
    slot->RefreshQuantity(kDefaultStock);
    currentSlot.Reset();
}

// ---------------------------------------------------------------- advertisements

void UIHomeScene::WatchAds() {
    // The reward can come back by two routes, RewardAdsCall or OnVideoAdsShowComplete, and both
    // end in PayForVideo.
    RewardedAdChoice::Show(*this, *this, [this] { RewardAdsCall(); }, {}, RewardedAdChoice::Order::VideoFirst);
}

void UIHomeScene::RewardAdsCall() {
    MobileAdsManager* ads = MobileAdsManager::Instance.Get();
    // Unsubscribes before looking at the reward, so that an ad closed early does not leave a
    // subscription behind to answer the next one.
    if (ads) ads->RewardAdClosed.Unsubscribe(*this);
    if (!ads || !ads->HasEarnedReward()) return; // closed before the reward: nothing paid
    PayForVideo();
}

void UIHomeScene::PayForVideo() {
    PrefsKey::AddGameCoins(PrefsKey::VideoCoins);
    // Hidden directly rather than through HidePanel, so no closing cue plays. The panel need not
    // be open.
    SetShown(NoCoinPanel, false);
}

void UIHomeScene::ShowAds() {
    RewardedAdChoice::ShowPaced(*this);
}

void UIHomeScene::OnVideoAdsShowComplete(const std::string& placementId,
                                         platform::ads::VideoAdsShowCompletionState state) {
    // Told of the outcome whatever the state, before the hub decides whether to pay.
    RewardedAdChoice::ShowEnded(placementId, state);
    // Every completed show the hub listens to pays, the paced "video" included.
    if (state == platform::ads::VideoAdsShowCompletionState::COMPLETED) PayForVideo();
}

void UIHomeScene::OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                                        const std::string& message) {
    // A failed show is passed on and pays nothing.
    RewardedAdChoice::ShowFailed(placementId, error, message);
}

void UIHomeScene::OnVideoAdsShowStart(const std::string& placementId) {
    RewardedAdChoice::ShowStarted(placementId);
}

void UIHomeScene::OnVideoAdsShowClick(const std::string& placementId) {
    RewardedAdChoice::ShowClicked(placementId);
}

} // namespace Home
