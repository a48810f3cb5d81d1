/*
 * Checks the settings record on the main camera: its defaults, and how activation turns the
 * walkable and tree layer numbers into bit masks and caches the scene's terrain. The tests either
 * load a scene or activate a hand-built object, then read the public fields. The conversion
 * replaces the number in the same field, so a test must set a layer before activation.
 */
#include "game/creature/core/Manager.h"

#include "engine/scene/SceneManager.h"
#include "tests/support/WorldTest.h"

#include <climits>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class ManagerTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "game";
    }
    Manager* SceneManagerOfCamera() {
        return SceneObject::FindByName("Main Camera")->GetComponent<Manager>();
    }
};

TEST_F(ManagerTest, StartsWithTheSettingsDefaults) {
    // Created from the type alone, so the layers still read as plain numbers.
    auto fresh = Manager::StaticType().Create();
    auto& m = static_cast<Manager&>(*fresh);
    EXPECT_FALSE(m.IsPause);
    EXPECT_FALSE(m.UseIK);
    EXPECT_FALSE(m.RealtimeGame);
    EXPECT_EQ(m.TimeAfterDead, 10000);
    EXPECT_FLOAT_EQ(m.MaxSlope, 0.7f);
    EXPECT_FALSE(m.UseRaycast);
    EXPECT_TRUE(m.HaveWater);
    EXPECT_EQ(m.walkableLayer, 8);
    EXPECT_EQ(m.waterLayer, 4);
    EXPECT_EQ(m.treeLayer, 9);
    EXPECT_FLOAT_EQ(m.WaterAlt, 55.0f);
    EXPECT_EQ(m.CameraMode, 1);
    EXPECT_EQ(m.selected, 0);
    EXPECT_FLOAT_EQ(m.tres, 512.0f);
    EXPECT_FLOAT_EQ(m.TreeAddSize, 0.0f);
    EXPECT_EQ(m.environmentState, Manager::EnvironmentState::GameScene);
    EXPECT_TRUE(m.creaturesList.empty() && m.deadList.empty() && m.playersList.empty());
}

TEST_F(ManagerTest, CreationTurnsLayerNumbersIntoMasksAndCachesTheTerrain) {
    World().Scenes().LoadNow("Field");
    Manager* m = SceneManagerOfCamera();
    // Layer 10 has become the mask 1024.
    EXPECT_EQ(m->walkableLayer, 1 << 10);
    EXPECT_EQ(m->treeLayer, 1 << 9);
    EXPECT_EQ(m->waterLayer, 4); // stays a number
    EXPECT_TRUE(m->UseIK);
    EXPECT_EQ(m->environmentState, Manager::EnvironmentState::HomeScene);
    Terrain* terrain = SceneObject::FindByName("Terrain")->GetComponent<Terrain>();
    EXPECT_EQ(m->T.Get(), terrain);
    EXPECT_EQ(m->tdata, terrain->TerrainDataAsset());
    // Cached from the terrain along with the component and its data; it stays zero when there is
    // no terrain.
    EXPECT_EQ(m->tpos, Vector3(-20, 2, -20));
}

TEST_F(ManagerTest, WithoutATerrainTheCacheStaysEmpty) {
    World().Scenes().LoadNow("Bare");
    Manager* m = SceneManagerOfCamera();
    EXPECT_FALSE(m->T);
    EXPECT_FALSE(m->tdata);
    EXPECT_EQ(m->tpos, Vector3::Zero());
    EXPECT_EQ(m->walkableLayer, 1 << 8); // 40 keeps its low five bits: 8
    EXPECT_EQ(m->treeLayer, 1 << 9);
}

TEST_F(ManagerTest, AMaskTakesTheLowFiveBitsOfTheLayerNumber) {
    struct Case {
        int layer, mask;
    };
    // Shifting by the low five bits makes 32 act as 0 and -1 as 31. Bit 31 is the sign bit, hence
    // INT_MIN.
    const Case cases[] = {{0, 1}, {8, 256}, {9, 512}, {31, INT_MIN}, {32, 1}, {40, 256}, {-1, INT_MIN}};
    for (const Case& c : cases) {
        SceneObject* o = SceneObject::Create("Camera " + std::to_string(c.layer));
        // Kept inactive while the layers are set; otherwise the defaults 8 and 9 would be
        // converted before the case's numbers arrive.
        o->SetActive(false);
        auto* m = o->AddComponent<Manager>();
        m->walkableLayer = c.layer;
        m->treeLayer = c.layer;
        o->SetActive(true);
        EXPECT_EQ(m->walkableLayer, c.mask) << c.layer;
        EXPECT_EQ(m->treeLayer, c.mask) << c.layer;
    }
}

} // namespace
