#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class Creature;

// A vitals read-out: health, water, stamina and food of the player's creature,
// as sliders and "value / maximum" texts, shown while the player exists.
class UIHud : public engine::Component {
    ENGINE_TYPE(UIHud, engine::Component)
public:
    engine::Ref<engine::SceneObject> panel;
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Slider> waterSlider;
    engine::Ref<engine::Slider> fatigueSlider;
    engine::Ref<engine::Slider> foodSlider;
    engine::Ref<engine::Text> healthStatus;
    engine::Ref<engine::Text> waterStatus;
    engine::Ref<engine::Text> fatigueStatus;
    engine::Ref<engine::Text> foodStatus;
    // Found at run time: the first creature of the scene.
    engine::Ref<Creature> PlayerShared;

    void Update() override;

    static void Reflect(engine::TypeBuilder<UIHud>& t);
};
