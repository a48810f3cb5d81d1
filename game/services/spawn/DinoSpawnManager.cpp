/*
 * Passes the player's entry into a trigger volume on to the spawner, which creates the species'
 * pool and starts its first spawn sequences.
 */
#include "game/services/spawn/DinoSpawnManager.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "game/services/spawn/SpawnManager.h"

#include <string>

ENGINE_REGISTER(DinoSpawnManager)

void DinoSpawnManager::Reflect(engine::TypeBuilder<DinoSpawnManager>& t) {
    t.Field("Manager", &DinoSpawnManager::Manager);
    t.Field("SpawnIndex", &DinoSpawnManager::SpawnIndex);
    t.Field("Col", &DinoSpawnManager::Col);
    t.Field("Rig", &DinoSpawnManager::Rig);
}

void DinoSpawnManager::OnTriggerEnter(engine::Collider& other) {
    if (other.Object().Layer() != engine::Layers::NameToLayer(SpawnManager::kPlayerLayer)) return;
    // Deactivated before the checks below, so a bad index or an existing pool also uses the volume
    // up.
    Object().SetActive(false);
    SpawnManager& spawner = Manager ? *Manager : *SpawnManager::Instance;
    if (SpawnIndex < 0 || SpawnIndex >= static_cast<int>(spawner.Dinos.size())) {
        engine::Log::Error("DinoSpawnManager '" + Object().Name() + "': no species at index " +
                           std::to_string(SpawnIndex));
        return;
    }
    DinosState& dino = spawner.Dinos[SpawnIndex];
    // A pool already created, for example by a quest spawn, means the species is in play, and
    // RespawnRange tops it up from then on.
    if (dino.IsPoolCreated) return;
    spawner.CreatePool(dino);
    spawner.RespawnEnter(SpawnIndex);
}
