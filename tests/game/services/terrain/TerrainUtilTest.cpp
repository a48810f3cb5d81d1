#include "game/services/terrain/TerrainUtil.h"

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "tests/game/services/terrain/TerrainFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class TerrainUtilTest : public primeval::testing::TerrainFixture {};

TEST(TerrainUtilPatch, ClipsAtTheEdgesAndReachesFartherLowForEvenSizes) {
    struct Case {
        int x0, z0, size;
        int xBase, zBase, width, rows;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0, 1, 1},
        {0, 0, 5, 0, 0, 5, 5},        // the start moves to 0, the size is kept
        {0, 0, 10, 0, 0, 10, 10},
        {512, 512, 1, 512, 512, 1, 1},
        {512, 512, 5, 510, 510, 3, 3}, // the far edge shrinks the patch
        {512, 512, 10, 507, 507, 6, 6},
        {100, 200, 1, 100, 200, 1, 1},
        {100, 200, 5, 98, 198, 5, 5},
        {100, 200, 10, 95, 195, 10, 10}, // x0 - 5 .. x0 + 4
        {-3, -40, 5, 0, 0, 5, 5},        // left of the map still edits from index 0
        {-3, -40, 10, 0, 0, 10, 10},
    };
    for (const Case& c : cases) {
        const auto p = TerrainUtil::BrushPatch(513, c.x0, c.z0, c.size);
        EXPECT_EQ(p.xBase, c.xBase) << c.x0 << "," << c.z0 << " size " << c.size;
        EXPECT_EQ(p.zBase, c.zBase) << c.x0 << "," << c.z0 << " size " << c.size;
        EXPECT_EQ(p.width, c.width) << c.x0 << "," << c.z0 << " size " << c.size;
        EXPECT_EQ(p.rows, c.rows) << c.x0 << "," << c.z0 << " size " << c.size;
        EXPECT_FALSE(p.Empty());
    }
    // Beyond the far edge nothing is covered; no size at all covers nothing.
    for (const auto& p : {TerrainUtil::BrushPatch(513, 513, 10, 1), TerrainUtil::BrushPatch(513, 600, 600, 5),
                          TerrainUtil::BrushPatch(513, 600, 600, 10), TerrainUtil::BrushPatch(513, 10, 10, 0)})
        EXPECT_TRUE(p.Empty());
}

TEST_F(TerrainUtilTest, SinkWithoutAmassLowersAFlatPatchByOneUnitEachTime) {
    Terrain& t = MakeFlat(33, {64, 600, 64}, 0.5f);
    const float step = 1.0f / 600.0f;
    TerrainUtil::Sink(t, TerrainUtil::Index{10, 10}, 1.0f, 5, false);
    EXPECT_FLOAT_EQ(H(8, 8), 0.5f - step);
    EXPECT_FLOAT_EQ(H(12, 12), 0.5f - step);
    EXPECT_FLOAT_EQ(H(13, 10), 0.5f);
    EXPECT_FLOAT_EQ(H(10, 7), 0.5f);
    // The centre moved with the patch, so the same sink lowers it again.
    TerrainUtil::Sink(t, TerrainUtil::Index{10, 10}, 1.0f, 5, false);
    EXPECT_NEAR(H(10, 10), 0.5f - 2 * step, 1e-6f);
    EXPECT_NEAR(H(8, 12), 0.5f - 2 * step, 1e-6f);
}

TEST_F(TerrainUtilTest, RiseWithoutAmassOnASlopeLiftsOnlyWhatLiesBelowTheCentrePlusTheStep) {
    Terrain& t = MakeTerrain(33, {64, 100, 64}, [](int x, int) { return x * 0.01f; });
    const std::vector<float> before = {H(8, 10), H(9, 10), H(10, 10), H(11, 10), H(12, 10)};
    TerrainUtil::Rise(t, TerrainUtil::Index{10, 10}, 1.5f, 5, false); // 0.015 of the height
    const float d = 1.5f / 100.0f;
    EXPECT_FLOAT_EQ(H(8, 10), before[0] + d);
    EXPECT_FLOAT_EQ(H(9, 10), before[1] + d);
    EXPECT_FLOAT_EQ(H(10, 10), before[2] + d);
    EXPECT_FLOAT_EQ(H(11, 10), before[3] + d); // below 0.115: the full step, ending above it
    EXPECT_FLOAT_EQ(H(12, 10), before[4]);     // already above the centre plus the step
    // With amass every sample moves.
    TerrainUtil::Rise(t, TerrainUtil::Index{10, 10}, 1.5f, 5, true);
    EXPECT_FLOAT_EQ(H(12, 10), before[4] + d);
}

