// The test species, its rig and the test scene that the core's scene tests share.
#include "engine/audio/AudioRecorder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/terrain/Terrain.h"
#include "tests/game/creature/core/CoreScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::TestBiped;

class TestBipedTest : public primeval::testing::CoreSceneTest {};

TEST_F(TestBipedTest, TheSceneHasTheTerrainWaterTreesAndTheManagerOnTheMainCamera) {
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

TEST_F(TestBipedTest, TheRigHasTheChildOrderBonesCollidersAndSourcesTheCoreReads) {
    TestBiped* c = PlaceOnGround("Test 1", 128, 100);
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

namespace {

using primeval::testing::TestBiped;

class TestBipedStepTest : public primeval::testing::CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        manager->RealtimeGame = true;
        c = PlaceOnGround("Test 1", 128, 100);
        c->IsOnGround = true;
    }
    // One physics step of the species in `state` at normalised time `nt`.
    void StepIn(const char* state, float nt) {
        c->anm->Play(state, 0, nt);
        c->FixedUpdate();
    }
    int Played(const char* clip) const { return AudioRecorder::Current().Count(clip); }

    TestBiped* c = nullptr;
};

TEST_F(TestBipedStepTest, ACuePlaysOncePerSlotAndAnUnhandledNameNeitherPlaysNorTakesTheSlot) {
    c->currframe = 4;
    c->lastframe = -1;
    c->PlaySound("Growl", 4); // not this species' cue
    EXPECT_EQ(c->lastframe, -1.0f);
    c->PlaySound("Step", 5); // another slot
    c->PlaySound("", 4);
    EXPECT_EQ(Played("Step"), 0);
    c->PlaySound("Step", 4);
    c->PlaySound("Step", 4);
    EXPECT_EQ(Played("Step"), 1);
    EXPECT_EQ(c->lastframe, 4.0f);
    ASSERT_NE(AudioRecorder::Current().Last(), nullptr);
    EXPECT_EQ(AudioRecorder::Current().Last()->source.Get(), c->source[1].Get());

    // In the air a step plays nothing but still takes its slot.
    c->IsOnGround = false;
    c->currframe = 6;
    c->PlaySound("Step", 6);
    EXPECT_EQ(Played("Step"), 1);
    EXPECT_EQ(c->lastframe, 6.0f);
    // Under water the footfall is the water's, afloat the splash.
    c->IsInWater = true;
    c->currframe = 7;
    c->PlaySound("Step", 7);
    EXPECT_EQ(Played("Waterflush"), 1);
    EXPECT_EQ(c->cues, (std::vector<std::string>{"Step", "Step", "Step"}));
}

TEST_F(TestBipedStepTest, TheAttackStateOpensTheAttackWindowWithinItsTimes) {
    struct Case {
        float nt;
        bool attack;
    };
    for (const Case k : {Case{0.05f, false}, Case{0.5f, true}, Case{0.95f, false}}) {
        StepIn(TestBiped::kAttack, k.nt);
        EXPECT_TRUE(c->OnAnm.IsName(TestBiped::kAttack));
        EXPECT_EQ(c->OnAttack, k.attack) << k.nt;
    }
    StepIn(TestBiped::kWalk, 0.5f);
    EXPECT_FALSE(c->OnAttack);
}

TEST_F(TestBipedStepTest, TheDeathStateCuesDieOnceWhichMarksTheCorpseAndGettingUpClearsIt) {
    StepIn(TestBiped::kDie, 0.8f); // slot 12
    EXPECT_EQ(c->currframe, 12.0f);
    EXPECT_TRUE(c->IsDead);
    EXPECT_TRUE(c->OnReset);
    EXPECT_EQ(c->cues, std::vector<std::string>{"Die"});
    c->lastframe = -1;
    StepIn(TestBiped::kDie, 0.8f);
    EXPECT_EQ(c->cues.size(), 1u); // a corpse cues nothing more

    StepIn(TestBiped::kGetUp, 0.2f);
    EXPECT_FALSE(c->IsDead);
    EXPECT_TRUE(c->OnReset);
}

TEST_F(TestBipedStepTest, FeedingAndSleepPinTheBody) {
    for (const char* state : {TestBiped::kEat, TestBiped::kDrink, TestBiped::kSleep}) {
        StepIn(state, 0.3f);
        EXPECT_TRUE(c->IsConstrained && c->OnReset) << state;
    }
    StepIn(TestBiped::kIdle, 0.3f);
    EXPECT_FALSE(c->IsConstrained || c->OnReset);
}

} // namespace
