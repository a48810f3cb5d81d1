// The status update: visibility and culling, the auto-hide, the animator state
// and the frame clock, the health bar, and freezing.
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/CallLog.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/hud_nav/HudNavigationElement.h"
#include "tests/game/creature/core/CoreScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::TestBiped;

// The main camera stands at (128, 65, 60) and looks along +z: a creature on the
// line behind it, (128, 65, 60 - d), is unseen and exactly d away.
constexpr float kCameraZ = 60.0f;
Vector3 BehindCamera(float distance) {
    return Vector3(128.0f, 65.0f, kCameraZ - distance);
}

class CreatureStatusTest : public primeval::testing::CoreSceneTest {
protected:
    // A creature kept active (the scene's realtime switch), for the frame clock.
    TestBiped* Realtime() {
        manager->RealtimeGame = true;
        return PlaceOnGround("Clock", 128, 100);
    }
};

TEST_F(CreatureStatusTest, TheFrameClockCutsTheCycleIntoSlotsRoundingHalvesToEven) {
    TestBiped* c = Realtime();
    struct Case {
        double normalizedTime;
        float slot;
    };
    const Case cases[] = {
        {1.7, 11},                              // the fraction 0.70000005 of 1.7f gives 10.500001
        {0.7, 10},                              // 10.5 rounds to even 10
        {2.5, 8},                               // 7.5 rounds to even 8
        {0.9, 14},                              // 13.5
        {0.1, 2},                               // 1.5
        {0.97, 15},                             // 14.55
        {3.0, 0},   {0.0333333, 0}, {-0.3, -4}, // the fraction keeps the sign: -4.5 rounds to even -4
    };
    for (const Case& k : cases) {
        c->currframe = 0;
        c->lastframe = 3;
        c->anm->SetStateNormalizedTime(k.normalizedTime);
        c->StatusUpdate();
        EXPECT_EQ(c->currframe, k.slot) << k.normalizedTime;
        EXPECT_EQ(c->lastframe, 3.0f) << k.normalizedTime;
        EXPECT_TRUE(c->OnAnm.IsName(TestBiped::kIdle));
    }

    // Slot 15 is followed by a reset, whatever the time says.
    c->anm->SetStateNormalizedTime(0.97);
    c->StatusUpdate();
    ASSERT_EQ(c->currframe, 15.0f);
    c->anm->SetStateNormalizedTime(0.5);
    c->StatusUpdate();
    EXPECT_EQ(c->currframe, 0.0f);
    EXPECT_EQ(c->lastframe, -1.0f);
    c->StatusUpdate();
    EXPECT_EQ(c->currframe, 8.0f); // and runs on from the time again
}

TEST_F(CreatureStatusTest, ATransitionPastHalfHoldsTheClockAtZeroSoACueAtZeroPlaysEachStep) {
    TestBiped* c = Realtime();
    c->anm->SetInteger("Move", 1);
    c->anm->Advance(0.02f);
    c->anm->Advance(0.02f); // into the first half of the 0.2 s move to the walk
    ASSERT_TRUE(c->anm->IsInTransition(0));
    ASSERT_LT(c->anm->GetAnimatorTransitionInfo(0).NormalizedTime(), 0.5f);
    c->currframe = 0;
    c->StatusUpdate();
    // Within a transition the species dispatch on the state it leads to.
    EXPECT_TRUE(c->OnAnm.IsName(TestBiped::kWalk));
    EXPECT_EQ(c->currframe, Mathf::Round(c->OnAnm.NormalizedTime() * 15.0f));
    EXPECT_NE(c->lastframe, -1.0f);

    while (c->anm->GetAnimatorTransitionInfo(0).NormalizedTime() <= 0.5f) c->anm->Advance(0.02f);
    ASSERT_TRUE(c->anm->IsInTransition(0));
    c->cues.clear();
    for (int step = 0; step < 3; ++step) {
        c->currframe = 9; // whatever the last step left
        c->StatusUpdate();
        EXPECT_EQ(c->currframe, 0.0f) << step;
        EXPECT_EQ(c->lastframe, -1.0f) << step;
        c->IsOnGround = true;
        c->PlaySound("Step", 0);
    }
    EXPECT_EQ(c->cues, (std::vector<std::string>{"Step", "Step", "Step"}));
}

