#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/terrain/TerrainGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The data of a terrain: a square height map of R x R samples over `Size()` (x
// width, y height, z length), and detail layers (grass and the like) of a
// density per cell on a D x D grid. Heights are normalised 0..1 (times Size().y
// gives world units above the terrain's base). Arrays are indexed [z][x]: row by
// z index, column by x index.
//
// As an asset it loads once per run and lives for the whole run, so edits made
// to it outlast scene loads. In content:
//   {"asset": "TerrainData", "heightmapResolution": 513, "size": [2048, 600, 2048],
//    "heights": [[...], ...]            (R rows of R values), or
//    "heightsFile": "Terrain/Heights"   (a text file of R x R values, row by row), or
//    "generator": {...}                 (see TerrainGenerator),
//    "detailResolution": 512, "detailLayerCount": 4}
// Every edit bumps Version(), which the terrain's collider follows.
class TerrainData : public Asset {
    ENGINE_TYPE(TerrainData, Asset)
public:
    TerrainData();
    ~TerrainData() override;

    int HeightmapResolution() const { return resolution_; }
    // A new flat map of `resolution` samples per side (at least 2).
    void SetHeightmapResolution(int resolution);
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size);

    // Normalised heights of the w x h samples from x index `xBase`, z index `yBase`, as [z][x].
    // std::out_of_range when the rectangle leaves the map.
    std::vector<std::vector<float>> GetHeights(int xBase, int yBase, int width, int height) const;
    // Writes normalised heights (clamped to 0..1) with heights[0][0] at (xBase, yBase).
    void SetHeights(int xBase, int yBase, const std::vector<std::vector<float>>& heights);
    // World height (above the base) of the sample at (x, z), indices clamped to the map.
    float GetHeight(int x, int z) const;
    // Normalised height of one sample, indices clamped to the map.
    float GetNormalisedHeight(int x, int z) const;
    // World height (above the base) at normalised coordinates u (along x) and v (along z),
    // bilinear between the four samples around the point.
    float GetInterpolatedHeight(float u, float v) const;
    // World height (above the base) on the surface the terrain's collider has: each
    // cell is split into two triangles along the diagonal from (x, z + 1) to (x + 1, z).
    float SampleSurfaceHeight(float u, float v) const;
    // Unit surface normal at normalised coordinates, bilinear between the sample normals.
    Vector3 GetInterpolatedNormal(float u, float v) const;
    // Angle of the surface to the horizontal in degrees, at normalised coordinates.
    float GetSteepness(float u, float v) const;
    // The R x R normalised heights, row by row (z), for the collider.
    const float* HeightData() const { return heights_.data(); }

    int DetailResolution() const { return detailResolution_; }
    int DetailLayerCount() const { return detailLayerCount_; }
    // Empty layers of `resolution` x `resolution` cells.
    void SetDetailResolution(int resolution, int layerCount);
    // Densities of the w x h cells of `layer` from (xBase, yBase), as [z][x].
    // std::out_of_range when the rectangle or the layer is outside the data.
    std::vector<std::vector<int>> GetDetailLayer(int xBase, int yBase, int width, int height,
                                                 int layer) const;
    void SetDetailLayer(int xBase, int yBase, int layer, const std::vector<std::vector<int>>& details);
    // Density of one cell; std::out_of_range outside the data.
    int GetDetail(int x, int z, int layer) const;

    // Bumped by every change of heights, size, resolution or details.
    unsigned Version() const { return version_; }

    void LoadFromJson(const nlohmann::json& json, LoadContext& ctx) override;
    static void Reflect(TypeBuilder<TerrainData>& t);

private:
    friend struct TerrainGenerator;
    float Sample(int x, int z) const;
    Vector3 SampleNormal(int x, int z) const;
    Vector3 ComputeNormal(int x, int z) const;
    void CheckRect(const char* what, int xBase, int yBase, int width, int height, int limit) const;

    int resolution_ = 33;
    Vector3 size_{100.0f, 30.0f, 100.0f};
    int detailResolution_ = 0;
    int detailLayerCount_ = 0;
    std::vector<float> heights_;
    std::vector<std::vector<std::uint8_t>> details_;
    unsigned version_ = 1;
    // The normal of each height sample, worked out on first use and kept while
    // its stamp matches the version (creatures read several every frame).
    mutable std::vector<Vector3> normals_;
    mutable std::vector<unsigned> normalVersions_;
    // Content only: how to fill the map.
    std::vector<std::vector<float>> contentHeights_;
    std::string heightsFile_;
    TerrainGenerator generator_;
};

} // namespace engine
