#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/creature/core/Creature.h"
#include "game/home/Child.h"

#include <array>
#include <string>
#include <vector>

// The player's character record, beside the player's Creature in the game and
// home scenes: level (1 to 50), experience within the level, the skill
// experience pool, mana (at most 100), the bonuses of the worn equipment and
// the movement speed. Every other part reaches it through Player::Instance and
// its object through Player::player.
//
// Player.cpp holds the record, its creation and the read-only values;
// PlayerProgress.cpp the progression (equipment bonuses, experience, level-ups,
// mana, healing, recovery).
class Player : public engine::Component {
    ENGINE_TYPE(Player, engine::Component)
public:
    static constexpr int kLevels = 50;

    // The object of the current record, and the record; set at its creation.
    static engine::Ref<engine::SceneObject> player;
    static engine::Ref<Player> Instance;

    std::string className;
    engine::Ref<Creature> PlayerCreature;
    // Mirror of the creature's health.
    float Health = 100.0f;
    float MoveSpeed = 20.0f;
    int recoveryPerTick = 1;
    float ShieldSize = 0.0f;
    engine::Vector3 ShieldPos;
    // Distance ahead of the player at which a kill's drop is placed.
    float SpawnForwardLength = 10.0f;
    std::vector<engine::Ref<Child>> ChildList;
    // Sums of the worn items' bonuses.
    int DamageBouns = 0;
    int DefenseBonus = 0;
    int HealthBonus = 0;
    int CooldownBonus = 0;
    int SpeedBonus = 0;
    bool isFirstInit = true;
    int MaxLevel = kLevels;
    int CurrentLevel = 1;
    float CurrentExp = 0.0f;
    // Experience needed to leave level L, at index L - 1.
    std::array<int, kLevels> PlayerLevelExp = LevelExpTable();
    float CurrentMana = 100.0f;
    float skillExperience = 0.0f;
    // The attack multiplier at level L, at index L - 1.
    std::array<float, kLevels> PlayerLevelDamage = LevelDamageTable();

    // MoveSpeed + SpeedBonus.
    float Speed() const;
    // The attack multiplier of the current level.
    float PlayerAttack() const;

    // Creation: the statics, the link to the creature, and the position stored
    // for this scene ("PlayerPos" in the game scene, "PlayerHomePos" at home).
    void Awake() override;

    // ---- progression (PlayerProgress.cpp)
    void Start() override;
    void RefreshEquip();
    void AddLevelExp(float value);
    void AddLevel();
    void AddSkillExp(float value);
    void AddMana(float value);
    void AddBlood(float usage);
    void Recover();

    // 5, 20, 40, 100, 200, 400, 600, 800, then 100 times the level.
    static constexpr std::array<int, kLevels> LevelExpTable() {
        std::array<int, kLevels> table{5, 20, 40, 100, 200, 400, 600, 800};
        for (int level = 9; level <= kLevels; ++level) table[level - 1] = 100 * level;
        return table;
    }
    // 1.0 + 0.2 x level, each the float nearest to the decimal value.
    static constexpr std::array<float, kLevels> LevelDamageTable() {
        std::array<float, kLevels> table{};
        for (int level = 1; level <= kLevels; ++level)
            table[level - 1] = static_cast<float>((10.0 + 2.0 * level) / 10.0);
        return table;
    }

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<Player>& t);
};
