// The engine's frame loop over many objects, each with one component that
// runs every frame and every fixed step.
#include "bench/ErrorWatch.h"
#include "engine/World.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
    ENGINE_TYPE(Spinner, engine::Component)
public:
    float angle = 0;
    void FixedUpdate() override { angle += 1.0f; }
    void Update() override { Object().SetLocalRotation(engine::Quaternion::Euler(0, angle, 0)); }
};
ENGINE_REGISTER(Spinner)

void BM_FrameLoop(benchmark::State& state) {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    engine::World world;
    world.SetFrameTime(0.02); // one fixed step per frame
    for (int i = 0; i < state.range(0); ++i) engine::SceneObject::Create("Spinner")->AddComponent<Spinner>();
    world.Step(); // Start
    const primeval::bench::ErrorWatch errors;
    for (auto _ : state) world.Step();
    errors.Check(state);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["objects"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameLoop)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
