#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>

// The game scene's UI hub: HUD data, action buttons, panels, the death and
// revival sequence.
//
// Seam: every operation below only records its call (SeamLog) until the HUD
// and the hub are built.
class UIMainScene : public engine::Component {
    ENGINE_TYPE(UIMainScene, engine::Component)
public:
    // The game scene's hub, set when it is created; absent outside the game scene.
    static engine::Ref<UIMainScene> Instance;

    // The HUD's glide switch, flipped by its glide button.
    bool isGliding = false;

    void Awake() override;

    void UpdateData(const std::string& dataName, float currentValue, float maxValue);
    void UpdateScripts(const std::string& valueName);
    void UIAnimation(const std::string& type);
    void SetQuestPoint(bool state);
    void ShowPanel(const std::string& PanelName);
    void SetFoodState(bool state);
    void SetWaterState(bool state);
    void GameOver();
    void ContinueGame();

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<UIMainScene>& t);
};
