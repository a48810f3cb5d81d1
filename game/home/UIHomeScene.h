#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/HudData.h"

class Creature;

#include <string>
#include <string_view>

namespace Home {

// The home scene's hub. This side of it is the HUD the player's record drives:
// the level text and the health, experience and mana bars.
class UIHomeScene : public engine::Component {
    ENGINE_TYPE(UIHomeScene, engine::Component)
public:
    // Names of UpdateData.
    using Data = HudData;

    // The home scene's hub, set when it is created and cleared when it is
    // disabled; absent outside the home scene.
    static engine::Ref<UIHomeScene> Instance;

    engine::Ref<engine::Image> PlayerHealth;
    engine::Ref<engine::Image> PlayerLevelExp;
    engine::Ref<engine::Image> PlayerMana;
    engine::Ref<engine::Text> TextLevel;
    // The partner the spawner placed in the home, when found.
    engine::Ref<Creature> PartnerCreature;

    void Awake() override;
    void OnDisable() override;

    // "Level" writes currentValue into the level text (a whole number without
    // decimals); "Health", "LevelExp" and "Mana" fill their bars to
    // currentValue / maxValue; any other name changes nothing.
    void UpdateData(const std::string& dataName, float currentValue, float maxValue);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<UIHomeScene>& t);
};

} // namespace Home
