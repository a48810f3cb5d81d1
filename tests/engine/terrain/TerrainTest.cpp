/*
 * Checks terrain height data, its generator and its collider against each other. Most tests load a
 * small asset or build data in code, edit it, and read it back as samples, interpolated heights or
 * normals. Others place the data in a scene and cast rays down on it, so that what physics hits
 * can be compared with what the terrain reports. Stored heights are fractions from 0 to 1 of the
 * terrain's height, while height queries answer in world units above the terrain's base. The last
 * fixture runs on the demo scene instead of the test content.
 */
#include "engine/terrain/Terrain.h"

#include "engine/core/Error.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TerrainCollider.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/TerrainData.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TerrainTest : public primeval::testing::WorldTest {
protected:
    // Asset and scene names in this fixture resolve below the physics test folder: "Terrain/Small"
    // becomes Terrain/Small.json there.
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "physics";
    }
    std::shared_ptr<TerrainData> Small() { return Resources::Load<TerrainData>("Terrain/Small"); }
    // The position is the terrain's low x, low z corner, not its centre: the 40 by 40 map placed
    // at (-20, 10, -20) spans -20 to 20 on both axes. Layer 8 has to match the 1 << 8 mask used by
    // the rays. The data is set before the collider is added, so the collider never stands here
    // without heights.
    Terrain* Place(std::shared_ptr<TerrainData> data, const Vector3& position) {
        SceneObject* o = SceneObject::Create("Terrain");
        o->SetPosition(position);
        o->SetLayer(8);
        auto* t = o->AddComponent<Terrain>();
        t->SetTerrainData(std::move(data));
        o->AddComponent<TerrainCollider>();
        return t;
    }
};

TEST_F(TerrainTest, HeightsAreNormalisedAndIndexedByRowZThenColumnX) {
    auto data = Small();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->HeightmapResolution(), 5);
    EXPECT_EQ(data->Size(), Vector3(40, 10, 40));
    // The arguments are first column, first row, width and number of rows, while the result is
    // indexed row first: patch[1][1] is x 1 + 1, z 0 + 1.
    const auto patch = data->GetHeights(1, 0, 3, 2); // x 1..3, z 0..1
    ASSERT_EQ(patch.size(), 2u);
    ASSERT_EQ(patch[0].size(), 3u);
    EXPECT_FLOAT_EQ(patch[0][0], 0.1f);
    EXPECT_FLOAT_EQ(patch[1][1], 0.9f); // x 2, z 1
    // The same sample as patch[1][1], now in world units: 0.9 of the height 10.
    EXPECT_FLOAT_EQ(data->GetHeight(2, 1), 9.0f);
    EXPECT_FLOAT_EQ(data->GetHeight(99, -3), 4.0f); // clamped to the corner (4, 0)
    const unsigned version = data->Version();
    // One row of two columns, written at (3, 4) and (4, 4). Values outside 0 to 1 are clamped, so
    // 2 is read back as 1 and -1 as 0.
    data->SetHeights(3, 4, {{2.0f, -1.0f}});
    EXPECT_GT(data->Version(), version);
    EXPECT_FLOAT_EQ(data->GetHeights(3, 4, 2, 1)[0][0], 1.0f);
    EXPECT_FLOAT_EQ(data->GetHeights(3, 4, 2, 1)[0][1], 0.0f);
    // Columns 3 to 5 would be needed, but the last is 4. Blocks throw where the single-sample
    // GetHeight clamps.
    EXPECT_THROW(data->GetHeights(3, 3, 3, 1), std::out_of_range);
    EXPECT_THROW(data->SetHeights(4, 4, {{0.0f, 0.0f}}), std::out_of_range);
    EXPECT_EQ(data->GetHeights(0, 0, 5, 5).size(), 5u);
}

