/*
 * Checks where an agent may stand, which walkable point is nearest, and how far a straight line
 * along the ground gets. The fixture builds a terrain from a height function, and the queries read
 * that terrain and a slope limit directly, with no build step between. An enabled settings
 * component in the scene replaces the default limit. Queries fill in a hit record as well as
 * returning a bool, and the tests check both.
 */
#include "engine/navigation/NavMesh.h"

#include "engine/core/math/Mathf.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "engine/terrain/TerrainData.h"
#include "tests/support/WorldTest.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace engine;

namespace {

// A 64 x 64 terrain at the origin with samples every 2 units: flat ground up
// to x 32, a 60 degree ramp up to x 40, and a flat plateau beyond.
class NavMeshTest : public primeval::testing::WorldTest {
protected:
    static constexpr float kRampStart = 32, kRampEnd = 40;

    void SetUp() override {
        WorldTest::SetUp();
        // tan 60 is about 1.732, so a cell of 2 units rises 3.46 units, or 0.173 of the full
        // height of 20. Four such cells reach 0.69, which stays within the normalised range of 0
        // to 1.
        const float rise = std::tan(60.0f * Mathf::Deg2Rad) * 2.0f / kHeight; // per cell, normalised
        // The clamp gives 0 up to sample 16 and 4 from sample 20 on. At 2 units per sample these
        // are x 32 and x 40, so the numbers must change together with kRampStart and kRampEnd.
        MakeTerrain([rise](int x) { return rise * static_cast<float>(std::clamp(x, 16, 20) - 16); });
    }

    // Heights that depend on the sample's x index alone.
    void MakeTerrain(const std::function<float(int)>& height, float sizeY = kHeight) {
        data = std::make_shared<TerrainData>();
        // 33 samples enclose 32 cells, which makes 2 units per cell over a width of 64.
        data->SetHeightmapResolution(33);
        data->SetSize({64, sizeY, 64});
        std::vector<std::vector<float>> heights(33, std::vector<float>(33));
        for (int z = 0; z < 33; ++z)
            for (int x = 0; x < 33; ++x) heights[z][x] = height(x);
        data->SetHeights(0, 0, heights);
        // A second call swaps only the data, so the scene keeps a single terrain.
        if (!terrain) terrain = SceneObject::Create("Terrain")->AddComponent<Terrain>();
        terrain->SetTerrainData(data);
    }
    float Ground(float x, float z) const { return terrain->SampleHeight({x, 0, z}); }

