#pragma once

#include "game/creature/core/Creature.h"
#include "game/player/skills/Skills.h"

// The player's skill container: it learns and upgrades skills for the
// player's skill experience. Learning a skill is its upgrade from level 0 to 1.
class PlayerSkills : public Skills {
    ENGINE_TYPE(PlayerSkills, Skills)
public:
    engine::Ref<Creature> playerCreature;

    // The forward direction of its object.
    engine::Vector3 GetLookAt() override;

    bool HasLearned(const std::string& skillName) const;
    bool HasLearnedWithLevel(const std::string& skillName, int skillLevel) const;
    // Below the maximum, the player's level and skill experience meet the
    // next level's requirements, and the predecessor (if any) has its level.
    bool CanUpgrade(const Skill& skill) const;
    // While the player's creature lives and CanUpgrade holds: pays the skill
    // experience, raises the level, plays "ClickButton", saves the records and
    // refreshes the HUD skill buttons. Answers whether it upgraded.
    bool Upgrade(int skillIndex);

    static void Reflect(engine::TypeBuilder<PlayerSkills>& t);
};