TEST_F(TerrainTest, InterpolatedHeightsNormalsAndSteepness) {
    auto data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(3);
    data->SetSize(Vector3(20, 10, 20));
    data->SetHeights(0, 0, {{0, 0.5f, 1}, {0, 0.5f, 1}, {0, 0.5f, 1}}); // rises 10 over 20 along x
    // Three samples over 20 units stand 10 apart. A quarter of the way is x 5, midway between
    // heights 0 and 5, hence 2.5.
    EXPECT_FLOAT_EQ(data->GetInterpolatedHeight(0.25f, 0.5f), 2.5f);
    EXPECT_FLOAT_EQ(data->SampleSurfaceHeight(0.75f, 0.1f), 7.5f);
    const Vector3 n = data->GetInterpolatedNormal(0.5f, 0.5f);
    // The slope is 10 / 20 = 0.5, so the normal is (-0.5, 1, 0) divided by its length, the root of
    // 1.25. It leans away from the rise.
    EXPECT_NEAR(n.x, -0.5f / std::sqrt(1.25f), 1e-5f);
    EXPECT_NEAR(n.y, 1.0f / std::sqrt(1.25f), 1e-5f);
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);
    EXPECT_NEAR(data->GetSteepness(0.5f, 0.5f), std::atan(0.5f) * Mathf::Rad2Deg, 1e-3f);

    // The normals follow every change of the heights, the size and the resolution.
    data->SetHeights(0, 0, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
    // Normals were already read from this data above, so values kept from before the edit would
    // show up here.
    EXPECT_EQ(data->GetInterpolatedNormal(0.5f, 0.5f), Vector3::Up());
    data->SetHeights(0, 0, {{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}}); // rises 10 over 20 along z
    EXPECT_NEAR(data->GetInterpolatedNormal(0.5f, 0.5f).z, -0.5f / std::sqrt(1.25f), 1e-5f);
    // Doubling the height makes the rise 20 over 20: slope 1, which is 45 degrees, without a
    // sample being written.
    data->SetSize(Vector3(20, 20, 20));
    EXPECT_NEAR(data->GetSteepness(0.5f, 0.5f), 45.0f, 1e-3f);
    data->SetHeightmapResolution(2);
    EXPECT_EQ(data->GetInterpolatedNormal(0.5f, 0.5f), Vector3::Up());
}

TEST_F(TerrainTest, ADownwardRayMeetsTheSampledHeightPlusTheBase) {
    Terrain* terrain = Place(Small(), Vector3(-20, 10, -20));
    World().Step();
    const int walk = 1 << 8;
    // The points fall inside different cells and off the samples, so the collider has to
    // interpolate within a cell just as SampleHeight does. Their y is not used for the ray, which
    // starts at 100 and reaches down to -100.
    for (const Vector3& p : {Vector3(-15, 0, -15), Vector3(-9.5f, 0, -11), Vector3(1, 0, -12.5f),
                             Vector3(-1.7f, 0, -7.3f), Vector3(13, 0, 17), Vector3(-19.9f, 0, 19.9f)}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Vector3(p.x, 100, p.z), Vector3::Down(), hit, 200, walk))
            << p.x << " " << p.z;
        // SampleHeight is measured from the terrain's base, the ray's hit in world space, so the
        // base of 10 is added before comparing.
        const float expected = terrain->SampleHeight(p) + terrain->GetPosition().y;
        EXPECT_NEAR(hit.point.y, expected, 2e-4f) << p.x << " " << p.z;
        EXPECT_EQ(hit.collider->Name(), "Terrain");
        EXPECT_GT(hit.normal.y, 0.0f);
    }
    // Outside the terrain there is nothing; SampleHeight takes the nearest edge.
    EXPECT_FALSE(Physics::Raycast(Vector3(30, 100, 0), Vector3::Down(), 200, walk));
    // Far outside, the position is clamped to sample (0, 0), whose height is 0.
    EXPECT_FLOAT_EQ(terrain->SampleHeight(Vector3(-100, 0, -100)), 0.0f);
}

