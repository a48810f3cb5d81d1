#pragma once

#include "engine/scene/Component.h"

// The damage and range a skill's projectile or explosion carries to the
// creatures it hits (Creature::OnParticleHit). The skill that spawns the
// projectile sets both; the skill effects read them.
class SkillDamage : public engine::Component {
    ENGINE_TYPE(SkillDamage, engine::Component)
public:
    int damage = 1;
    float range = 1.0f;

    static void Reflect(engine::TypeBuilder<SkillDamage>& t);
};