TEST_F(CreatureStatusTest, AnUnseenCreatureIsCulledBeyond100FromTheCameraAndACorpseIsRemoved) {
    struct Case {
        float distance;
        const char* behavior;
        bool paused;
        bool active;
        bool removed;
    };
    const Case cases[] = {
        {100.0f, "", false, true, false},
        {100.01f, "", false, false, false},
        {100.0f, "Dead", false, true, false},
        {100.01f, "Dead", false, false, true},
        {100.0f, "Dead", true, false, false}, // a pause only stops a corpse, near or far
        {100.01f, "Dead", true, false, false},
    };
    for (const Case& k : cases) {
        TestBiped* c = Place("Far", BehindCamera(k.distance));
        manager->IsPause = k.paused;
        c->IsActive = true;
        c->behavior = k.behavior;
        c->anm->SetCullingMode(AnimatorCullingMode::AlwaysAnimate);
        c->StatusUpdate();
        manager->IsPause = false;
        EXPECT_FALSE(c->IsVisible);
        EXPECT_EQ(c->IsActive, k.active) << k.distance << " " << k.behavior << " " << k.paused;
        EXPECT_EQ(c->anm->CullingMode(),
                  k.active ? AnimatorCullingMode::AlwaysAnimate : AnimatorCullingMode::CullCompletely);
        const bool listed =
            !manager->creaturesList.empty() && manager->creaturesList.back().Get() == &c->Object();
        EXPECT_EQ(listed, !k.removed) << k.distance << " " << k.behavior << " " << k.paused;
        World().Step();
        EXPECT_EQ(SceneObject::FindByName("Far") == nullptr, k.removed);
        if (!k.removed) DestroyImmediate(&c->Object());
        manager->creaturesList.clear();
    }
}

TEST_F(CreatureStatusTest, ASeenCreatureIsActiveAtAnyDistanceAndAlwaysAnimates) {
    // 150 ahead of the camera: on screen once a frame has been drawn.
    TestBiped* c = PlaceOnGround("Seen", 128, kCameraZ + 150);
    World().Step();
    ASSERT_TRUE(c->rend[0]->IsVisible());
    c->IsActive = false;
    c->anm->SetCullingMode(AnimatorCullingMode::CullCompletely);
    c->StatusUpdate();
    EXPECT_TRUE(c->IsVisible);
    EXPECT_TRUE(c->IsActive);
    EXPECT_EQ(c->anm->CullingMode(), AnimatorCullingMode::AlwaysAnimate);
    EXPECT_FLOAT_EQ(c->anm->Speed(), 1.0f);

    // The player's creature and IsAlwaysVisible count as seen without a mesh on screen.
    TestBiped* player = Place("Player", BehindCamera(150));
    player->IsPlayer = true;
    TestBiped* always = Place("Always", BehindCamera(150));
    always->IsAlwaysVisible = true;
    always->AnimSpeed = 0.5f;
    for (TestBiped* k : {player, always}) {
        k->StatusUpdate();
        EXPECT_TRUE(k->IsVisible && k->IsActive) << k->Object().Name();
    }
    EXPECT_FLOAT_EQ(always->anm->Speed(), 0.5f);
}

TEST_F(CreatureStatusTest, APauseMakesEveryCreatureInactiveUnlessTheGameRunsInRealtime) {
    TestBiped* wild = PlaceOnGround("Wild", 128, 100);
    TestBiped* player = PlacePlayer("Player", 130, 100);
    World().Step();
    World().Step();
    ASSERT_TRUE(wild->IsActive && player->IsActive);

    manager->IsPause = true;
    World().Step();
    EXPECT_FALSE(wild->IsActive);
    EXPECT_FALSE(player->IsActive);
    EXPECT_FALSE(player->IsVisible);
    EXPECT_EQ(wild->anm->CullingMode(), AnimatorCullingMode::CullCompletely);
    const int loop = wild->loop;
    World().Step();
    EXPECT_EQ(wild->loop, loop); // no needs while inactive

    manager->RealtimeGame = true;
    World().Step();
    EXPECT_TRUE(wild->IsActive && player->IsActive);

    manager->RealtimeGame = false;
    World().Step();
    EXPECT_FALSE(wild->IsActive);
    manager->IsPause = false;
    World().Step();
    EXPECT_TRUE(wild->IsActive && player->IsActive);
}

TEST_F(CreatureStatusTest, AnAutoHidingCreatureIsRemovedWhenInactiveUnseenFarAndLongEnoughAfterItsSpawn) {
    World().StepSeconds(25); // the game clock passes 20 s
    struct Case {
        bool autoHide;
        float secondsSinceSpawn;
        float distance;
        bool active;
        bool spawned;
        bool removed;
    };
    const Case cases[] = {
        {true, 20, 200, false, false, true},     {true, 20, 200, false, true, true},
        {true, 25, 250, false, false, true},     {true, 19.5f, 200, false, false, false},
        {true, 20, 199.9f, false, false, false}, {false, 25, 250, false, false, false},
        {true, 25, 250, true, false, false}, // still active: culled on this step, not hidden
    };
    for (const Case& k : cases) {
        TestBiped* c = Place("Hider", BehindCamera(k.distance));
        SceneObject* pivot =
            SceneObject::Create(std::string(platform::hud_nav::HudNavigationElement::kPivotName));
        pivot->SetParent(&c->Object());
        World().Step(); // the creature starts and gets its bar
        c->FollowBlood->Show();
        c->IsAutoHide = k.autoHide;
        c->AutoHideTime = Time::GameTime() - k.secondsSinceSpawn;
        c->IsActive = k.active;
        c->IsSpawned = k.spawned;
        SpawnManager::Instance->Dinos = {DinosState{.DinoName = "Hider", .CurrentNumber = 1}};
        c->StatusUpdate();
        EXPECT_FALSE(c->IsActive);
        EXPECT_EQ(BarShown(*c), !k.removed) << k.distance;
        EXPECT_EQ(pivot->ActiveSelf(), !k.removed) << k.distance;
        EXPECT_EQ(manager->creaturesList.empty(), k.removed) << k.distance;
        // A spawned creature counts its species down as it goes back to the spawner.
        EXPECT_EQ(SpawnManager::Instance->Dinos[0].CurrentNumber, k.removed && k.spawned ? 0 : 1);
        if (k.removed) {
            World().Step(); // destruction takes effect at the end of the frame
            EXPECT_EQ(SceneObject::FindByName("Hider") == nullptr, !k.spawned) << k.distance;
        }
        if (SceneObject* left = SceneObject::FindByName("Hider")) DestroyImmediate(left);
        manager->creaturesList.clear();
    }
}