TEST_F(TerrainTest, AHeightEditIsSeenByTheNextRay) {
    Terrain* terrain = Place(Small(), Vector3(-20, 10, -20));
    World().Step();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 100, 0), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 12.0f, 1e-3f); // sample (2, 2) is 0.2 of 10, on a base of 10
    // Raise the middle to the top: no step in between.
    terrain->TerrainDataAsset()->SetHeights(2, 2, {{1.0f}});
    // No World().Step() comes before this ray, so the edit has to reach the collider by the time
    // of the query. Full height 10 on the base of 10 gives 20.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 100, 0), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(terrain->SampleHeight(Vector3(0, 0, 0)), 10.0f);
    // A new map size rebuilds the collider.
    terrain->TerrainDataAsset()->SetSize(Vector3(80, 10, 80));
    // The corner stays at -20, so a width of 80 now reaches 60. The point (50, 50) lay outside the
    // old edge at 20.
    EXPECT_TRUE(Physics::Raycast(Vector3(50, 100, 50), Vector3::Down(), hit));
}

TEST_F(TerrainTest, DetailLayersHoldADensityPerCell) {
    auto data = Small();
    EXPECT_EQ(data->DetailResolution(), 4);
    EXPECT_EQ(data->DetailLayerCount(), 2);
    // Cell (1, 2) of layer 1 is the start of a block of two rows by two columns. The layer comes
    // third here but last in GetDetailLayer. A density over 255 is stored as 255, as the 300
    // shows.
    data->SetDetailLayer(1, 2, 1, {{3, 0}, {0, 300}});
    const auto cells = data->GetDetailLayer(1, 2, 2, 2, 1);
    EXPECT_EQ(cells[0][0], 3);
    EXPECT_EQ(cells[1][1], 255);
    EXPECT_EQ(data->GetDetail(1, 2, 1), 3);
    EXPECT_EQ(data->GetDetail(1, 2, 0), 0);
    // Two layers mean indices 0 and 1, and four cells a side mean 0 to 3. Detail reads throw
    // outside these instead of clamping.
    EXPECT_THROW(data->GetDetailLayer(0, 0, 1, 1, 2), std::out_of_range);
    EXPECT_THROW(data->GetDetailLayer(-1, 0, 1, 1, 0), std::out_of_range);
    EXPECT_THROW(data->GetDetail(4, 0, 0), std::out_of_range);
}

TEST_F(TerrainTest, GeneratedTerrainsRepeatForTheirSeed) {
    auto data = Resources::Load<TerrainData>("Terrain/Generated");
    ASSERT_TRUE(data);
    // The lake's floor sits at 0.1 in the middle; the land around stands higher.
    EXPECT_NEAR(data->GetHeight(32, 32), 10.0f, 1e-4f);
    EXPECT_GT(data->GetHeight(2, 2), 25.0f);
    // Grass on the land, none in the lake.
    EXPECT_EQ(data->GetDetail(16, 16, 1), 0);
    EXPECT_EQ(data->GetDetail(1, 1, 1), 2);
    EXPECT_EQ(data->GetDetail(1, 1, 0), 0);

    // With the same settings, resolution and size as the asset, the generator must give exactly
    // equal floats, not merely close ones.
    TerrainGenerator g = {};
    g.seed = 11;
    g.baseHeight = 0.4f;
    g.hills.frequency = 3;
    g.hills.octaves = 3;
    g.lakes.push_back({{0.5f, 0.5f}, 0.15f, 0.1f, 0.1f});
    TerrainData same;
    same.SetHeightmapResolution(65);
    same.SetSize(Vector3(640, 100, 640));
    g.Apply(same);
    EXPECT_EQ(same.GetHeights(0, 0, 65, 65), data->GetHeights(0, 0, 65, 65));
    // A different seed must change the result, which shows that the match above depends on the
    // seed.
    g.seed = 12;
    g.Apply(same);
    EXPECT_NE(same.GetHeights(0, 0, 65, 65), data->GetHeights(0, 0, 65, 65));
}

TEST_F(TerrainTest, HeightsLoadFromATextFile) {
    auto data = Resources::Load<TerrainData>("Terrain/FromFile");
    ASSERT_TRUE(data);
    // One sample lies along the first row and the other in the third row, so swapped rows and
    // columns would be noticed.
    EXPECT_FLOAT_EQ(data->GetHeight(1, 0), 1.0f);
    EXPECT_FLOAT_EQ(data->GetHeight(0, 2), 4.0f);
}

