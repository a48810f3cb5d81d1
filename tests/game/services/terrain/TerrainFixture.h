#pragma once

#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "tests/support/WorldTest.h"

#include <functional>
#include <memory>

namespace primeval::testing {

// A terrain object named "Terrain" with its collider, on data made in the test.
class TerrainFixture : public WorldTest {
protected:
    // A map of `resolution` samples a side over `size`, each sample from `height(x, z)`.
    engine::Terrain& MakeTerrain(int resolution, const engine::Vector3& size,
                                 const std::function<float(int x, int z)>& height,
                                 const engine::Vector3& position = engine::Vector3::Zero()) {
        data = std::make_shared<engine::TerrainData>();
        data->SetHeightmapResolution(resolution);
        data->SetSize(size);
        std::vector<std::vector<float>> heights(resolution, std::vector<float>(resolution));
        for (int z = 0; z < resolution; ++z)
            for (int x = 0; x < resolution; ++x) heights[z][x] = height(x, z);
        data->SetHeights(0, 0, heights);
        engine::SceneObject* o = engine::SceneObject::Create("Terrain");
        o->SetPosition(position);
        o->SetLayer(kGroundLayer);
        terrain = o->AddComponent<engine::Terrain>();
        terrain->SetTerrainData(data);
        o->AddComponent<engine::TerrainCollider>();
        return *terrain;
    }
    engine::Terrain& MakeFlat(int resolution, const engine::Vector3& size, float normalised) {
        return MakeTerrain(resolution, size, [normalised](int, int) { return normalised; });
    }
    float H(int x, int z) const { return data->GetNormalisedHeight(x, z); }
    static constexpr int kGroundLayer = 8; // "WalkLayer"
    // Where a ray straight down at (x, z) meets the ground layer, or -1000 when it misses.
    static float GroundY(float x, float z) {
        engine::Physics::SyncTransforms();
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast({x, 1000.0f, z}, engine::Vector3::Down(), hit, 3000.0f, 1 << kGroundLayer)) return -1000.0f;
        return hit.point.y;
    }

    std::shared_ptr<engine::TerrainData> data;
    engine::Terrain* terrain = nullptr;
};

} // namespace primeval::testing
