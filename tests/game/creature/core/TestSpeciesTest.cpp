// The test species, its rig and the test scene that the core's scene tests share.
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "tests/game/creature/core/CoreScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::TestSpecies;

class TestSpeciesTest : public primeval::testing::CoreSceneTest {};

TEST_F(TestSpeciesTest, TheSceneHasTheTerrainWaterTreesAndTheManagerOnTheMainCamera) {
    ASSERT_NE(manager, nullptr);
    EXPECT_FLOAT_EQ(manager->WaterAlt, 55.0f);
    EXPECT_EQ(manager->walkableLayer, 1 << 8);
    EXPECT_EQ(manager->treeLayer, 1 << 9);
    EXPECT_EQ(manager->waterLayer, Layers::kWater);
    EXPECT_EQ(manager->environmentState, Manager::EnvironmentState::GameScene);
    ASSERT_TRUE(manager->T);
    EXPECT_FLOAT_EQ(GroundHeight(128, 100), kMeadowHeight);
    EXPECT_LT(GroundHeight(192, 192), manager->WaterAlt - 5); // the lake's floor
    EXPECT_EQ(SceneObject::FindByName("Water")->Layer(), Layers::kWater);
    EXPECT_EQ(SceneObject::FindByName("Tree 1")->Layer(), Layers::NameToLayer("Tree"));
    EXPECT_EQ(SceneObject::FindByName("Terrain")->Layer(), Layers::NameToLayer("WalkLayer"));
}

TEST_F(TestSpeciesTest, TheRigHasTheChildOrderBonesCollidersAndSourcesTheCoreReads) {
    TestSpecies* c = PlaceOnGround("Test 1", 128, 100);
    SceneObject& root = c->Object();
    EXPECT_EQ(c->specie, "Test");
    EXPECT_FLOAT_EQ(c->withersSize, 1.0f);
    EXPECT_FLOAT_EQ(c->size, 1.0f);
    EXPECT_EQ(c->main.Get(), manager);
    ASSERT_EQ(manager->creaturesList.size(), 1u);
    // Head: its first child is the jaw, the jaw's first child the head-position marker.
    EXPECT_EQ(c->Head->GetChild(0)->Name(), "Jaw");
    EXPECT_EQ(c->Head->GetChild(0)->GetChild(0)->Name(), "HeadPos");
    // Legs down to a foot whose first child is the toe and the toe's first child its marker.
    EXPECT_EQ(c->Right_Foot0->GetChild(0)->Name(), "Right_Foot1");
    EXPECT_EQ(c->Left_Foot0->GetChild(0)->GetChild(0)->Name(), "Left_Foot2");
    // The body's colliders by part, all on the creature's one rigid body.
    for (const char* part : {"jaw", "head", "tail", "root"}) {
        SceneObject* holder = nullptr;
        for (Collider* col : root.GetComponentsInChildren<Collider>())
            if (col->Object().Name() == part) holder = &col->Object();
        ASSERT_NE(holder, nullptr) << part;
        EXPECT_EQ(holder->GetComponent<Collider>()->AttachedRigidbody(), c->body.Get()) << part;
    }
    ASSERT_EQ(c->source.size(), 2u);
    EXPECT_EQ(c->source[0].Get(), root.Find("Voice")->GetComponent<AudioSource>());
    EXPECT_EQ(c->source[1].Get(), root.Find("Body")->GetComponent<AudioSource>());
    EXPECT_TRUE(c->Smallstep && c->Hit_jaw && c->Test3);
    EXPECT_EQ(c->FollowBlood.Get(), root.GetComponent<GetFollowBlood>());
}

} // namespace