TEST_F(TerrainTest, BadTerrainContentNamesTheFileAndField) {
    struct Case {
        const char* path;
        const char* fragment;
    } cases[] = {
        {"Bad/TerrainResolution", "heightmapResolution"},
        {"Bad/TerrainRows", "row 1"},
        {"Bad/TerrainRule", "layer 3"},
        {"Bad/TerrainKey", "hill"},
    };
    // ADD_FAILURE lets the loop go on to the other cases. The message must hold both the full path
    // of the JSON file and the fragment that points to the bad entry.
    for (const Case& c : cases) {
        try {
            Resources::Load<TerrainData>(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            const std::string file = (Resources::ContentFolder() / (std::string(c.path) + ".json")).string();
            EXPECT_NE(what.find(file), std::string::npos) << what;
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
        }
    }
}

TEST_F(TerrainTest, EditsOutlastSceneLoadsAndTheActiveTerrainIsTheScenes) {
    World().Scenes().LoadNow("TerrainScene");
    Terrain* terrain = Terrain::ActiveTerrain();
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->GetPosition(), Vector3(-20, 10, -20));
    terrain->TerrainDataAsset()->SetHeights(0, 0, {{1.0f}});
    World().Scenes().LoadNow("TerrainScene");
    // The terrain is fetched again because the earlier pointer belongs to the scene that was just
    // replaced. The edit lives in the shared data asset, not in the scene's object.
    terrain = Terrain::ActiveTerrain();
    ASSERT_NE(terrain, nullptr);
    EXPECT_FLOAT_EQ(terrain->TerrainDataAsset()->GetHeight(0, 0), 10.0f);
    RaycastHit hit;
    // The ray falls 0.01 inside the corner instead of on the very edge; the tolerance covers the
    // small drop from the raised sample.
    ASSERT_TRUE(Physics::Raycast(Vector3(-19.99f, 100, -19.99f), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 20.0f, 0.05f);
    terrain->Object().SetActive(false);
    EXPECT_EQ(Terrain::ActiveTerrain(), nullptr);
}

} // namespace

namespace {

// The shipped demo scene: hills above the water, a lake below it, a water surface that rays find.
class DemoTerrainTest : public primeval::testing::WorldTest {};

// The rays accept both ground and water and report the nearer hit. From above, that is the water
// over the lake and the terrain on dry land.
TEST_F(DemoTerrainTest, TheDemoSceneHasHillsALakeAndAWaterSurface) {
    World().Scenes().LoadNow("GameScene");
    Terrain* terrain = Terrain::ActiveTerrain();
    ASSERT_NE(terrain, nullptr);
    auto data = terrain->TerrainDataAsset();
    EXPECT_EQ(data->HeightmapResolution(), 513);
    EXPECT_EQ(data->DetailLayerCount(), 4);
    const float water = 55.0f;
    // The lake's middle lies below the water, the land around above it.
    EXPECT_LT(terrain->SampleHeight(Vector3(0.42f * 2048, 0, 0.56f * 2048)), water - 10);
    EXPECT_GT(terrain->SampleHeight(Vector3(300, 0, 300)), water);
    const int walkAndWater = Layers::GetMask({"WalkLayer", "Water"});
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast(Vector3(0.42f * 2048, 400, 0.56f * 2048), Vector3::Down(), hit, 600, walkAndWater));
    EXPECT_EQ(hit.collider->Object().Layer(), Layers::kWater);
    EXPECT_NEAR(hit.point.y, water, 1e-3f);
    ASSERT_TRUE(Physics::Raycast(Vector3(300, 400, 300), Vector3::Down(), hit, 600, walkAndWater));
    EXPECT_EQ(hit.collider->Name(), "Terrain");
    // Some grass to eat on the land.
    int grass = 0;
    // Looks at every eighth cell both ways, 64 by 64 = 4096 cells, and counts those where layer 3
    // has a density of at least 1.
    for (int z = 0; z < 512; z += 8)
        for (int x = 0; x < 512; x += 8) grass += data->GetDetail(x, z, 3) >= 1;
    EXPECT_GT(grass, 100);
}

} // namespace
