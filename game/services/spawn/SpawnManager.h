#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <string>

// The scene's spawner and feedback service: pick-up banners, damage numbers,
// drops, pick-up flights and effects, and the wild-creature spawner.
//
// Seam: every operation below only records its call (SeamLog) until the world
// feedback and the spawner are built.
class SpawnManager : public engine::Component {
    ENGINE_TYPE(SpawnManager, engine::Component)
public:
    // The scene's spawner, set when it is created.
    static engine::Ref<SpawnManager> Instance;

    void Awake() override;

    void SpawnUI(const std::string& pickUpName, const std::string& pickUpHeader,
                 const std::string& pickUpDescription, const std::string& pickUpSound,
                 const std::string& icon);
    void SpawnInventoryItems(float health);
    void SpawnPickEffect(const std::string& pickName, const engine::Vector3& pickPos);
    void SpawnBloodDecreased(const engine::Vector3& followPos, float offset, float value);
    void SpawnEffect(const engine::Vector3& pos, const std::string& path);
    // Returns a spawned creature to the spawner (waits for the spawner).
    void DespawnCall(engine::SceneObject* obj);
    // Brings a species' population up to `number` for a quest (waits for the spawner).
    void QuestSpawner(const std::string& Name, int number);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<SpawnManager>& t);
};
