/*
 * Builds and removes ponds through the builder in a loaded home scene, then compares terrain
 * samples, the collider's ground height and the water's local height with worked values. One
 * static flag, PrefsKey::HaveEditTerrain, links the ponds: the placement that digs sets it, later
 * ponds leave the ground alone while it is set, and a removal clears it. Tests place and remove at
 * world points and read heights back through Centre, H or GroundY.
 */
#include "game/services/terrain/InternalEditTerrainAddon.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/terrain/TerrainSave.h"
#include "game/services/terrain/TerrainUtil.h"
#include "game/services/water/WaterSurface.h"
#include "platform/building/BuildManager.h"
#include "platform/building/Builder.h"
#include "platform/building/BuildingSystem.h"
#include "platform/building/Piece.h"
#include "tests/game/services/terrain/TerrainFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace platform::building;

namespace {

// The home scene of the fixtures: a flat terrain at half of its 100-unit height
// (y = 50) over 64 x 64 units, 33 samples a side, and the builder with the pond.
class PondTest : public primeval::testing::TerrainFixture {
protected:
    void Configure(WorldSettings& s) override { s.contentFolder = primeval::testing::TestContentFolder() / "terrain"; }
    void SetUp() override {
        TerrainFixture::SetUp();
        LoadHome("HomeScene");
    }
    // Fetches the builder, terrain and height data again after each load, because H and Centre
    // read through these members and would otherwise still look at the previous scene's terrain.
    void LoadHome(std::string_view scene) {
        SceneManager::LoadScene(scene);
        World().StepFrames(2); // loaded at the end of the first frame, started in the next
        builder = Builder::Instance();
        terrain = Terrain::ActiveTerrain();
        data = terrain ? terrain->TerrainDataAsset() : nullptr;
    }
    // Puts the camera 10 units up and 10 back along z, so it looks down at the point at 45
    // degrees. The builder works from this view, so aiming comes before placing or picking a
    // target.
    void Aim(const Vector3& at) {
        SceneObject& eye = Camera::Main()->Object();
        eye.SetPosition(at + Vector3(0, 10, -10));
        eye.LookAt(at);
    }
    // Goes through placement mode and back to none, then runs one frame before the caller checks
    // anything. Piece 1 is the pond.
    Piece* Place(const Vector3& at) {
        Aim(at);
        builder->SelectPrefab(BuildManager::Instance()->GetPieceById(1));
        builder->ChangeMode(BuildMode::Placement);
        Piece* placed = builder->PlacePrefab();
        builder->ChangeMode(BuildMode::None);
        World().Step();
        return placed;
    }
    // UpdateBuilder has to run after the aim, since it finds the target that DestroyPrefab then
    // removes. The ASSERT macros need a void function, and a failed one leaves only this helper,
    // not the calling test.
    void Remove(const Vector3& at) {
        builder->ChangeMode(BuildMode::Destruction);
        Aim(at);
        builder->UpdateBuilder();
        ASSERT_NE(builder->CurrentTarget(), nullptr);
        ASSERT_TRUE(builder->DestroyPrefab());
        builder->ChangeMode(BuildMode::None);
        World().Step();
    }
    static SceneObject& Water(Piece* pond) { return *pond->Object().GetChild(0); }
    // Normalised heights of the 5 x 5 samples a pond at (x, z) covers, from the centre index.
    float Centre(float x, float z) const {
        const auto i = TerrainUtil::GetHeightmapIndex(*terrain, {x, 0, z});
        return H(i[0], i[1]);
    }

