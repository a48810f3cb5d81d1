#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/game/UIDragAndDropable.h"

class Skill;

// A slot of the skill book: the skill's icon and cast button, its cooldown,
// its name and level, its description, its learn or upgrade button and the
// overlay shown while it is not learned.
class UISkillSlot : public engine::Component {
    ENGINE_TYPE(UISkillSlot, engine::Component)
public:
    engine::Ref<UIDragAndDropable> dragAndDropable;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> cooldownOverlay;
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<engine::Image> cooldownCircle;
    engine::Ref<engine::Text> nameText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::SceneObject> unlockedOverlay;

    // The cooldown of a skill on a slot: the overlay while it runs, the whole
    // seconds left, and the circle filled by the share of the cooldown left (0
    // for a skill without one). With `show` false the overlay is hidden and the
    // circle empty.
    static void ShowCooldown(const Skill& skill, bool show, engine::SceneObject& overlay, engine::Text& text,
                             engine::Image& circle);

    static void Reflect(engine::TypeBuilder<UISkillSlot>& t);
};
