#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "game/home/ChildData.h"

// A child creature that follows the player and grows with the player's
// experience; it sits beside the child's Creature. Its level and experience
// are stored through its data at every change.
class Child : public engine::Component {
    ENGINE_TYPE(Child, engine::Component)
public:
    // A call of AddLevelExp makes at most this many level-up passes; what is
    // left stays in the experience.
    static constexpr int kMaxLevelUpPasses = 100;

    engine::AssetRef<Home::ChildData> Data;
    float StartSize = 0.1f;
    float MaxSize = 0.3f;
    float SizePerLevel = 0.01f;
    // Highest level; at most the number of entries of the data's experience table.
    int MaxLevel = 11;
    int CurrentLevel = 1;
    float CurrentExp = 0.0f;

    // Takes the level and experience from the data, then the size of that level.
    void Init();
    // Experience shared from the player's record. Nothing at the highest level;
    // otherwise the experience grows and pays for level-ups while it reaches the
    // current level's requirement (at the highest level a pass takes that
    // level's requirement again without raising the level), then it is stored.
    // A requirement of 0 or less, or a table too short for the level, ends the
    // level-ups (the latter is logged as bad content).
    void AddLevelExp(float value);
    // One level up: the level (stored), the level-up effect at the child, its size.
    void AddLevel();
    // The child's scale for its level, StartSize + SizePerLevel per level above
    // 1 within StartSize..MaxSize; then the creature takes the new size in.
    void SetBodySize();

    static void Reflect(engine::TypeBuilder<Child>& t);
};