    Builder* builder = nullptr;
    static constexpr float kFlat = 0.5f;
    static constexpr float kStep = 0.01f; // one unit of the 100-unit terrain
};

TEST_F(PondTest, OnlyTheFirstPondSinksButEveryPondLowersItsWater) {
    Piece* first = Place({20, 50, 20});
    EXPECT_TRUE(PrefsKey::HaveEditTerrain);
    EXPECT_NEAR(Centre(20, 20), kFlat - kStep, 1e-6f);
    EXPECT_FLOAT_EQ(H(8, 8), kFlat - kStep);   // (20 / 64) x 33 = 10: samples 8..12
    EXPECT_FLOAT_EQ(H(13, 10), kFlat);
    EXPECT_FLOAT_EQ(Water(first).LocalPosition().y, -0.4f);
    EXPECT_TRUE(Water(first).GetComponent<WaterSurface>()->ParticlesEffect);

    // (44 / 64) x 33 = 22.7 gives index 22, so this pond would cover samples 20..24, clear of the
    // first one's 8..12. A flat reading here means that it did not dig.
    Piece* second = Place({44, 50, 44});
    EXPECT_FLOAT_EQ(Centre(44, 44), kFlat);
    EXPECT_FLOAT_EQ(Water(second).LocalPosition().y, -0.4f);

    // Removing the second, which never dug, still raises the ground under it and clears the flag.
    Remove({44, 50, 44});
    // The flag is cleared although the first pond still stands in its hollow.
    EXPECT_FALSE(PrefsKey::HaveEditTerrain);
    EXPECT_NEAR(Centre(44, 44), kFlat + kStep, 1e-6f);
    EXPECT_NEAR(Centre(20, 20), kFlat - kStep, 1e-6f);
    // So the next pond digs again.
    Place({8, 50, 40});
    EXPECT_TRUE(PrefsKey::HaveEditTerrain);
    // Index (4, 20) covers samples 2..6 by 18..22, which neither earlier pond touched, so the dig
    // starts from 0.5 and ends at 0.49.
    EXPECT_NEAR(Centre(8, 40), kFlat - kStep, 1e-6f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PondTest, APondDigsItsGroundAndGivesItBackWhenRemovedAndTheFileKeepsTheShape) {
    World().Step();
    EXPECT_NEAR(GroundY(20, 20), 50.0f, 1e-3f);
    Place({20, 50, 20});
    EXPECT_NEAR(GroundY(20, 20), 49.0f, 1e-3f); // the collider follows the edit
    // Aimed one unit lower than the placement, at the level the ground has sunk to.
    Remove({20, 49, 20});
    EXPECT_NEAR(GroundY(20, 20), 50.0f, 1e-3f);
    // The whole map is compared, so the rise on removal must cover exactly the samples that the
    // sink lowered.
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x) ASSERT_NEAR(H(x, z), kFlat, 1e-6f) << x << "," << z;

    // Saved, edited, restored.
    TerrainSave& saver = *SceneObject::FindByName("Terrain")->GetComponent<TerrainSave>();
    ASSERT_TRUE(saver.saveTerrain());
    // Lifts samples 12..20 on both axes by 7 / 100 = 0.07, which puts the ground at (32, 32),
    // sample 16, at 57. All of them lie inside the 32 x 32 samples that the file holds.
    TerrainUtil::Rise(*terrain, TerrainUtil::Index{16, 16}, 7.0f, 9, true);
    EXPECT_NEAR(GroundY(32, 32), 57.0f, 1e-3f);
    ASSERT_TRUE(saver.reserveTerrain());
    EXPECT_NEAR(GroundY(32, 32), 50.0f, 1e-3f);
}

TEST_F(PondTest, APondThatDoesNotEditOrAnEventOutsideRemovalChangesNothing) {
    // Set on the piece that Place selects, so the pond placed from it does not edit. It is
    // switched back below because the second half of the test needs a pond that digs.
    BuildManager::Instance()->GetPieceById(1)->Object().GetComponent<InternalEditTerrainAddon>()->EditTerrain = false;
    Piece* still = Place({20, 50, 20});
    EXPECT_FLOAT_EQ(Centre(20, 20), kFlat);
    // The water stays at 0.1 here, against -0.4 for a pond that edits the terrain.
    EXPECT_FLOAT_EQ(Water(still).LocalPosition().y, 0.1f);
    EXPECT_FALSE(Water(still).GetComponent<WaterSurface>()->ParticlesEffect);
    Remove({20, 50, 20});
    EXPECT_FLOAT_EQ(Centre(20, 20), kFlat);
    BuildManager::Instance()->GetPieceById(1)->Object().GetComponent<InternalEditTerrainAddon>()->EditTerrain = true;

    Piece* pond = Place({40, 50, 40});
    EXPECT_NEAR(Centre(40, 40), kFlat - kStep, 1e-6f);
    // The destroyed event alone must not give the ground back: outside the Removal state a rise
    // would bring the centre from 0.49 to 0.5 and clear the flag.
    for (PieceState s : {PieceState::Placed, PieceState::Preview, PieceState::Edit}) {
        pond->ChangeState(s);
        BuildingSystem::PieceDestroyed().Invoke(*pond);
        EXPECT_NEAR(Centre(40, 40), kFlat - kStep, 1e-6f);
        EXPECT_TRUE(PrefsKey::HaveEditTerrain);
    }
    // Once the add-on is gone its listeners are too.
    DestroyImmediate(pond->Object().GetComponent<InternalEditTerrainAddon>());
    // Removal is the state in which the event would raise the ground, so an unchanged 0.49 shows
    // that no listener is left.
    pond->ChangeState(PieceState::Removal);
    BuildingSystem::PieceDestroyed().Invoke(*pond);
    EXPECT_NEAR(Centre(40, 40), kFlat - kStep, 1e-6f);
    EXPECT_TRUE(PrefsKey::HaveEditTerrain);
}

TEST_F(PondTest, WithoutATerrainNothingIsTouched) {
    // The terrain member points at a destroyed object from here on, so this test must not call
    // Centre.
    DestroyImmediate(SceneObject::FindByName("Terrain"));
    SceneObject* floor = SceneObject::Create("Floor");
    floor->SetLayer(kGroundLayer);
    floor->AddComponent<BoxCollider>()->SetSize({100, 1, 100});
    // A box one unit high centred at 49.5 has its top at y = 50, the level the pond is aimed at,
    // and it sits on the layer the terrain used.
    floor->SetPosition({20, 49.5f, 20});
    Piece* pond = Place({20, 50, 20});
    ASSERT_NE(pond, nullptr);
    EXPECT_FLOAT_EQ(Water(pond).LocalPosition().y, 0.1f);
    EXPECT_FALSE(PrefsKey::HaveEditTerrain);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

// The saved pond must leave the ground one step down after every load. A second dig would show as
// 0.48 instead of 0.49.
TEST_F(PondTest, AHomeReloadedWithItsPondDoesNotDigTwice) {
    LoadHome("HomeWithPond");
    EXPECT_NEAR(Centre(20, 20), kFlat - kStep, 1e-6f);
    SceneObject* pond = SceneObject::FindByName("Pond");
    ASSERT_NE(pond, nullptr);
    EXPECT_FLOAT_EQ(pond->GetChild(0)->LocalPosition().y, -0.4f);
    LoadHome("HomeWithPond");
    EXPECT_NEAR(Centre(20, 20), kFlat - kStep, 1e-6f);
    // The pond is looked up again because the earlier pointer belongs to the scene that was just
    // replaced.
    EXPECT_FLOAT_EQ(SceneObject::FindByName("Pond")->GetChild(0)->LocalPosition().y, -0.4f);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

} // namespace
