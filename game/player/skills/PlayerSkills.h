#pragma once

#include "game/creature/core/Creature.h"
#include "game/player/skills/Skills.h"

#include <map>
#include <string>

// The player's skill container: it learns and upgrades skills for the
// player's skill experience. Learning a skill is its upgrade from level 0 to 1.
class PlayerSkills : public Skills {
    ENGINE_TYPE(PlayerSkills, Skills)
public:
    engine::Ref<Creature> playerCreature;

    // A stored skill record that the last load could not use (malformed, or
    // naming no skill of the list), by the index it is stored under, with the
    // level the skill of that index had after the load. Saves write the record
    // back while that skill keeps that level, so a content or storage fault
    // does not cost the player what the record holds.
    struct KeptRecord {
        std::string record;
        int startUpLevel = 0;
    };
    std::map<int, KeptRecord> keptRecords;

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
