// One spawn of a wild creature: its placement rays, the creature from its
// species' pool and its reset (SetDinoState), from a warm pool (an instance
// waits) and from a cold one (the instance is made from the template).
#include "bench/ErrorWatch.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "game/creature/core/Creature.h"
#include "game/creature/core/Manager.h"
#include "game/player/Player.h"
#include "game/services/spawn/SpawnManager.h"
#include "platform/pool/Pool.h"

#include <benchmark/benchmark.h>

namespace {

// Flat ground, the main camera with the scene's Manager, the pool, the player on
// the small biped's body and a spawner whose one species is that biped.
SpawnManager& BuildWorld(engine::World& world) {
    engine::SceneObject* ground = engine::SceneObject::Create("Ground");
    ground->SetLayer(engine::Layers::NameToLayer("WalkLayer"));
    ground->SetPosition({1000, -1, 1000});
    ground->AddComponent<engine::BoxCollider>()->SetSize({2400, 2, 2400});
    engine::SceneObject* eye = engine::SceneObject::Create("Main Camera");
    eye->SetTag(engine::Camera::kMainCameraTag);
    eye->AddComponent<engine::Camera>();
    eye->AddComponent<Manager>();
    auto* pool = engine::SceneObject::Create("EffectPool")->AddComponent<platform::pool::Pool>();
    pool->poolName = SpawnManager::kEffectPool;
    engine::SceneObject* player = engine::Instantiate(*engine::Resources::Load<engine::Template>("Dinos/Troo"),
                                                      engine::Vector3(600, 0.1f, 600), engine::Quaternion::Identity());
    player->GetComponent<Creature>()->IsPlayer = true;
    player->AddComponent<Player>();
    auto* spawner = engine::SceneObject::Create("Spawner")->AddComponent<SpawnManager>();
    DinosState row;
    row.DinoName = "Troo";
    row.rndSkin = false;
    row.rndSetting = true;
    spawner->Dinos = {row};
    world.Step();
    spawner->CancelInvoke();
    spawner->CreatePool(spawner->Dinos[0]);
    return *spawner;
}

void BM_SpawnFromWarmPool(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::World world;
    SpawnManager& spawner = BuildWorld(world);
    spawner.DespawnCall(spawner.SpawnDino(spawner.Dinos[0])); // one instance waits
    const primeval::bench::ErrorWatch errors;
    for (auto _ : state) {
        engine::SceneObject* creature = spawner.SpawnDino(spawner.Dinos[0]);
        state.PauseTiming();
        spawner.DespawnCall(creature);
        state.ResumeTiming();
    }
    errors.Check(state);
}
BENCHMARK(BM_SpawnFromWarmPool)->Unit(benchmark::kMicrosecond);

void BM_SpawnFromColdPool(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::World world;
    SpawnManager& spawner = BuildWorld(world);
    const primeval::bench::ErrorWatch errors;
    for (auto _ : state) benchmark::DoNotOptimize(spawner.SpawnDino(spawner.Dinos[0])); // each a new instance
    errors.Check(state);
}
BENCHMARK(BM_SpawnFromColdPool)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
BENCHMARK_MAIN();
