#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/scene/FieldTraits.h"

#include <cstdint>
#include <vector>

namespace engine {

class TerrainData;

// Rolling hills: octaves of smooth value noise, heights normalised.
struct TerrainHills {
    ENGINE_STRUCT(TerrainHills)
    float amplitude = 0.1f; // the first octave's height
    float frequency = 4.0f; // waves across the map in the first octave
    int octaves = 4;
    float persistence = 0.5f; // each octave's height relative to the last
    static void Reflect(TypeBuilder<TerrainHills>& t);
};

// A round hollow whose floor sits at `floor` (normalised), blending into the
// land over `shore` beyond its radius. Center and lengths in normalised map units.
struct TerrainLake {
    ENGINE_STRUCT(TerrainLake)
    Vector2 center{0.5f, 0.5f};
    float radius = 0.1f;
    float shore = 0.05f;
    float floor = 0.0f;
    static void Reflect(TypeBuilder<TerrainLake>& t);
};

// Fills a detail layer with `density` where the ground is between minHeight and
// maxHeight (normalised), no steeper than maxSteepness degrees, and the layer's
// own noise is below `coverage` (1 everywhere, 0 nowhere).
struct TerrainDetailRule {
    ENGINE_STRUCT(TerrainDetailRule)
    int layer = 0;
    int density = 1;
    float minHeight = 0.0f;
    float maxHeight = 1.0f;
    float maxSteepness = 90.0f;
    float coverage = 1.0f;
    static void Reflect(TypeBuilder<TerrainDetailRule>& t);
};

// A seeded description of a terrain: a base level, hills, lakes and detail
// layers. The same seed gives the same terrain on every device; the generator
// uses its own hashed noise, not the engine's random generator.
struct TerrainGenerator {
    ENGINE_STRUCT(TerrainGenerator)
    std::uint32_t seed = 1;
    float baseHeight = 0.1f;
    TerrainHills hills;
    std::vector<TerrainLake> lakes;
    std::vector<TerrainDetailRule> details;

    // Writes the heights (and the details of the rules) into `data`, whose
    // resolution, size and detail layers are already set.
    void Apply(TerrainData& data) const;
    // Smooth noise in 0..1 at a point, for a seed.
    static float Noise(std::uint32_t seed, float x, float y);

    static void Reflect(TypeBuilder<TerrainGenerator>& t);
};

} // namespace engine
