#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/player/skills/SkillDamage.h"

#include <vector>

class Creature;

// A delayed explosion: DelayTime seconds after it starts it damages every
// creature within its damage's range on the layer "Default" once, however
// many of the creature's colliders it covers (never a follower or the
// player's creature).
class EnergyExplo : public engine::Component {
    ENGINE_TYPE(EnergyExplo, engine::Component)
public:
    engine::Ref<SkillDamage> Damage;
    float DelayTime = 0.0f;
    std::vector<engine::Ref<Creature>> HitCreatures;

    void Start() override;
    void AttackEnemy();

    static void Reflect(engine::TypeBuilder<EnergyExplo>& t);
};
