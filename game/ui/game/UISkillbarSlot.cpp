/*
 * Switches a slot between showing an entry and showing nothing. Each method sets only its own
 * share of the widgets, so a caller that reuses a slot has to set the click listener, the cooldown
 * and the amount beside ShowEntry, or call ShowEmpty, which resets all three.
 */
#include "game/ui/game/UISkillbarSlot.h"

#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/ui/game/UISkillSlot.h"

ENGINE_REGISTER(UISkillbarSlot)

void UISkillbarSlot::Reflect(engine::TypeBuilder<UISkillbarSlot>& t) {
    t.Field("tooltip", &UISkillbarSlot::tooltip);
    t.Field("skillIndex", &UISkillbarSlot::skillIndex);
    t.Field("dragAndDropable", &UISkillbarSlot::dragAndDropable);
    t.Field("image", &UISkillbarSlot::image);
    t.Field("button", &UISkillbarSlot::button);
    t.Field("cooldownOverlay", &UISkillbarSlot::cooldownOverlay);
    t.Field("cooldownText", &UISkillbarSlot::cooldownText);
    t.Field("cooldownCircle", &UISkillbarSlot::cooldownCircle);
    t.Field("amountOverlay", &UISkillbarSlot::amountOverlay);
    t.Field("amountText", &UISkillbarSlot::amountText);
    t.Field("unlernedOverlay", &UISkillbarSlot::unlernedOverlay);
    t.Field("upgradeButton", &UISkillbarSlot::upgradeButton);
}

void UISkillbarSlot::ShowEntry(const std::shared_ptr<engine::Sprite>& icon, const std::string& tip) {
    tooltip->SetEnabled(true);
    tooltip->text = tip;
    dragAndDropable->dragable = true;
    // White undoes the clear colour of ShowEmpty; without it the icon of a refilled slot would
    // stay invisible.
    image->SetColor(engine::Color::White());
    image->SetSprite(icon);
}

void UISkillbarSlot::ShowEmpty() {
    image->SetColor(engine::Color::Clear());
    image->SetSprite(nullptr);
    tooltip->SetEnabled(false);
    dragAndDropable->dragable = false;
    button->onClick.RemoveAllListeners();
    amountOverlay->SetActive(false);
    cooldownOverlay->SetActive(false);
    cooldownCircle->SetFillAmount(0.0f);
}

void UISkillbarSlot::ShowAmount(int amount) {
    amountOverlay->SetActive(amount > 1);
    amountText->SetText(engine::FormatInt(amount));
}

void UISkillbarSlot::ShowCooldown(const Skill& skill, bool show) {
    // The drawing is shared with the skill book, so a change to it there changes these slots too.
    UISkillSlot::ShowCooldown(skill, show, *cooldownOverlay, *cooldownText, *cooldownCircle);
}
