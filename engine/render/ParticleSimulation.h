#pragma once

#include "engine/WorldSystem.h"

#include <cstdint>
#include <vector>

namespace engine {

class ParticleSystem;

// Steps every enabled particle system at the end of each frame (after
// LateUpdate, before renderer visibility), by the scaled frame time.
class ParticleSimulation : public WorldSystem {
public:
    int Order() const override { return 50; }
    void OnFrameEnd() override;

    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

    // The seed of the next particle system's random sequence (the same order of creation gives the same
    // seeds).
    static std::uint64_t NextSeed();
    static void ResetSeeds();

private:
    std::vector<ParticleSystem*> systems_;
    bool dirty_ = false;
};

} // namespace engine
