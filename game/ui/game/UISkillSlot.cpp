/*
 * Registers the skill-book slot and draws a skill's cooldown on widgets the caller passes in, so
 * that UISkillbarSlot can share the drawing without being a UISkillSlot.
 */
#include "game/ui/game/UISkillSlot.h"

#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/skills/Skill.h"

ENGINE_REGISTER(UISkillSlot)

void UISkillSlot::Reflect(engine::TypeBuilder<UISkillSlot>& t) {
    t.Field("dragAndDropable", &UISkillSlot::dragAndDropable);
    t.Field("image", &UISkillSlot::image);
    t.Field("button", &UISkillSlot::button);
    t.Field("cooldownOverlay", &UISkillSlot::cooldownOverlay);
    t.Field("cooldownText", &UISkillSlot::cooldownText);
    t.Field("cooldownCircle", &UISkillSlot::cooldownCircle);
    t.Field("nameText", &UISkillSlot::nameText);
    t.Field("descriptionText", &UISkillSlot::descriptionText);
    t.Field("upgradeButton", &UISkillSlot::upgradeButton);
    t.Field("unlockedOverlay", &UISkillSlot::unlockedOverlay);
}

void UISkillSlot::ShowCooldown(const Skill& skill, bool show, engine::SceneObject& overlay,
                               engine::Text& text, engine::Image& circle) {
    // Leaves before the skill is read, so a caller with nothing to show may pass a default-built
    // Skill, as the hot bar does for items.
    if (!show) {
        overlay.SetActive(false);
        circle.SetFillAmount(0.0f);
        return;
    }
    const float remaining = skill.CooldownRemaining();
    overlay.SetActive(remaining > 0.0f);
    text.SetText(engine::FormatFixed(remaining, 0));
    const float cooldown = skill.cooldown();
    // With 3 of 12 seconds left the circle is filled to 0.25. The test keeps a skill without a
    // cooldown from dividing by zero.
    circle.SetFillAmount(cooldown > 0.0f ? remaining / cooldown : 0.0f);
}