TEST_F(CreatureStatusTest, AHealthChangeShowsTheBarOfAWildCreatureAndRefreshesTheDisplay) {
    manager->RealtimeGame = true;
    TestBiped* wild = PlaceOnGround("Wild", 128, 100);
    TestBiped* player = PlacePlayer("Player", 130, 100);
    TestBiped* follower = PlaceOnGround("Follower", 126, 100);
    follower->IsFollower = true;
    World().Step();                                  // they start and get their bars
    wild->loop = player->loop = follower->loop = 0; // no needs tick in this test
    for (TestBiped* c : {wild, player, follower}) c->beforeHealth = c->Health = 100;
    UIMainScene& hub = *UIMainScene::Instance;
    hub.PlayerHealth->SetFillAmount(0.5f);

    wild->StatusUpdate();
    EXPECT_FALSE(BarShown(*wild)) << "no change, no display";
    EXPECT_FLOAT_EQ(BarFill(*wild), 1.0f);

    wild->Health = 80;
    wild->StatusUpdate();
    EXPECT_FLOAT_EQ(wild->beforeHealth, 80.0f);
    EXPECT_TRUE(BarShown(*wild));
    EXPECT_FLOAT_EQ(BarFill(*wild), 0.8f);
    wild->Health = 0;
    wild->StatusUpdate();
    EXPECT_FALSE(BarShown(*wild));

    // The player's creature has no overhead bar up: only the HUD shows its health.
    player->Health = 70;
    player->StatusUpdate();
    EXPECT_FALSE(BarShown(*player));
    EXPECT_FLOAT_EQ(hub.PlayerHealth->FillAmount(), 0.7f);

    // A follower's bar is neither shown nor filled, though the change is noted.
    follower->Health = 60;
    follower->StatusUpdate();
    EXPECT_FLOAT_EQ(follower->beforeHealth, 60.0f);
    EXPECT_FALSE(BarShown(*follower));
    EXPECT_FLOAT_EQ(BarFill(*follower), 1.0f);
    EXPECT_FLOAT_EQ(hub.PlayerHealth->FillAmount(), 0.7f);
}

TEST_F(CreatureStatusTest, AFrozenCreatureStopsItsClockAndNeedsButCountsDownItsHitAndShowsHealthChanges) {
    TestBiped* c = Realtime();
    World().Step();
    c->Frozen(true);
    EXPECT_TRUE(c->isFrozen);
    EXPECT_FALSE(c->IsActive);
    EXPECT_FALSE(c->UseAI);
    EXPECT_EQ(c->body->Constraints(), RigidbodyConstraints::FreezeAll);

    c->currframe = 4;
    c->loop = 10;
    c->lastHit = 2;
    c->anm->SetStateNormalizedTime(0.5);
    c->beforeHealth = c->Health = 100;
    c->StatusUpdate();
    EXPECT_FALSE(c->IsActive);
    EXPECT_EQ(c->currframe, 4.0f);
    EXPECT_EQ(c->loop, 10);
    EXPECT_EQ(c->lastHit, 1.0f);
    EXPECT_FALSE(BarShown(*c));

    c->Health = 60;
    c->StatusUpdate();
    EXPECT_TRUE(BarShown(*c));
    EXPECT_FLOAT_EQ(BarFill(*c), 0.6f);
    EXPECT_FLOAT_EQ(c->beforeHealth, 60.0f);
    c->StatusUpdate();
    EXPECT_EQ(c->lastHit, 0.0f); // not below 0

    c->Frozen(false);
    EXPECT_TRUE(c->IsActive && c->UseAI);
    EXPECT_EQ(c->body->Constraints(),
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
}

TEST_F(CreatureStatusTest, AFrozenCreatureHitDownToZeroIsReleasedAndHandledAsDeadInTheSameStep) {
    TestBiped* c = Realtime();
    c->Frozen(true);
    c->Health = 0;
    CallLog::Clear();
    c->StatusUpdate();
    EXPECT_FALSE(c->isFrozen);
    EXPECT_TRUE(c->IsActive);
    EXPECT_EQ(c->behavior, "Dead");
    EXPECT_FALSE(c->IsFirstDead);
    ASSERT_EQ(manager->deadList.size(), 1u);
    EXPECT_EQ(manager->deadList[0].Get(), &c->Object());
    EXPECT_EQ(c->body->Constraints(),
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
}

} // namespace
