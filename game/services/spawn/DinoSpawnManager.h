#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Rigidbody;
} // namespace engine
class SpawnManager;

// A trigger volume of the open world that brings one wild species into play:
// the first time the player's creature enters it, the species gets its pool
// and is filled to its minimum. Every "Player" entry deactivates the volume,
// so it fires once per scene load.
class DinoSpawnManager : public engine::Component {
    ENGINE_TYPE(DinoSpawnManager, engine::Component)
public:
    // The scene's spawner (SpawnManager::Instance when unset).
    engine::Ref<SpawnManager> Manager;
    int SpawnIndex = 0;
    engine::Ref<engine::Collider> Col;
    engine::Ref<engine::Rigidbody> Rig;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<DinoSpawnManager>& t);
};
