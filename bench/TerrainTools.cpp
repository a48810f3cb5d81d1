// The terrain tools on a 513 x 513 map: one brush stroke including the
// heightfield collider's rebuild in the next physics step, and the height
// file's save and restore.
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "game/services/terrain/TerrainSave.h"
#include "game/services/terrain/TerrainUtil.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// 513 samples along a side enclose 512 cells, so with the size of 2048 set below neighbouring
// samples lie 4 units apart.
constexpr int kResolution = 513;

// Needs a running World, which also owns the created object, so the returned reference is good
// only while that world lives.
engine::Terrain& PlaceTerrain() {
    auto data = std::make_shared<engine::TerrainData>();
    data->SetHeightmapResolution(kResolution);
    data->SetSize({2048, 600, 2048});
    std::vector<std::vector<float>> heights(kResolution, std::vector<float>(kResolution));
    // The remainder runs from 0 to 499, so heights stay between 0.2 and about 0.35. For x = 100
    // and z = 10 it is 730 % 500 = 230, which gives 0.269.
    for (int z = 0; z < kResolution; ++z)
        for (int x = 0; x < kResolution; ++x) heights[z][x] = 0.2f + 0.0003f * static_cast<float>((x * 7 + z * 3) % 500);
    data->SetHeights(0, 0, heights);
    engine::SceneObject* o = engine::SceneObject::Create("Terrain");
    auto* terrain = o->AddComponent<engine::Terrain>();
    terrain->SetTerrainData(std::move(data));
    o->AddComponent<engine::TerrainCollider>();
    return *terrain;
}

void BM_RiseWithCollider(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::World world;
    engine::Terrain& terrain = PlaceTerrain();
    world.Step();
    for (auto _ : state) {
        // Sample 256 is the middle of 0 to 512. The strokes add up, as each iteration edits the
        // terrain the previous one left.
        TerrainUtil::Rise(terrain, TerrainUtil::Index{256, 256}, 0.01f, 10, true);
        if (state.range(0)) engine::Physics::SyncTransforms(); // the collider takes the edit
    }
}
// Arg 1 includes the collider's update, arg 0 times the brush alone.
BENCHMARK(BM_RiseWithCollider)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_SaveTerrain(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::World world;
    PlaceTerrain();
    // The world has default settings, so its data folder is a temporary one that goes when the
    // world is destroyed.
    auto& saver = *engine::SceneObject::Create("Saver")->AddComponent<TerrainSave>();
    for (auto _ : state) benchmark::DoNotOptimize(saver.saveTerrain());
}
BENCHMARK(BM_SaveTerrain)->Unit(benchmark::kMillisecond);

void BM_RestoreTerrain(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::World world;
    PlaceTerrain();
    auto& saver = *engine::SceneObject::Create("Saver")->AddComponent<TerrainSave>();
    // One save outside the timed loop gives the restore something to read.
    saver.saveTerrain();
    for (auto _ : state) benchmark::DoNotOptimize(saver.reserveTerrain());
}
BENCHMARK(BM_RestoreTerrain)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
