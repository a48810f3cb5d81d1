/*
 * Deals one burst of damage around the object after a delay. Start only schedules AttackEnemy
 * under the name Reflect registers. AttackEnemy gathers the colliders in range, goes from each to
 * the creature on its root object, and uses HitCreatures to remember who was already hit.
 */
#include "game/player/skills/EnergyExplo.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"

#include <algorithm>

ENGINE_REGISTER(EnergyExplo)

void EnergyExplo::Reflect(engine::TypeBuilder<EnergyExplo>& t) {
    t.Field("Damage", &EnergyExplo::Damage);
    t.Field("DelayTime", &EnergyExplo::DelayTime);
    t.Method("AttackEnemy", &EnergyExplo::AttackEnemy);
}

void EnergyExplo::Start() {
    Invoke("AttackEnemy", DelayTime);
}

void EnergyExplo::AttackEnemy() {
    const SkillDamage& damage = engine::Require(Damage.Get(), "the explosion's SkillDamage");
    // The query covers creature trigger colliders as well as the "Default" layer.
    const int layers = engine::Layers::GetMask({"Default", Creature::kTriggerLayer});
    for (const engine::Ref<engine::Collider>& collider :
         engine::Physics::OverlapSphere(Object().Position(), damage.range, layers)) {
        if (!collider) continue;
        Creature* creature = collider->Object().Root()->GetComponent<Creature>();
        if (!creature || creature->IsFollower || creature->IsPlayer) continue;
        // Colliders of one creature share a root, so three of them in the sphere still give one
        // OnParticleHit. The list is not cleared here, so a repeated call would skip the same
        // creatures.
        if (std::find(HitCreatures.begin(), HitCreatures.end(), engine::Ref<Creature>(creature)) !=
            HitCreatures.end())
            continue;
        creature->OnParticleHit(damage);
        HitCreatures.emplace_back(creature);
    }
}
