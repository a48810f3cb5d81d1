#pragma once

#include "engine/render/Sprite.h"

#include <memory>
#include <string>

class BuffSkill;

// An active buff as a value: the name of its buff definition, its level and
// the game-clock second at which it ends. `data()` raises NotFoundError when
// the name names no buff definition of the run.
class Buff {
public:
    std::string name;
    int level = 0;
    float buffTimeEnd = 0.0f;

    Buff() = default;
    // Ends the definition's buff time at that level from now.
    Buff(const BuffSkill& data, int level);

    BuffSkill& data() const;
    const std::shared_ptr<engine::Sprite>& image() const;
    int maxLevel() const;
    float buffTime() const;
    int bonusHealthMax() const;
    int bonusManaMax() const;
    int bonusDamage() const;
    int bonusDefense() const;
    float bonusBlockChance() const;
    float bonusCriticalChance() const;
    float bonusHealthPercentPerSecond() const;
    float bonusManaPercentPerSecond() const;
    float bonusSpeed() const;

    std::string ToolTip() const;
    float BuffTimeRemaining() const;
};
