/*
 * Registers the component and exposes its two public fields, damage and range, by name through
 * reflection.
 */
#include "game/player/skills/SkillDamage.h"

#include "engine/scene/TypeRegistration.h"

ENGINE_REGISTER(SkillDamage)

void SkillDamage::Reflect(engine::TypeBuilder<SkillDamage>& t) {
    t.Field("damage", &SkillDamage::damage);
    t.Field("range", &SkillDamage::range);
}
