/*
 * Schedules the end of its object through one routine, Start, which OnEnable calls again on later
 * activations. Isfirst tells the two cases apart.
 */
#include "game/services/feedback/AutoDestroy.h"

#include "engine/scene/Objects.h"
#include "engine/scene/TypeRegistration.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/pool/PoolManager.h"

ENGINE_REGISTER(AutoDestroy)

void AutoDestroy::Reflect(engine::TypeBuilder<AutoDestroy>& t) {
    t.Field("IsDespawn", &AutoDestroy::IsDespawn);
    t.Field("DestroyTime", &AutoDestroy::DestroyTime);
    t.Field("Isfirst", &AutoDestroy::Isfirst);
    t.Field("EffectPool", &AutoDestroy::EffectPool);
}

void AutoDestroy::Start() {
    if (IsDespawn) {
        EffectPool = &platform::pool::PoolManager::Get(SpawnManager::kEffectPool);
        EffectPool->Despawn(&Object(), DestroyTime);
    } else {
        engine::Destroy(&Object(), DestroyTime);
    }
}

// The first activation brings both OnEnable and Start, so without the flag the countdown would be
// scheduled twice.
void AutoDestroy::OnEnable() {
    if (Isfirst) {
        Isfirst = false; // the first time, start does the work
        return;
    }
    Start();
}
