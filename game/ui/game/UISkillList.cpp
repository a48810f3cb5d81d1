/*
 * Builds one button per skill and then refreshes the buttons once a second from the player's
 * skills and skill bar. Start fills in references left unset, creates the slots and starts the
 * timer; each tick runs Refresh and then invokes `refreshed`, so its listeners see updated
 * buttons. Refresh also binds the click handlers again, because a bar entry can come to name
 * another skill.
 */
#include "game/ui/game/UISkillList.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "game/player/Player.h"

ENGINE_REGISTER(UISkillList)

namespace {
constexpr float kRefreshPeriod = 1.0f;
} // namespace

void UISkillList::Reflect(engine::TypeBuilder<UISkillList>& t) {
    t.Field("panel", &UISkillList::panel);
    t.Field("slotTemplate", &UISkillList::slotTemplate);
    t.Field("skillListTrans", &UISkillList::skillListTrans);
    t.Field("player", &UISkillList::player);
    t.Field("skillbar", &UISkillList::skillbar);
    t.Field("skills", &UISkillList::skills);
    t.Method("UpdateDate", &UISkillList::UpdateDate);
}

void UISkillList::Start() {
    if (!player) player = Player::player;
    panel->SetActive(player.Get() != nullptr);
    if (!player) return;
    if (!skills) skills = player->GetComponent<PlayerSkills>();
    if (!skillbar) skillbar = player->GetComponent<Skillbar>();
    if (!skills) return; // a player without a skill container has no buttons
    const std::vector<Skill>& records = skills->skills;
    if (records.size() > skillListTrans.size())
        engine::Log::Error("UISkillList: " + std::to_string(records.size()) + " skills but places for " +
                           std::to_string(skillListTrans.size()) + " buttons; the rest get none");
    // The shorter list sets the limit: 6 skills with 4 places give 4 buttons.
    for (std::size_t i = 0; i < records.size() && i < skillListTrans.size(); ++i) {
        engine::SceneObject* copy = engine::Instantiate(*slotTemplate, skillListTrans[i].Get());
        UISkillbarSlot& slot = engine::Require(copy->GetComponent<UISkillbarSlot>(), "UISkillbarSlot");
        slot.skillIndex = static_cast<int>(i);
        slot.image->SetColor(engine::Color::White());
        slot.image->SetSprite(records[i].image());
        skillBarSlots.emplace_back(&slot);
    }
    // The first tick comes a full period after Start, so until then a button has only its index,
    // colour and sprite set here.
    InvokeRepeating("UpdateDate", kRefreshPeriod, kRefreshPeriod);
}

void UISkillList::UpdateDate() {
    Refresh();
    refreshed.Invoke();
}

void UISkillList::Refresh() {
    PlayerSkills* container = skills.Get();
    const Skillbar* bar = skillbar.Get();
    // Without a skill bar the buttons made in Start are left as they are, though UpdateDate still
    // invokes `refreshed`.
    if (!player || !container || !bar) return;
    const engine::Ref<PlayerSkills> owner(container);
    for (std::size_t j = 0;
         j < container->skills.size() && j < skillBarSlots.size() && j < Skillbar::kEntries; ++j) {
        // Button j follows bar entry j, not skill j: if entry 0 names the skill at index 3, button
        // 0 shows, upgrades and casts skill 3.
        const int index = container->GetSkillIndexByName(bar->slots[j].reference);
        if (index < 0) continue; // the entry names no skill: the button stays as it is
        UISkillbarSlot& slot = *skillBarSlots[j];
        const Skill& skill = container->skills[index];
        slot.unlernedOverlay->SetActive(skill.level <= 0);
        slot.amountOverlay->SetActive(skill.level > 0);

        const bool upgradable = skill.level < skill.maxLevel() && container->CanUpgrade(skill);
        slot.upgradeButton->Object().SetActive(upgradable);
        const engine::Ref<engine::SceneObject> upgradeObject(&slot.upgradeButton->Object());
        // `bound` is a copy, so its level does not move with the upgrade. Bound at level 2 of 3,
        // it still reads 2 once the skill reaches 3, and the next refresh hides the button.
        Extensions::SetListener(slot.upgradeButton->onClick, [owner, upgradeObject, index, bound = skill] {
            if (!owner->Upgrade(index)) return;
            // The button stays only while the record as it was bound could still go up.
            if (!(bound.level < bound.maxLevel() && owner->CanUpgrade(bound)))
                upgradeObject->SetActive(false);
        });

        // Casting, tooltip, cooldown and level text are set only for a learned skill; at level 0
        // those parts keep their earlier state.
        if (skill.level > 0) {
            slot.button->SetInteractable(skill.CanCast(*player));
            Extensions::SetListener(slot.button->onClick, [owner, index] { owner->StartCast(index); });
            slot.tooltip->SetEnabled(true);
            slot.tooltip->text = skill.ToolTip(false);
            slot.ShowCooldown(skill, true);
            slot.amountText->SetText(engine::FormatInt(skill.level));
        }
    }
}
