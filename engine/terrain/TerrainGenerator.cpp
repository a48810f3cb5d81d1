/*
 * Fills a TerrainData from a seed and a set of parameters. Apply works sample by sample: base
 * level, then noise octaves, then lakes, and a final clamp to 0..1. Detail rules run afterwards
 * because they query the finished heights and slopes. The noise is a pure function of seed and
 * position, so nothing carries over between calls.
 */
#include "engine/terrain/TerrainGenerator.h"

#include "engine/core/math/Mathf.h"
#include "engine/terrain/TerrainData.h"

#include <cmath>

namespace engine {

void TerrainHills::Reflect(TypeBuilder<TerrainHills>& t) {
    t.Field("amplitude", &TerrainHills::amplitude);
    t.Field("frequency", &TerrainHills::frequency);
    t.Field("octaves", &TerrainHills::octaves);
    t.Field("persistence", &TerrainHills::persistence);
}

void TerrainLake::Reflect(TypeBuilder<TerrainLake>& t) {
    t.Field("center", &TerrainLake::center);
    t.Field("radius", &TerrainLake::radius);
    t.Field("shore", &TerrainLake::shore);
    t.Field("floor", &TerrainLake::floor);
}

void TerrainDetailRule::Reflect(TypeBuilder<TerrainDetailRule>& t) {
    t.Field("layer", &TerrainDetailRule::layer);
    t.Field("density", &TerrainDetailRule::density);
    t.Field("minHeight", &TerrainDetailRule::minHeight);
    t.Field("maxHeight", &TerrainDetailRule::maxHeight);
    t.Field("maxSteepness", &TerrainDetailRule::maxSteepness);
    t.Field("coverage", &TerrainDetailRule::coverage);
}

void TerrainGenerator::Reflect(TypeBuilder<TerrainGenerator>& t) {
    t.Field("seed", &TerrainGenerator::seed);
    t.Field("baseHeight", &TerrainGenerator::baseHeight);
    t.Field("hills", &TerrainGenerator::hills);
    t.Field("lakes", &TerrainGenerator::lakes);
    t.Field("details", &TerrainGenerator::details);
}

namespace {

// A well-mixed hash of a lattice point, in 0..1.
float Lattice(std::uint32_t seed, int x, int y) {
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<std::uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<std::uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Keeps the top 24 bits, which a float holds exactly; their maximum, 16777215, maps to 1.
    return static_cast<float>(h >> 8) * (1.0f / 16777215.0f);
}

float Fade(float t) {
    return t * t * (3.0f - 2.0f * t);
}

} // namespace

float TerrainGenerator::Noise(std::uint32_t seed, float x, float y) {
    // Floor rather than truncation keeps negative positions continuous: -0.25 falls in cell -1 at
    // offset 0.75.
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const float tx = Fade(x - fx);
    const float ty = Fade(y - fy);
    const float a = Mathf::LerpUnclamped(Lattice(seed, ix, iy), Lattice(seed, ix + 1, iy), tx);
    const float b = Mathf::LerpUnclamped(Lattice(seed, ix, iy + 1), Lattice(seed, ix + 1, iy + 1), tx);
    return Mathf::LerpUnclamped(a, b, ty);
}

void TerrainGenerator::Apply(TerrainData& data) const {
    const int res = data.resolution_;
    const float step = 1.0f / static_cast<float>(res - 1);
    for (int z = 0; z < res; ++z) {
        for (int x = 0; x < res; ++x) {
            const float u = static_cast<float>(x) * step;
            const float v = static_cast<float>(z) * step;
            float h = baseHeight;
            float amplitude = hills.amplitude;
            float frequency = hills.frequency;
            for (int o = 0; o < hills.octaves; ++o) {
                // Noise in 0..1 is shifted to -1..1, so an octave can lower the land as well as
                // raise it. The default amplitudes 0.1, 0.05, 0.025 and 0.0125 add up to at most
                // 0.1875 either way.
                h += amplitude *
                     (TerrainGenerator::Noise(seed + 977u * static_cast<std::uint32_t>(o), u * frequency,
                                              v * frequency) -
                      0.5f) *
                     2.0f;
                amplitude *= hills.persistence;
                frequency *= 2.0f;
            }
            // Lakes apply in list order, each to the result of the one before. Distances are in
            // normalised units, so a lake is an ellipse in the world when size x and z differ.
            for (const TerrainLake& lake : lakes) {
                const float d = (Vector2(u, v) - lake.center).Magnitude();
                if (d >= lake.radius + lake.shore) continue;
                const float t =
                    d <= lake.radius || lake.shore <= 0 ? 0.0f : Fade((d - lake.radius) / lake.shore);
                // t is 0 inside the radius and rises to 1 across the shore. With radius 0.1 and
                // shore 0.05, d = 0.125 gives 0.5, halfway to the land. The max keeps the shore
                // from dipping below the lake floor.
                h = Mathf::LerpUnclamped(lake.floor, std::max(h, lake.floor), t);
            }
            data.heights_[static_cast<std::size_t>(z) * res + x] = Mathf::Clamp01(h);
        }
    }
    const int dres = data.detailResolution_;
    for (const TerrainDetailRule& rule : details) {
        if (rule.layer < 0 || rule.layer >= data.detailLayerCount_ || dres <= 0) continue;
        auto& cells = data.details_[rule.layer];
        const std::uint32_t layerSeed = seed * 31u + 7919u * static_cast<std::uint32_t>(rule.layer + 1);
        for (int z = 0; z < dres; ++z) {
            for (int x = 0; x < dres; ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(dres);
                const float v = (static_cast<float>(z) + 0.5f) / static_cast<float>(dres);
                // Divides size_.y back out, since the rule's limits are normalised; a zero height
                // uses 1 to avoid dividing by zero.
                const float h = data.GetInterpolatedHeight(u, v) / (data.size_.y > 0 ? data.size_.y : 1.0f);
                if (h < rule.minHeight || h > rule.maxHeight) continue;
                if (data.GetSteepness(u, v) > rule.maxSteepness) continue;
                if (rule.coverage < 1.0f &&
                    TerrainGenerator::Noise(layerSeed, u * 24.0f, v * 24.0f) >= rule.coverage)
                    continue;
                // Overwrites, so a later rule on the same layer wins where both match; cells that
                // fail a test keep their density.
                cells[static_cast<std::size_t>(z) * dres + x] =
                    static_cast<std::uint8_t>(std::clamp(rule.density, 0, 255));
            }
        }
    }
    // The arrays were written directly, past the setters, so the version is bumped here.
    ++data.version_;
}

} // namespace engine