    static constexpr float kHeight = 20;
    std::shared_ptr<TerrainData> data;
    Terrain* terrain = nullptr;
};

TEST_F(NavMeshTest, WalkableGroundIsTheTerrainWhereItsSlopeIsBelowTheLimit) {
    struct Case {
        float x, z;
        bool walkable;
    };
    // x 36 is the middle of the ramp; -1 and 64.5 lie just outside the terrain.
    for (const Case& c : {Case{10, 10, true}, Case{36, 10, false}, Case{50, 60, true}, Case{-1, 10, false},
                          Case{10, 64.5f, false}}) {
        Vector3 surface;
        EXPECT_EQ(NavMesh::IsWalkable(c.x, c.z, &surface), c.walkable) << c.x << " " << c.z;
        if (c.walkable) {
            EXPECT_FLOAT_EQ(surface.y, Ground(c.x, c.z));
        }
    }
}

TEST_F(NavMeshTest, SamplePositionFindsTheGroundBelowOrTheNearestWalkablePoint) {
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::SamplePosition({10, 5, 10}, hit, 6, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.position, Vector3(10, 0, 10));
    EXPECT_FLOAT_EQ(hit.distance, 5.0f);
    EXPECT_EQ(hit.mask, 1);

    // The ground is 5 below the point, so a reach of 4 misses it. The failed query must also
    // overwrite the hit left by the successful one.
    EXPECT_FALSE(NavMesh::SamplePosition({10, 5, 10}, hit, 4, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(std::isinf(hit.position.x));
    EXPECT_FALSE(NavMesh::SamplePosition({10, 0, 10}, hit, 6, ~1)); // no walkable area in the mask
    EXPECT_FALSE(NavMesh::SamplePosition({10, 0, 10}, hit, -1, NavMesh::AllAreas));

    // On the ramp: the nearest walkable point is off it, within reach.
    const Vector3 onRamp(35, Ground(35, 10), 10);
    // The point is 5.2 up the ramp. In a straight line the foot is 6 away, and the top is 10 away,
    // beyond the reach of 8.
    ASSERT_TRUE(NavMesh::SamplePosition(onRamp, hit, 8, NavMesh::AllAreas));
    EXPECT_TRUE(hit.position.x <= kRampStart + 1 || hit.position.x >= kRampEnd - 1) << hit.position.x;
    EXPECT_TRUE(NavMesh::IsWalkable(hit.position.x, hit.position.z));
    EXPECT_LE(hit.distance, 8.0f);
    EXPECT_FLOAT_EQ(hit.distance, Vector3::Distance(hit.position, onRamp));

    // Beside the terrain: its nearest edge.
    ASSERT_TRUE(NavMesh::SamplePosition({-3, 0, 10}, hit, 5, NavMesh::AllAreas));
    EXPECT_EQ(hit.position, Vector3(0, 0, 10));
}

TEST_F(NavMeshTest, ALineAlongTheGroundStopsWhereTheGroundStopsBeingWalkable) {
    NavMeshHit hit;
    // False means that nothing blocked the line. The distance of 25 comes from 20 along x and 15
    // along z; the source's height of 3 does not count.
    EXPECT_FALSE(NavMesh::Raycast({5, 3, 5}, {25, 0, 20}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    EXPECT_TRUE(ApproxEqual(hit.position, Vector3(25, 0, 20)));
    EXPECT_FLOAT_EQ(hit.distance, 25.0f);

    // Up the ramp: blocked at the last walkable point before it.
    ASSERT_TRUE(NavMesh::Raycast({10, 0, 10}, {50, 0, 10}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    // The window of x 29 to 34 around the foot leaves the exact stopping point open.
    EXPECT_GT(hit.position.x, kRampStart - 3);
    EXPECT_LT(hit.position.x, kRampStart + 2);
    EXPECT_NEAR(hit.distance, hit.position.x - 10, 1e-3f);
    // The normal points back towards the source, against the direction of travel.
    EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));

    // A source off the walkable ground is blocked where it stands.
    for (const Vector3 source : {Vector3(36, 0, 10), Vector3(-5, 0, 10)}) {
        ASSERT_TRUE(NavMesh::Raycast(source, {10, 0, 10}, hit, NavMesh::AllAreas)) << source.x;
        EXPECT_EQ(hit.position, source);
        EXPECT_FLOAT_EQ(hit.distance, 0.0f);
    }
    // This line is clear, but an empty mask allows no area, so it is blocked.
    EXPECT_TRUE(NavMesh::Raycast({10, 0, 10}, {20, 0, 10}, hit, 0));
}

TEST_F(NavMeshTest, TheScenesSettingsSetTheSlopeLimit) {
    // This slope climbs about 37 units over the terrain. That would be 1.85 of the usual height of
    // 20, hence the height of 100 passed below.
    const float rise = std::tan(30.0f * Mathf::Deg2Rad) * 2.0f / 100.0f;
    MakeTerrain([rise](int x) { return rise * static_cast<float>(x); }, 100); // 30 degrees everywhere
    // With no settings in the scene the limit is 45, so ground at 30 degrees passes.
    EXPECT_FLOAT_EQ(NavMesh::MaxSlope(), 45.0f);
    EXPECT_TRUE(NavMesh::IsWalkable(20, 20));

    auto* settings = SceneObject::Create("Navigation")->AddComponent<NavMeshSettings>();
    settings->agentSlope = 20;
    EXPECT_FALSE(NavMesh::IsWalkable(20, 20));
    NavMeshHit hit;
    // The whole terrain has the same slope, so even a reach of 100 finds no point.
    EXPECT_FALSE(NavMesh::SamplePosition({20, 10, 20}, hit, 100, NavMesh::AllAreas));

    // Disabling the component is enough to bring the default limit back; it need not be removed.
    settings->SetEnabled(false);
    EXPECT_TRUE(NavMesh::IsWalkable(20, 20));
}

} // namespace
