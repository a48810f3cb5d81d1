#pragma once

#include "engine/core/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/ads/VideoAdsListeners.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class Text;
} // namespace engine

// The creature encyclopedia: one button per species (the button's object is
// named by the creature's name), unlocked once the player has killed one of
// that species. An unlocked species shows its card with a display model;
// leaving the card may first show a paced advertisement, and the card closes
// when that advertisement ends.
class UIMapping : public engine::Component, public platform::ads::IVideoAdsShowListener {
    ENGINE_TYPE(UIMapping, engine::Component)
public:
    static constexpr const char* kModelFolder = "DinosUI/";
    static constexpr const char* kHerbivoreTerm = "Mapping_Herbivore";
    static constexpr const char* kCarnivoreTerm = "Mapping_Carnivore";

    engine::Ref<engine::SceneObject> InfoPanel;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> TypeText;
    engine::Ref<engine::Text> DamageText;
    engine::Ref<engine::Text> ArmorText;
    engine::Ref<engine::Text> LengthText;
    engine::Ref<engine::Text> DesText;
    // Holder of the display model: its children are the model shown.
    engine::Ref<engine::SceneObject> DinoPos;
    std::vector<engine::Ref<engine::Button>> DinoButtons;
    engine::Color DisableColor = engine::Color::Grey();
    // Danger marks: the first riskFactor of them show.
    std::vector<engine::Ref<engine::SceneObject>> Risk;

    void OnEnable() override;
    // A species is unlocked once its saved kill count is not 0.
    static bool IsUnlocked(const std::string& creatureName);
    void RefreshButtons();
    void SelectDino(std::string nameTemp);
    void Back();
    void DelayHide();

    void OnVideoAdsShowFailure(const std::string& placementId, platform::ads::VideoAdsShowError error,
                               const std::string& message) override;
    void OnVideoAdsShowStart(const std::string& placementId) override;
    void OnVideoAdsShowClick(const std::string& placementId) override;
    void OnVideoAdsShowComplete(const std::string& placementId,
                                platform::ads::VideoAdsShowCompletionState state) override;

    static void Reflect(engine::TypeBuilder<UIMapping>& t);

private:
    void RemoveModel();
    void ShowInterstitial();
    void ShowVideo();
};
