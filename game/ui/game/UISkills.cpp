/*
 * Fills the skill book from the player's PlayerSkills: slot i stands for record i, and its buttons
 * act on that index. Update redraws the slots from the records each frame, so a cast or an upgrade
 * needs no slot refresh of its own. The skill experience text is apart from this: it is written
 * when the panel is enabled and after a click on an upgrade button.
 */
#include "game/ui/game/UISkills.h"

#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "game/player/Player.h"
#include "game/player/skills/BonusSkills.h"
#include "game/player/skills/PlayerSkills.h"
#include "game/ui/game/UISkillSlot.h"
#include "game/ui/game/UIUtils.h"
#include "platform/localisation/LocalizationManager.h"

#include <string>

ENGINE_REGISTER(UISkills)

using platform::localisation::LocalizationManager;

void UISkills::Reflect(engine::TypeBuilder<UISkills>& t) {
    t.Field("slotTemplate", &UISkills::slotTemplate);
    t.Field("content", &UISkills::content);
    t.Field("skillExperienceText", &UISkills::skillExperienceText);
}

void UISkills::ShowSkillExperience() {
    const Player* player = Player::Instance.Get();
    if (!player) return; // nobody to read: the text stays as it was
    skillExperienceText->SetText(engine::FormatFloat(player->skillExperience));
}

void UISkills::OnEnable() {
    ShowSkillExperience();
}

void UISkills::Update() {
    engine::SceneObject* playerObject = Player::player.Get();
    if (!playerObject) return;
    PlayerSkills& skills =
        engine::Require(playerObject->GetComponent<PlayerSkills>(), "PlayerSkills on the player's object");
    const engine::Ref<PlayerSkills> owner(&skills);
    const int count = static_cast<int>(skills.skills.size());
    // Must precede the loop, which takes child i for record i. Surplus children live on until the
    // end of the frame, but the loop stops at the count and does not reach them.
    UIUtils::BalanceCopies(*slotTemplate, count, *content);
    for (int i = 0; i < count; ++i) {
        UISkillSlot& slot = engine::Require(content->GetChild(i)->GetComponent<UISkillSlot>(), "UISkillSlot");
        const Skill& skill = skills.skills[i];
        // Whether a skill is passive is told by the class of its data, not by a flag in the
        // record.
        const bool passive = dynamic_cast<const PassiveSkill*>(&skill.data()) != nullptr;
        slot.dragAndDropable->Object().SetName(std::to_string(i));

        slot.button->SetInteractable(!passive && skill.level >= 1 && skill.CanCast(*playerObject));
        Extensions::SetListener(slot.button->onClick, [owner, i] { owner->StartCast(i); });
        slot.dragAndDropable->dragable = skill.level > 0 && !passive;
        if (skill.level > 0) slot.image->SetColor(engine::Color::White());
        slot.image->SetSprite(skill.image());
        // A record named "Bite" at level 2 looks up the term "Skill_Skills_Bite" and gets " Lvl 2"
        // after the translation.
        slot.nameText->SetText(LocalizationManager::GetTranslation("Skill_Skills_" + skill.name) + " Lvl " +
                               engine::FormatInt(skill.level));
        slot.descriptionText->SetText(skill.ToolTip(false));

        // A skill at its maximum level hides the button without CanUpgrade being asked.
        const bool upgradable = skill.level < skill.maxLevel() && skills.CanUpgrade(skill);
        slot.upgradeButton->Object().SetActive(upgradable);
        // The label is written even while the button is hidden; a button without a text is left
        // alone.
        if (engine::Text* label = slot.upgradeButton->Object().GetComponentInChildren<engine::Text>(true))
            label->SetText(
                LocalizationManager::GetTranslation(skill.level == 0 ? "Skill_Learn" : "Skill_Upgrade"));
        // Upgrade goes first, so that the text is written from the experience as it stands after
        // the call.
        Extensions::SetListener(slot.upgradeButton->onClick, [this, owner, i] {
            owner->Upgrade(i);
            ShowSkillExperience();
        });

        slot.unlockedOverlay->SetActive(skill.level < 1);
        UISkillSlot::ShowCooldown(skill, skill.level >= 1, *slot.cooldownOverlay, *slot.cooldownText,
                                  *slot.cooldownCircle);
    }
}
