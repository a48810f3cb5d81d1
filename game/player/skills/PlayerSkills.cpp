/*
 * Answers what the player has learned and carries out upgrades. CanUpgrade checks a record against
 * its definition and the player's record; Upgrade repeats that check, pays, raises the level, and
 * then saves and refreshes the display. A save step registered at program start stores the same
 * records when a scene is left.
 */
#include "game/player/skills/PlayerSkills.h"

#include "engine/core/Log.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "game/ui/game/UIMainScene.h"

#include <algorithm>

ENGINE_REGISTER(PlayerSkills)

void PlayerSkills::Reflect(engine::TypeBuilder<PlayerSkills>& t) {
    t.Field("playerCreature", &PlayerSkills::playerCreature);
}

engine::Vector3 PlayerSkills::GetLookAt() {
    return Object().Forward();
}

bool PlayerSkills::HasLearned(const std::string& skillName) const {
    return std::any_of(skills.begin(), skills.end(),
                       [&](const Skill& s) { return s.name == skillName && s.level > 0; });
}

bool PlayerSkills::HasLearnedWithLevel(const std::string& skillName, int skillLevel) const {
    // A skillLevel of 0 is met by an unlearned skill too, as long as a record of that name exists.
    return std::any_of(skills.begin(), skills.end(),
                       [&](const Skill& s) { return s.name == skillName && s.level >= skillLevel; });
}

bool PlayerSkills::CanUpgrade(const Skill& skill) const {
    const Player& player = engine::Require(Player::Instance.Get(), "Player.Instance (the player's record)");
    const ScriptableSkill& definition = skill.data();
    // The upgrade requirements are those of level + 1, and meeting them exactly is enough. The
    // predecessor is looked up by name among this container's own records.
    return skill.level < definition.maxLevel && player.CurrentLevel >= skill.upgradeRequiredLevel() &&
           player.skillExperience >= static_cast<float>(skill.upgradeRequiredSkillExperience()) &&
           (!definition.predecessor ||
            HasLearnedWithLevel(definition.predecessor->Name(), definition.predecessorLevel));
}

bool PlayerSkills::Upgrade(int skillIndex) {
    // The index is checked before any element is read, so a bad one is logged and changes nothing.
    if (skillIndex < 0 || skillIndex >= static_cast<int>(skills.size())) {
        engine::Log::Error("PlayerSkills.Upgrade: there is no skill record " + std::to_string(skillIndex));
        return false;
    }
    // Written as a negated comparison so that a NaN health also refuses the upgrade.
    if (!(playerCreature->Health > 0.0f) || !CanUpgrade(skills[skillIndex])) return false;
    Skill& skill = skills[skillIndex];
    // Payment must come before the level is raised, because the price is read from the current
    // level. With a base of 100 and a bonus of 50, going from level 1 to 2 costs 150; after the
    // increment the same call would answer 200.
    engine::Require(Player::Instance.Get(), "Player.Instance (the player's record)")
        .AddSkillExp(-static_cast<float>(skill.upgradeRequiredSkillExperience()));
    ++skill.level;
    if (AudioManager* audio = AudioManager::Instance.Get())
        audio->PlaySound(std::string(AudioManager::Cues::ClickButton));
    // Saved after both the payment and the new level are in place. The sound and the HUD are
    // optional, and the upgrade stands without them.
    PrefsKey::SaveSkills(*this);
    if (UIMainScene* hub = UIMainScene::Instance.Get())
        hub->UpdateScripts(std::string(UIMainScene::Scripts::SkillList));
    return true;
}

namespace {
// The scene-exit save stores the skill records of the player's container (a
// player without one has none to store).
const bool kSkillRecordsSaved = [] {
    // The constant exists to run this registration during static initialisation; its value carries
    // no information.
    PrefsKey::SetExitSaveStep(PrefsKey::ExitSaveStep::SkillRecords, [](Player& player, bool) {
        if (PlayerSkills* skills = player.GetComponent<PlayerSkills>()) PrefsKey::SaveSkills(*skills);
    });
    return true;
}();
} // namespace
