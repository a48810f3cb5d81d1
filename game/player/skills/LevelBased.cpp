/*
 * Exposes the two inputs of each level-based number to content under the same names for all three
 * value types; a base of 10 with a bonus of 5 reads as 10 at level 1 and 20 at level 3.
 */
#include "game/player/skills/LevelBased.h"

#include "engine/scene/TypeRegistration.h"

void LevelBasedInt::Reflect(engine::TypeBuilder<LevelBasedInt>& t) {
    t.Field("baseValue", &LevelBasedInt::baseValue);
    t.Field("bonusPerLevel", &LevelBasedInt::bonusPerLevel);
}
void LevelBasedFloat::Reflect(engine::TypeBuilder<LevelBasedFloat>& t) {
    t.Field("baseValue", &LevelBasedFloat::baseValue);
    t.Field("bonusPerLevel", &LevelBasedFloat::bonusPerLevel);
}
void LevelBasedLong::Reflect(engine::TypeBuilder<LevelBasedLong>& t) {
    t.Field("baseValue", &LevelBasedLong::baseValue);
    t.Field("bonusPerLevel", &LevelBasedLong::bonusPerLevel);
}