TEST_F(TerrainUtilTest, TheColliderFollowsABrushAndPointsMapToIndicesByTheResolution) {
    Terrain& t = MakeFlat(33, {64, 100, 64}, 0.5f);
    World().Step();
    EXPECT_NEAR(GroundY(20, 20), 50.0f, 1e-3f);
    // (20 / 64) x 33 = 10.3 -> index 10.
    EXPECT_EQ(TerrainUtil::GetHeightmapIndex(t, {20, 0, 20}), (TerrainUtil::Index{10, 10}));
    TerrainUtil::Sink(t, Vector3(20, 0, 20), 1.0f, 5, false);
    World().Step();
    EXPECT_NEAR(GroundY(20, 20), 49.0f, 1e-3f);
    EXPECT_NEAR(TerrainUtil::GetPointHeight(t, {20, 0, 20}, true), 49.0f, 1e-3f);

    // Left of the terrain the index is negative and the brush edits from index 0.
    const auto left = TerrainUtil::GetHeightmapIndex(t, {-10, 0, 5});
    EXPECT_EQ(left, (TerrainUtil::Index{-5, 2})); // -5.16 and 2.58 truncated toward zero
    TerrainUtil::Rise(t, Vector3(-10, 0, 5), 2.0f, 5, true);
    EXPECT_FLOAT_EQ(H(0, 0), 0.52f);
    EXPECT_FLOAT_EQ(H(4, 4), 0.52f);
    EXPECT_FLOAT_EQ(H(5, 4), 0.5f);
    // Beyond the far edge nothing is read or written.
    TerrainUtil::Rise(t, Vector3(500, 0, 500), 2.0f, 5, true);
    TerrainUtil::Sink(t, TerrainUtil::Index{33, 33}, 2.0f, 5, true); // clamped centre, 2 x 2 patch
    EXPECT_FLOAT_EQ(H(32, 32), 0.48f);
    EXPECT_FLOAT_EQ(H(30, 32), 0.5f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);

    SceneObject* go = SceneObject::Create("Probe");
    go->SetPosition({3, 4, 5});
    t.Object().SetPosition({1, 1, 1});
    EXPECT_EQ(TerrainUtil::GetRelativePosition(t, *go), Vector3(2, 3, 4));
}

TEST_F(TerrainUtilTest, SmoothRepairsItsOpacityAndBringsTheCentreToTheCornersMean) {
    Terrain& t = MakeTerrain(33, {64, 100, 64}, [](int x, int z) { return 0.1f + 0.01f * x + 0.02f * (z % 3); });
    struct Case {
        float opacity;
        const char* logged; // the repaired value, or null
    };
    for (const Case& c : {Case{0.0f, "0.05"}, Case{-2.0f, "0.05"}, Case{1.5f, "1"}, Case{0.5f, nullptr}}) {
        Log::Clear();
        TerrainUtil::Smooth(t, TerrainUtil::Index{16, 16}, c.opacity, 5);
        if (c.logged)
            EXPECT_TRUE(Log::Contains(std::string("Smooth方法中的opacity参数的值应该介于 [0.05,1] 之间，强制将其设为：") +
                                          c.logged,
                                      LogLevel::Error))
                << c.opacity;
        else
            EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    }

    Terrain& fresh = MakeTerrain(33, {64, 100, 64}, [](int x, int z) { return 0.1f + 0.01f * x + 0.003f * z * z; });
    const float avg = (H(14, 14) + H(18, 14) + H(14, 18) + H(18, 18)) / 4.0f;
    const float edge = H(14, 16), corner = H(14, 14);
    TerrainUtil::Smooth(fresh, TerrainUtil::Index{16, 16}, 1.0f, 5);
    EXPECT_FLOAT_EQ(H(16, 16), avg);
    EXPECT_FLOAT_EQ(H(14, 16), edge);     // column 0 of the left triangle: weight 0
    EXPECT_FLOAT_EQ(H(14, 14), corner);   // the corners keep their level
    const float mid = H(15, 16);          // column 1 of the left triangle: weight 1 / 2.5
    EXPECT_GT(std::abs(mid - avg), 0.0f);
    // A patch clipped at the corner still blends inside 0..1 of the way.
    TerrainUtil::Smooth(fresh, TerrainUtil::Index{0, 0}, 1.0f, 10);
    for (int z = 0; z < 5; ++z)
        for (int x = 0; x < 5; ++x) EXPECT_TRUE(std::isfinite(H(x, z)));
}

