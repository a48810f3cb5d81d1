/*
 * Runs the creature encyclopedia: which species can be chosen, the card of the chosen one, and the
 * way out of it. RefreshButtons sets the buttons from the saved kill counts; SelectDino fills the
 * card, puts the model under DinoPos and turns the fog off. Back may start an advertisement, and
 * the card then stays open until a callback reaches DelayHide, which hides the card and removes
 * the model.
 */
#include "game/ui/game/encyclopedia/UIMapping.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/SceneNames.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/ads/MobileAdsManager.h"
#include "game/services/audio/AudioManager.h"
#include "game/ui/game/encyclopedia/DinoInfo.h"
#include "platform/ads/VideoAds.h"
#include "platform/localisation/LocalizationManager.h"

ENGINE_REGISTER(UIMapping)

using platform::localisation::LocalizationManager;

void UIMapping::Reflect(engine::TypeBuilder<UIMapping>& t) {
    t.Field("InfoPanel", &UIMapping::InfoPanel);
    t.Field("NameText", &UIMapping::NameText);
    t.Field("TypeText", &UIMapping::TypeText);
    t.Field("DamageText", &UIMapping::DamageText);
    t.Field("ArmorText", &UIMapping::ArmorText);
    t.Field("LengthText", &UIMapping::LengthText);
    t.Field("DesText", &UIMapping::DesText);
    t.Field("DinoPos", &UIMapping::DinoPos);
    t.Field("DinoButtons", &UIMapping::DinoButtons);
    t.Field("DisableColor", &UIMapping::DisableColor);
    t.Field("Risk", &UIMapping::Risk);
    t.Method("SelectDino", &UIMapping::SelectDino);
    t.Method("Back", &UIMapping::Back);
    t.Method("DelayHide", &UIMapping::DelayHide);
}

// Kills may have been saved since the panel was last open, so the buttons are read again at each
// enabling.
void UIMapping::OnEnable() {
    RefreshButtons();
}

// The key is the GameKill prefix followed by the creature's name; a species without a saved count
// reads as 0 and stays locked.
bool UIMapping::IsUnlocked(const std::string& creatureName) {
    return engine::Prefs::GetInt(std::string(PrefsKey::Keys::GameKill) + creatureName, 0) != 0;
}

void UIMapping::RefreshButtons() {
    for (const auto& ref : DinoButtons) {
        engine::Button& button = *ref;
        // The object's name is part of the saved key, so renaming a button's object cuts it off
        // from its kill count.
        const bool unlocked = IsUnlocked(button.Object().Name());
        button.SetInteractable(unlocked);
        // A button that lacks one of these children, or an Image on it, just goes without that
        // tint.
        for (const char* path : {"Mask/Back", "Mask/Icon"})
            if (engine::SceneObject* child = button.Object().Find(path))
                if (auto* image = child->GetComponent<engine::Image>())
                    image->SetColor(unlocked ? engine::Color::White() : DisableColor);
    }
}

// One name finds both the species info and the display model. The sound plays before either is
// looked for, so it is heard even when no card opens.
void UIMapping::SelectDino(std::string nameTemp) {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelShow));
    const std::string infoPath = std::string(DinoInfo::kFolder) + nameTemp;
    std::shared_ptr<DinoInfo> info =
        engine::Resources::Exists(infoPath) ? engine::Resources::Load<DinoInfo>(infoPath) : nullptr;
    // Ends before the panel, the model or the fog is touched, so a card that is already open stays
    // as it was.
    if (!info) {
        engine::Log::Error("UIMapping: no species info at '" + infoPath + "'; no card is shown");
        return;
    }
    NameText->SetText(LocalizationManager::GetTranslation(info->dinoNameTerm));
    // Only the exact text "Herbivore" gives the herbivore term; every other diet shows as
    // carnivore.
    TypeText->SetText(LocalizationManager::GetTranslation(info->diet == "Herbivore" ? kHerbivoreTerm : kCarnivoreTerm));
    DamageText->SetText(std::to_string(info->damageMult));
    ArmorText->SetText(std::to_string(info->armorMult));
    LengthText->SetText(engine::FormatFloat(info->bodyLength));
    DesText->SetText(LocalizationManager::GetTranslation(info->dinoDescriptionTerm));
    // With a riskFactor of 2 and five marks, marks 0 and 1 show and the rest hide. The signed
    // comparison makes a negative factor hide them all, and a factor above the number of marks
    // shows them all.
    for (std::size_t i = 0; i < Risk.size(); ++i) Risk[i]->SetActive(static_cast<int>(i) < info->riskFactor);

    InfoPanel->SetActive(true);
    // Has to come before the new model is made, as it empties the whole holder.
    RemoveModel();
    const std::string modelPath = kModelFolder + nameTemp;
    std::shared_ptr<engine::Template> model =
        engine::Resources::Exists(modelPath) ? engine::Resources::Load<engine::Template>(modelPath) : nullptr;
    if (model) {
        engine::SceneObject* shown = engine::Instantiate(*model, DinoPos.Get());
        // The model sits at the holder's origin, and its size and turn come from the species info
        // instead of the template.
        shown->SetLocalPosition(engine::Vector3::Zero());
        shown->SetLocalScale(info->BodyScale);
        shown->SetLocalRotation(engine::Quaternion::Euler(info->BodyRotate));
    } else {
        engine::Log::Error("UIMapping: no display model at '" + modelPath + "'; the card shows none");
    }
    // Done even when no model was found, since the card is open either way; DelayHide is the
    // counterpart.
    engine::RenderSettings::SetFog(false);
}

