#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/game/UIDragAndDropable.h"
#include "game/ui/game/UIShowToolTip.h"

#include <memory>

namespace engine {
class Sprite;
}
class Skill;

// A slot of the hot bar or one of the HUD's skill buttons: the icon and
// button of a skill or an item, its tooltip, its cooldown, an amount (an
// item's count, or a skill's level on the HUD), the overlay shown while a
// skill is not learned and its upgrade button.
class UISkillbarSlot : public engine::Component {
    ENGINE_TYPE(UISkillbarSlot, engine::Component)
public:
    engine::Ref<UIShowToolTip> tooltip;
    int skillIndex = 0;
    engine::Ref<UIDragAndDropable> dragAndDropable;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> cooldownOverlay;
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<engine::Image> cooldownCircle;
    engine::Ref<engine::SceneObject> amountOverlay;
    engine::Ref<engine::Text> amountText;
    engine::Ref<engine::SceneObject> unlernedOverlay;
    engine::Ref<engine::Button> upgradeButton;

    // A shown entry: the icon on a white image, the tooltip's text, dragging allowed.
    void ShowEntry(const std::shared_ptr<engine::Sprite>& icon, const std::string& tip);
    // An empty entry: a clear image without a sprite, no tooltip, no dragging,
    // no click, no amount and no cooldown.
    void ShowEmpty();
    // The amount overlay for an amount above 1, with the amount.
    void ShowAmount(int amount);
    void ShowCooldown(const Skill& skill, bool show);

    static void Reflect(engine::TypeBuilder<UISkillbarSlot>& t);
};