TEST_F(TerrainUtilTest, HeightMapsFlattenAndTheOldWholeMapBrush) {
    Terrain& t = MakeFlat(17, {32, 50, 32}, 0.2f);
    EXPECT_EQ(TerrainUtil::GetHeightMap(t, 0, 0, 0, 0).size(), 17u);
    EXPECT_EQ(TerrainUtil::GetHeightMap(t, 0, 0, 0, 0)[16].size(), 17u);
    const auto part = TerrainUtil::GetHeightMap(t, 0, 0, 16, 8);
    ASSERT_EQ(part.size(), 8u);
    EXPECT_EQ(part[7].size(), 16u);

    TerrainUtil::SetHeights(t, {{0.3f, 0.4f}}, 2, 5);
    EXPECT_FLOAT_EQ(H(3, 5), 0.4f);
    TerrainUtil::Flatten(t, 10.0f);
    for (int i = 0; i < 17; ++i) EXPECT_FLOAT_EQ(H(i, 16 - i), 0.2f);

    TerrainUtil& util = *SceneObject::Create("Tools")->AddComponent<TerrainUtil>();
    for (const std::vector<int>& bad : {std::vector<int>{}, std::vector<int>{3}, std::vector<int>{1, 2, 3}}) {
        Log::Clear();
        util.Rise_Old(t, bad, 5.0f, 3, true);
        EXPECT_TRUE(Log::Contains("参数错误！", LogLevel::Error)) << bad.size();
    }
    EXPECT_FLOAT_EQ(H(8, 8), 0.2f);
    // (row 4, column 8), size 3: a 3 x 3 square from row 3 and column 7.
    util.Rise_Old(t, {4, 8}, 5.0f, 3, true);
    EXPECT_FLOAT_EQ(H(7, 3), 0.3f);
    EXPECT_FLOAT_EQ(H(9, 5), 0.3f);
    EXPECT_FLOAT_EQ(H(10, 4), 0.2f);
    EXPECT_FLOAT_EQ(H(8, 6), 0.2f);
    // At the corner the square is cut by the map.
    util.Rise_Old(t, {0, 0}, 5.0f, 2, true);
    EXPECT_FLOAT_EQ(H(1, 1), 0.3f);
}

TEST_F(TerrainUtilTest, TheAidRaisesTheTerrainUnderAHeldMouse) {
    MakeFlat(65, {128, 100, 128}, 0.1f);
    SceneObject* cam = SceneObject::Create("Main Camera");
    cam->SetTag(Camera::kMainCameraTag);
    cam->SetPositionAndRotation({64, 80, 64}, Quaternion::Euler(90, 0, 0)); // looking straight down
    cam->AddComponent<Camera>();
    SceneObject::Create("Tools")->AddComponent<TerrainUtil>();
    World().Step();
    InputSystem& input = InputSystem::Current();
    input.MouseMove({640, 360}); // the middle of the screen: the point below the camera
    World().Step();
    EXPECT_FLOAT_EQ(H(32, 32), 0.1f);
    EXPECT_FALSE(Log::Contains(" ============= Down"));

    input.MouseButtonDown(0);
    World().StepFrames(3);
    input.MouseButtonUp(0);
    World().StepFrames(2);
    // (64 / 128) x 65 = index 32; 10 x 10 from 27 to 36, one unit (0.01) a frame.
    EXPECT_NEAR(H(32, 32), 0.13f, 1e-5f);
    EXPECT_NEAR(H(27, 36), 0.13f, 1e-5f);
    EXPECT_FLOAT_EQ(H(37, 32), 0.1f);
    std::size_t downs = 0, rises = 0;
    for (const LogLine& line : Log::Lines()) {
        downs += line.text == " ============= Down";
        rises += line.text == " ============= Rise";
    }
    EXPECT_EQ(downs, 3u);
    EXPECT_EQ(rises, 3u);
}

} // namespace