void UIMapping::RemoveModel() {
    engine::SceneObject& holder = *DinoPos;
    // Destroyed at once and not at the end of the frame, so the old model is gone before
    // SelectDino adds the next. Counting down keeps the remaining indices valid as the list
    // shrinks.
    for (int i = holder.ChildCount() - 1; i >= 0; --i) engine::DestroyImmediate(holder.GetChild(i));
}

void UIMapping::Back() {
    AudioManager::Instance->PlaySound(std::string(AudioManager::Cues::PanelHide));
    MobileAdsManager* ads = MobileAdsManager::Instance.Get();
    if (!PrefsKey::CanShowAds() || !ads) {
        DelayHide();
        return;
    }
    // The draw only decides which kind is tried first. If it favours the interstitial but none is
    // ready, the video is tried; if it favours the video but none is ready, the interstitial still
    // gets its turn. With neither ready the card closes at once.
    const bool interstitialFirst = engine::Random::Range(0, 2) == 0;
    if (interstitialFirst && ads->IsInterstitialReady()) ShowInterstitial();
    else if (ads->IsVideoReady()) ShowVideo();
    else if (ads->IsInterstitialReady()) ShowInterstitial();
    else DelayHide();
}

// The card is not closed here: this object is passed as the listener, and the complete or failure
// callback closes it. The advertisement is counted before it starts, so one that fails counts too.
void UIMapping::ShowVideo() {
    PrefsKey::AddAdsNumber();
    platform::ads::VideoAds::Show(std::string(MobileAdsManager::kVideoPlacement), this);
}

void UIMapping::ShowInterstitial() {
    MobileAdsManager& ads = *MobileAdsManager::Instance;
    PrefsKey::AddAdsNumber();
    // Subscribed before the interstitial is shown, so that its closing cannot be missed. The
    // handler removes itself when it runs; if it stayed, later interstitials would call DelayHide
    // again and each visit would add one more handler.
    ads.InterstitialClosed.Subscribe(*this, [this] {
        if (MobileAdsManager* manager = MobileAdsManager::Instance.Get()) manager->InterstitialClosed.Unsubscribe(*this);
        DelayHide();
    });
    ads.ShowInterstitial();
}

// Closes the card immediately, despite the name.
void UIMapping::DelayHide() {
    InfoPanel->SetActive(false);
    RemoveModel();
    // SelectDino turns the fog off in whatever scene is active, but it is turned on again only in
    // the game scene.
    if (engine::SceneManager::GetActiveScene().Name() == SceneNames::GameScene) engine::RenderSettings::SetFog(true);
}

// A failed video still closes the card, so the player is not left waiting on it, and a reload is
// requested for the next time.
void UIMapping::OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError,
                                      const std::string& message) {
    engine::Log::Error("UIMapping: the video '" + placementId + "' failed: " + message);
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->ReloadVideoAds(placementId);
    DelayHide();
}

void UIMapping::OnVideoAdsShowStart(const std::string& placementId) {
    engine::Log::Info("UIMapping: the video '" + placementId + "' started");
}

void UIMapping::OnVideoAdsShowClick(const std::string& placementId) {
    engine::Log::Info("UIMapping: the video '" + placementId + "' was clicked");
}

// The completion state is ignored: however the video ended, the card closes and a reload is
// requested.
void UIMapping::OnVideoAdsShowComplete(const std::string& placementId, platform::ads::VideoAdsShowCompletionState) {
    if (MobileAdsManager* ads = MobileAdsManager::Instance.Get()) ads->ReloadVideoAds(placementId);
    DelayHide();
}
