/*
 * Fills the family list and carries out the purchase of the next child. InitData writes the rows
 * from the records, on Start and again after a purchase. A purchase begins in StartBreed, which
 * picks currentData; ShowBuyData and ShowPanel read its level and price, OnNameInput writes its
 * name, and BuyDinosaur charges for it and hands it to UIHomeSet. currentData must therefore be
 * set before the price or level panel opens. The follow and skin buttons work on the record named
 * by their resource path and leave currentData alone.
 */
#include "game/home/UIBreed.h"

#include "engine/core/NumberText.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/home/PlayerSkin.h"
#include "game/home/ReachLevelCallback.h"
#include "game/home/UIHomeScene.h"
#include "game/home/UISkin.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/front/UILoadAnimator.h"

#include <algorithm>

namespace Home {

ENGINE_REGISTER_NAMED(UIBreed, "Home::UIBreed")

void UIBreed::Reflect(engine::TypeBuilder<UIBreed>& t) {
    t.Field("PartnerPanel", &UIBreed::PartnerPanel);
    t.Field("BuyDinoPanel", &UIBreed::BuyDinoPanel);
    t.Field("RequireLevelPanel", &UIBreed::RequireLevelPanel);
    t.Field("BreedButton", &UIBreed::BreedButton);
    t.Field("Partner", &UIBreed::Partner);
    t.Field("Childs", &UIBreed::Childs);
    t.Field("ChildsUI", &UIBreed::ChildsUI);
    t.Field("PartnerUI", &UIBreed::PartnerUI);
    t.Field("FoldAnimator", &UIBreed::FoldAnimator);
    t.Field("IsFold", &UIBreed::IsFold);
    t.Field("UIHomeSet", &UIBreed::UIHomeSet);
    t.Field("SkinSet", &UIBreed::SkinSet);
    t.Field("Renders", &UIBreed::Renders);
    t.Method("StartBreed", &UIBreed::StartBreed);
    t.Method("BuyDinosaur", &UIBreed::BuyDinosaur);
    t.Method("SetUnfoldState", &UIBreed::SetUnfoldState);
    t.Method("ShowPanel", &UIBreed::ShowPanel);
    t.Method("HidePanel", &UIBreed::HidePanel);
    // Registered under the plain name but bound to the variant that takes a resource path, as is
    // ShowSkinPanel below.
    t.Method("SetFollowState", &UIBreed::SetFollowStateOf);
    t.Method("ShowSkinPanel", &UIBreed::ShowSkinPanelOf);
    t.Method("OnNameInput", &UIBreed::OnNameInput);
    t.Method("OnCompleteInput", &UIBreed::OnCompleteInput);
    t.Method("OnNameInput_Partner", &UIBreed::OnNameInput_Partner);
    t.Method("OnCompleteInput_Partner", &UIBreed::OnCompleteInput_Partner);
    t.Method("OnNameInput_Child_1", &UIBreed::OnNameInput_Child_1);
    t.Method("OnNameInput_Child_2", &UIBreed::OnNameInput_Child_2);
    t.Method("OnNameInput_Child_3", &UIBreed::OnNameInput_Child_3);
    t.Method("OnNameInput_Child_4", &UIBreed::OnNameInput_Child_4);
    t.Method("OnNameInput_Child_5", &UIBreed::OnNameInput_Child_5);
    t.Method("OnNameInput_Child_6", &UIBreed::OnNameInput_Child_6);
    t.Method("OnCompleteInput_Child_1", &UIBreed::OnCompleteInput_Child_1);
    t.Method("OnCompleteInput_Child_2", &UIBreed::OnCompleteInput_Child_2);
    t.Method("OnCompleteInput_Child_3", &UIBreed::OnCompleteInput_Child_3);
    t.Method("OnCompleteInput_Child_4", &UIBreed::OnCompleteInput_Child_4);
    t.Method("OnCompleteInput_Child_5", &UIBreed::OnCompleteInput_Child_5);
    t.Method("OnCompleteInput_Child_6", &UIBreed::OnCompleteInput_Child_6);
}

namespace {
void PlayCue(std::string_view cue) {
    AudioManager::Instance->PlaySound(std::string(cue));
}
// Finds a component on the object at a path below the row. Both the object and the component are
// required, and the path is the label passed along for either check.
template <class T>
T& PartOf(engine::SceneObject& row, const char* path) {
    engine::SceneObject& part = engine::Require(row.Find(path), path);
    return engine::Require(part.GetComponent<T>(), path);
}
} // namespace

void UIBreed::Start() {
    InitData();
}

void UIBreed::ShowRow(engine::SceneObject& row, bool follows, const std::string& name) const {
    row.SetActive(true);
    // Without notifying, or showing the rows would flip the follow flags and store the names again.
    PartOf<engine::Toggle>(row, kRowToggle).SetIsOnWithoutNotify(follows);
    PartOf<engine::InputField>(row, kRowName).SetTextWithoutNotify(name);
}

// Shows rows but hides none, so the row of a child not yet bought stays as the scene has it. With
// an empty Childs list allBought stays true and the breeding button is hidden.
void UIBreed::InitData() {
    bool allBought = true;
    for (std::size_t i = 0; i < Childs.size(); ++i) {
        const ChildData& child = engine::Require(Childs[i].get(), "UIBreed.Childs entry");
        if (!child.IsBought()) {
            allBought = false;
            continue;
        }
        // Tested after the purchase check, so a child without a row still counts towards
        // allBought.
        if (i >= ChildsUI.size()) continue;
        engine::SceneObject& row = *ChildsUI[i];
        ShowRow(row, child.IsFollow(), child.ChildName());
        const int level = child.Level();
        PartOf<engine::Text>(row, kRowLevel).SetText(kLevelPrefix + std::to_string(level));
        // Levels count from 1 and the table from 0, so level 3 reads LevelExp[2]. The max keeps a
        // level of 0 from wrapping round to a huge unsigned index; it reads entry 0 instead.
        const std::size_t index = static_cast<std::size_t>(std::max(level, 1) - 1);
        const float need = index < child.LevelExp.size() ? static_cast<float>(child.LevelExp[index]) : 0.0f;
        // Experience 50 of 200 fills 0.25 of the bar. A level beyond the table, or an entry of 0,
        // leaves need at 0 and shows a full bar instead of dividing by zero.
        PartOf<engine::Image>(row, kRowExp).SetFillAmount(need > 0.0f ? child.Exp() / need : 1.0f);
    }
    if (PrefsKey::FoundPartner() && PartnerUI)
        ShowRow(*PartnerUI, PrefsKey::PartnerFollow(), engine::Require(Partner.get(), "UIBreed.Partner").PartnerName());
    if (allBought) BreedButton->SetActive(false);
}

void UIBreed::StartBreed() {
    PlayCue(AudioManager::Cues::ClickButton);
    if (!PrefsKey::FoundPartner()) {
        ShowPanel(kPartnerPanel);
        return;
    }
    // The whole list is searched for an egg before anything is offered, so an egg late in the list
    // also blocks the purchase of a child earlier in it.
    for (const engine::AssetRef<ChildData>& child : Childs)
        if (child && child->IsEgg()) {
            SpawnManager::Instance->SpawnUI(kEggKind, kEggHeader, kEggDescription, "", "");
            return;
        }
    // List order decides which child is offered. When all are bought the click does nothing beyond
    // its sound.
    for (const engine::AssetRef<ChildData>& child : Childs)
        if (child && !child->IsBought()) {
            currentData = child;
            ShowBuyData();
            return;
        }
}

void UIBreed::ShowBuyData() {
    const int level = engine::Prefs::GetInt(PrefsKey::Keys::PlayerLevel, PrefsKey::Defaults::PlayerLevel);
    // Reaching the required level is enough: with RequireLevel 5, level 4 gets the notice and
    // level 5 the purchase panel.
    ShowPanel(level < currentData->RequireLevel ? kRequireLevelPanel : kBuyDinoPanel);
}

// Returns null for an unknown name as well as for a panel that is not assigned; HidePanel then
// does no more than play its cue.
engine::SceneObject* UIBreed::PanelOf(std::string_view name) const {
    if (name == kBuyDinoPanel) return BuyDinoPanel.Get();
    if (name == kRequireLevelPanel) return RequireLevelPanel.Get();
    if (name == kPartnerPanel) return PartnerPanel.Get();
    return nullptr;
}

void UIBreed::ShowPanel(const std::string& name) {
    PlayCue(AudioManager::Cues::PanelShow);
    if (name == kBuyDinoPanel) {
        // The price is written on each opening because currentData may be a different child from
        // last time.
        PartOf<engine::Text>(*BuyDinoPanel, kPriceText).SetText(std::to_string(currentData->BreedPrice));
        BuyDinoPanel->SetActive(true);
    } else if (name == kRequireLevelPanel) {
        // The level is stored before the panel is shown, since SetShowString does not redraw the
        // text; the number appears when the notice is localised.
        PartOf<ReachLevelCallback>(*RequireLevelPanel, kLevelNotice)
            .SetShowString(std::to_string(currentData->RequireLevel));
        RequireLevelPanel->SetActive(true);
    } else if (name == kPartnerPanel) {
        PartnerPanel->SetActive(true);
    }
}

void UIBreed::HidePanel(const std::string& name) {
    PlayCue(AudioManager::Cues::PanelHide);
    if (PanelOf(name)) engine::Require(PanelOf(name), name.c_str()).SetActive(false);
}

void UIBreed::BuyDinosaur() {
    PlayCue(AudioManager::Cues::ClickButton);
    // A child without a name cannot be bought; OnNameInput stores the name on this same record
    // while the panel is open.
    if (!currentData || currentData->ChildName().empty()) return;
    ChildData& child = *currentData;
    // Coins equal to the price suffice. On a refusal nothing has been changed yet and the purchase
    // panel stays open, so the player can try again.
    if (PrefsKey::GameCoins() < child.BreedPrice) {
        UIHomeSet->ShowPanel("NoCoinPanel");
        return;
    }
    PrefsKey::AddGameCoins(-child.BreedPrice);
    // Must come before InitData at the end, which shows rows for bought children alone.
    child.SetIsBought(true);
    SetUnfoldState();
    HidePanel(kBuyDinoPanel);
    // Ends build mode if it is on, turns off the touch controls and starts the hatching with this
    // record.
    UIHomeSet->SetEggState(currentData);
    // A scene without the fade overlay goes without the fade.
    if (UILoadAnimator::Instance) UILoadAnimator::Instance->FadeInAction(true, kFadeDelay);
    InitData();
}

void UIBreed::SetUnfoldState() {
    PlayCue(AudioManager::Cues::ClickButton);
    if (FoldAnimator) FoldAnimator->SetTrigger(IsFold ? "UnFold" : "Fold");
    // The flag flips even without an animator. From IsFold true the trigger is "UnFold" and the
    // flag becomes false; the next call sends "Fold".
    IsFold = !IsFold;
}

void UIBreed::SetFollowState(const engine::AssetRef<FamilyData>& data) {
    PlayCue(AudioManager::Cues::ClickButton);
    FamilyData& member = engine::Require(data.get(), "UIBreed: the family record");
    // Flips the stored value without asking the toggle for its state, so toggle and record agree
    // only as long as they start out equal, which ShowRow sees to.
    member.SetIsFollow(!member.IsFollow());
}

void UIBreed::ShowSkinPanel(const engine::AssetRef<FamilyData>& data) {
    PlayCue(AudioManager::Cues::ClickButton);
    const FamilyData& member = engine::Require(data.get(), "UIBreed: the family record");
    const std::shared_ptr<engine::Material> skin = member.SkinMaterial();
    // The preview renderers and the skin panel receive the same material object, not two copies.
    PlayerSkin::WearSkin(Renders, skin);
    UISkin& panel = *SkinSet;
    panel.PlayerMate = skin;
    panel.familyData = data;
    // Runs after the panel has its new material and record, so it does not work with those of the
    // member shown before.
    panel.InitImageColor();
    UIHomeSet->ShowPanel("SkinPanel");
}

namespace {
engine::AssetRef<FamilyData> RecordAt(const std::string& path) {
    engine::AssetRef<FamilyData> record = engine::Resources::Load<FamilyData>(path);
    // A mistyped path in the scene's button data fails here with the path in the message.
    if (!record) throw engine::NotFoundError("UIBreed: no family record at resource path '" + path + "'");
    return record;
}
} // namespace

void UIBreed::SetFollowStateOf(const std::string& path) {
    SetFollowState(RecordAt(path));
}

void UIBreed::ShowSkinPanelOf(const std::string& path) {
    ShowSkinPanel(RecordAt(path));
}

void UIBreed::ResetFamilyName() {
    // Searches the scene for the skins; those without a label or without a child's record ignore
    // the call.
    for (PlayerSkin* skin : engine::FindObjectsOfType<PlayerSkin>()) skin->UpdateName();
}

void UIBreed::OnNameInput(const std::string& value) {
    // An empty field leaves the stored name as it was. The value goes to the child that StartBreed
    // picked, so one must have been picked before.
    if (!value.empty()) engine::Require(currentData.get(), "UIBreed.currentData").SetChildName(value);
}

void UIBreed::OnCompleteInput(const std::string& value) {
    OnNameInput(value);
}

void UIBreed::OnNameInput_Partner(const std::string& value) {
    if (!value.empty()) engine::Require(Partner.get(), "UIBreed.Partner").SetPartnerName(value);
}

void UIBreed::OnCompleteInput_Partner(const std::string& value) {
    OnNameInput_Partner(value);
    ResetFamilyName();
}

void UIBreed::NameChild(std::size_t index, const std::string& value, bool complete) {
    // There are handlers for six children; one beyond the length of Childs does nothing, not even
    // refresh the labels.
    if (index >= Childs.size()) return;
    if (!value.empty()) engine::Require(Childs[index].get(), "UIBreed.Childs entry").SetChildName(value);
    if (complete) ResetFamilyName();
}

} // namespace Home
