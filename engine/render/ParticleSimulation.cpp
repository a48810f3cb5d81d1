/*
 * Steps the registered particle systems at frame end and hands out their random seeds. Remove
 * blanks a slot instead of erasing it, because a step can run collision handlers that disable
 * systems; OnFrameEnd erases the blanks after its loop.
 */
#include "engine/render/ParticleSimulation.h"

#include "engine/World.h"
#include "engine/core/RunValues.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace engine {

ENGINE_RUN_VALUES(ParticleSimulation::ResetSeeds)

namespace {
std::uint64_t seedCounter = 0;
}

std::uint64_t ParticleSimulation::NextSeed() {
    // The factor is odd, so no seed is 0, the mark of an unseeded system, until the counter wraps.
    return 0x9E3779B97F4A7C15ull * ++seedCounter;
}

void ParticleSimulation::ResetSeeds() {
    seedCounter = 0;
}

void ParticleSimulation::OnFrameEnd() {
    const float dt = Time::DeltaTime();
    // The count is fixed and slots are read by index: a system added meanwhile may reallocate the
    // vector, and waits for the next frame.
    const std::size_t count = systems_.size();
    for (std::size_t i = 0; i < count; ++i) {
        ParticleSystem* s = systems_[i];
        if (!s) continue;
        World::Guard(s, "particle simulation", [&] { s->Simulate(dt); });
    }
    if (dirty_) {
        std::erase(systems_, nullptr);
        dirty_ = false;
    }
}

void ParticleSimulation::Add(ParticleSystem& system) {
    if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void ParticleSimulation::Remove(ParticleSystem& system) {
    auto it = std::find(systems_.begin(), systems_.end(), &system);
    if (it == systems_.end()) return;
    *it = nullptr;
    dirty_ = true;
}

} // namespace engine
