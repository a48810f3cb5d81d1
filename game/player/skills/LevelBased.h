#pragma once

#include "engine/scene/FieldTraits.h"

#include <cstdint>

// A value that grows with a skill's level: base at level 1, plus bonus for
// every level above it, in the value's own arithmetic (level 0 gives
// base - bonus). In content: {"baseValue": 10, "bonusPerLevel": 5}.
struct LevelBasedInt {
    ENGINE_STRUCT(LevelBasedInt)
    int baseValue = 0;
    int bonusPerLevel = 0;
    int Get(int level) const { return baseValue + bonusPerLevel * (level - 1); }
    static void Reflect(engine::TypeBuilder<LevelBasedInt>& t);
};

struct LevelBasedFloat {
    ENGINE_STRUCT(LevelBasedFloat)
    float baseValue = 0.0f;
    float bonusPerLevel = 0.0f;
    float Get(int level) const { return baseValue + bonusPerLevel * static_cast<float>(level - 1); }
    static void Reflect(engine::TypeBuilder<LevelBasedFloat>& t);
};

struct LevelBasedLong {
    ENGINE_STRUCT(LevelBasedLong)
    std::int64_t baseValue = 0;
    std::int64_t bonusPerLevel = 0;
    std::int64_t Get(int level) const {
        return baseValue + bonusPerLevel * static_cast<std::int64_t>(level - 1);
    }
    static void Reflect(engine::TypeBuilder<LevelBasedLong>& t);
};
