// The controller frame's stick force, its turn toward the camera and what it
// hands the player's input and the HUD.
#include "engine/core/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "game/creature/air/FlyerMoves.h"
#include "game/creature/land/LargeBipedMoves.h"
#include "game/creature/land/OrnithopodMoves.h"
#include "game/creature/land/SauropodMove.h"
#include "game/creature/land/SmallBipedMoves.h"
#include "game/creature/water/AmphibiousMoves.h"
#include "game/creature/water/SwimmerMoves.h"
#include "game/ui/game/UIMainScene.h"
#include "tests/game/creature/land/PlayerFrameFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Pins down what one physics step of a player-driven creature makes of the stick: the force it
// pushes with, its turn toward the camera, and the idle codes and water state it passes to the
// buttons. The tests build a creature with Make, set flags and stick, run a step, then read
// MoveVec, the pending acceleration, the rig's horizontal axis or the animator. MoveVec and the
// rotation carry over from step to step, so the order of steps within a test matters.
class PlayerFrameMotionTest : public primeval::testing::PlayerFrameTest {
protected:
    // Makes a T in `state` with a bone of its own for every bone field.
    template <class T>
    std::function<PlayerFrame*()> Maker(const char* state) {
        // Nothing is built until the returned function is called, so a table can list many
        // creatures without placing them. It captures the fixture and the bare pointer `state`, so
        // call it within the test and pass a literal or other text that outlives it. GiveBones
        // comes after Make and fills only the bones still unset.
        return [this, state] {
            PlayerFrame* c = Make<T>({state});
            GiveBones(*c);
            return c;
        };
    }
};

// The player's speed is the record's default 20; the body faces +z.
TEST_F(PlayerFrameMotionTest, TheStickForceIsAWalkOrRunForceAlongTheBodyBackwardsWithTheStick) {
    struct Case {
        const char* what;
        bool troo; // else RexMove
        float x, y;
        bool onGround;
        float forceZ;
        bool inWater = false;
    };
    // Ahead, the walk force is 10 and the run force 20, and Y 0.5 already runs; within each range
    // the amount of Y does not count. Backwards the force is 10 x Y, so -0.2 gives -2. Without
    // ground contact a fifth is left: 20 / 5 = 4, 10 / 5 = 2. TrooMove also scales by 1 - |X| / 2,
    // so X -0.5 on a run gives 20 x 0.75 = 15.
    const Case cases[] = {
        {"pulled back fully", false, 0, -1, true, -10},
        {"pulled back a fifth", false, 0, -0.2f, true, -2},
        {"a light push walks", false, 0, 0.1f, true, 10},
        {"just below half still walks", false, 0, 0.49f, true, 10},
        {"half runs", false, 0, 0.5f, true, 20},
        {"full runs", false, 0, 1, true, 20},
        {"sideways deflection does not slow RexMove", false, 1, 1, true, 20},
        {"off the ground a fifth", false, 0, 1, false, 4},
        {"off the ground walking", false, 0, 0.3f, false, 2},
        {"wading without ground contact a fifth", false, 0, 1, false, 4, true},
        {"TrooMove full ahead", true, 0, 1, true, 20},
        {"TrooMove X 1 halves it", true, 1, 1, true, 10},
        {"TrooMove X -0.5 takes a quarter", true, -0.5f, 1, true, 15},
        {"TrooMove X 1 on a walk", true, 1, 0.3f, true, 5},
        {"TrooMove backwards with X 1", true, 1, -1, true, -5},
    };
    for (const Case& c : cases) {
        // Both arms are cast because the conditional needs one common pointer type.
        PlayerFrame* p = c.troo ? static_cast<PlayerFrame*>(Make<TrooMove>({"Troo|IdleA"}))
                                : static_cast<PlayerFrame*>(Make<RexMove>({"Rex|Idle1A"}));
        p->IsOnGround = c.onGround;
        p->IsInWater = c.inWater;
        // Takes whatever building the creature may have left pending, so the reading after the
        // step holds that step's push alone.
        Pending(*p);
        Step(*p, c.x, c.y);
        const Vector3 expected(0, 0, c.forceZ);
        EXPECT_NEAR(Vector3::Distance(p->MoveVec, expected), 0.0f, 1e-4f) << c.what;
        Vector3 pushed = Pending(*p).acceleration;
        pushed.y = 0; // off the ground gravity acts too, in the water the float
        EXPECT_NEAR(Vector3::Distance(pushed, expected), 0.0f, 1e-4f)
            << c.what << ": the force is added as an acceleration";
        // Every case uses Make's default spot, so the body goes at once, before the next one is
        // placed there.
        DestroyImmediate(&p->Object());
    }
}

// A step at rest leaves the body's remaining velocity in MoveVec. With Y exactly 0 and X deflected
// no new force is worked out and the stored vector is pushed again, so the same kind of sideways
// stick gives (0, -2, 0) after a rest and z 20 after a run.
TEST_F(PlayerFrameMotionTest, AStickAtRestStopsTheBodyAtOnceAndASidewaysStickReappliesTheLastForce) {
    RexMove* rex = Make<RexMove>({"Rex|Idle1A"});
    rex->body->SetVelocity(Vector3(3, -2, 5));
    Step(*rex);
    EXPECT_EQ(rex->MoveVec, Vector3(0, -2, 0)) << "at rest: horizontal motion stops, the fall goes on";
    EXPECT_EQ(rex->body->Velocity(), Vector3(0, -2, 0));
    EXPECT_EQ(Pending(*rex).acceleration, Vector3::Zero());

    Step(*rex, 1, 0);
    EXPECT_EQ(rex->MoveVec, Vector3(0, -2, 0)) << "exactly sideways after a step at rest";
    EXPECT_EQ(Pending(*rex).acceleration, Vector3(0, -2, 0));

    // Y 1 stores the run force 20 in MoveVec. Its push is taken here so that the later reading
    // belongs to the sideways step.
    Step(*rex, 0, 1);
    Pending(*rex);
    Rigidbody& body = *rex->body;
    body.SetVelocity(Vector3(1, 0, 4));
    Step(*rex, -1, 0);
    EXPECT_NEAR(rex->MoveVec.z, 20.0f, 1e-4f) << "exactly sideways after walking: the walk force again";
    EXPECT_NEAR(Pending(*rex).acceleration.z, 20.0f, 1e-4f);
    EXPECT_EQ(body.Velocity(), Vector3(1, 0, 4)) << "a deflected stick does not stop the body";
}

// For the force, a lock state acts like a stick at rest: only the vertical velocity survives and
// nothing is pushed. The orbit still uses the real stick, so X 1 adds 2 to the axis.
TEST_F(PlayerFrameMotionTest, ALockStateStopsTheBodyButTheStickStillTurnsTheCamera) {
    RexMove* rex = Make<RexMove>({"Rex|Sleep", "Rex|Idle1A"});
    Camera::Main()->Object().SetRotation(Quaternion::Euler(0, 90, 0));
    Play(*rex, "Rex|Sleep", 0.2f);
    rex->body->SetVelocity(Vector3(2, -1, 2));
    const float before = freeLook->xAxis.value;
    Step(*rex, 1, 1);
    EXPECT_EQ(rex->MoveVec, Vector3(0, -1, 0));
    EXPECT_EQ(Pending(*rex).acceleration, Vector3::Zero());
    EXPECT_FLOAT_EQ(freeLook->xAxis.value, before + 2.0f);
    // The body still turns toward the camera's heading.
    const Quaternion expected = Quaternion::Lerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.1f);
    EXPECT_NEAR(Quaternion::Angle(rex->Object().Rotation(), expected), 0.0f, 0.01f);
}

// A living body at rest keeps its fall, but a dead one loses the vertical part too: (1, 1, 1)
// becomes zero. The push is held as a pending acceleration, so zeroing the velocity does not take
// it back.
TEST_F(PlayerFrameMotionTest, ADeadCreatureStillGetsTheStickForceThenItsVelocityIsZeroed) {
    RexMove* rex = Make<RexMove>({"Rex|Idle1A"});
    rex->IsDead = true;
    rex->body->SetVelocity(Vector3(1, 1, 1));
    const float before = freeLook->xAxis.value;
    Step(*rex, 1, 1);
    EXPECT_NEAR(Pending(*rex).acceleration.z, 20.0f, 1e-4f) << "the force does not test IsDead";
    EXPECT_EQ(rex->body->Velocity(), Vector3::Zero());
    EXPECT_FLOAT_EQ(freeLook->xAxis.value, before) << "the camera no longer follows the stick";
    EXPECT_TRUE(rex->CanXValue);
}

TEST_F(PlayerFrameMotionTest, TheStickOrbitsTheRigAndTheBodyFollowsTheCamerasYaw) {
    RexMove* rex = Make<RexMove>({"Rex|Idle1A"}, 128, 100, 0);
    Camera::Main()->Object().SetRotation(Quaternion::Euler(0, 90, 0));
    // A start other than 0 shows that the orbit adds to the axis instead of setting it: 10 + 2 x
    // 0.5 = 11.
    freeLook->xAxis.value = 10;
    Step(*rex, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(freeLook->xAxis.value, 11.0f) << "2 x X per step";
    EXPECT_NEAR(rex->targetEuler.y, 90.0f, 1e-3f);
    const Quaternion expected = Quaternion::Lerp(Quaternion::Identity(), Quaternion::Euler(0, 90, 0), 0.1f);
    EXPECT_NEAR(Quaternion::Angle(rex->Object().Rotation(), expected), 0.0f, 0.01f);
    EXPECT_FALSE(rex->CanXValue) << "a deflected stick keeps the touch look off the horizontal axis";

    Step(*rex, 0, 1);
    EXPECT_FLOAT_EQ(freeLook->xAxis.value, 11.0f) << "no X, no orbit";

    // Read only now, because the step before also turned the body toward the camera's yaw.
    const Quaternion before = rex->Object().Rotation();
    Step(*rex);
    EXPECT_TRUE(rex->CanXValue);
    EXPECT_NEAR(rex->Object().EulerAngles().y, before.EulerAngles().y, 1e-3f) << "at rest it keeps its yaw";

    // 2 x 0.025 gives the blend of 0.05 used below. The target takes its pitch of 10 from normAng
    // and its yaw from the body itself, so settling onto a slope does not swing the body round.
    rex->Ang_T = 0.025f;
    rex->normAng = Quaternion::Euler(10, 0, 0);
    const Quaternion start = rex->Object().Rotation();
    Step(*rex);
    const Quaternion settled = Quaternion::Lerp(start, Quaternion::Euler(10, start.EulerAngles().y, 0), 0.05f);
    EXPECT_NEAR(Quaternion::Angle(rex->Object().Rotation(), settled), 0.0f, 0.01f)
        << "at rest it settles onto the slope by 2 x Ang_T";
}

TEST_F(PlayerFrameMotionTest, TheDrinkButtonFollowsTheWaterStateInTheGameSceneOnly) {
    RexMove* rex = Make<RexMove>({"Rex|Idle1A"});
    UIMainScene& hub = *UIMainScene::Instance;
    const auto& drink = platform::controls::Controls::ActiveDevice().Action(2);
    EXPECT_FALSE(hub.WaterButton->ActiveSelf());

    rex->IsOnWater = true;
    Step(*rex);
    EXPECT_TRUE(hub.WaterButton->ActiveSelf()) << "on the water";
    EXPECT_TRUE(drink.Enabled());
    rex->IsOnWater = false;
    rex->IsInWater = true;
    Step(*rex);
    EXPECT_TRUE(hub.WaterButton->ActiveSelf()) << "in the water";
    rex->IsInWater = false;
    Step(*rex);
    EXPECT_FALSE(hub.WaterButton->ActiveSelf());
    EXPECT_FALSE(drink.Enabled());

    // The step before left the button off, and IsOnWater would switch it on for a living creature
    // in the game scene. Off therefore means the step did not touch it. IsOnWater stays set for
    // the home scene check below, which rests on the same reasoning.
    rex->IsDead = true;
    rex->IsOnWater = true;
    Step(*rex);
    EXPECT_FALSE(hub.WaterButton->ActiveSelf()) << "the dead branch skips the hand-off";

    rex->IsDead = false;
    manager->environmentState = Manager::EnvironmentState::HomeScene;
    Step(*rex);
    EXPECT_FALSE(hub.WaterButton->ActiveSelf()) << "outside the game scene the button is left alone";
}

// Each class hands the input its own idle codes: the "Idle" the sleep, eat,
// drink and jump (rearing) buttons write, 0 where the species has no such animation.
TEST_F(PlayerFrameMotionTest, EachClassHandsTheInputItsOwnSleepEatDrinkAndRiseCodes) {
    constexpr int kDrink = 2, kEat = 3, kJump = 4, kSleep = 5;
    struct Case {
        const char* cls;
        std::function<PlayerFrame*()> make;
        int sleep, eat, drink, rise;
    };
    const Case cases[] = {
        {"Rap", Maker<RapMove>("Rap|IdleA"), 7, 5, 6, 0},
        {"Dryo", Maker<DryoMove>("Galli|IdleA"), 6, 4, 5, 0},
        {"Olorotitan", Maker<OlorotitanMove>("Para|Idle1A"), 7, 5, 6, 4},
        {"Arge", Maker<ArgeMove>("Arge|IdleA"), 5, 2, 3, 4},
        {"Dimo", Maker<DimoMove>("Dimo|IdleA"), 6, 4, 5, 0},
        {"Mosa", Maker<MosaMove>("Mosa|Swim"), 0, 3, 0, 0},
        {"Arche: its third idle is its sleep", Maker<ArcheMove>("Arche|Swim"), 4, 3, 0, 0},
        {"Came", Maker<CameMove>("Came|Swim"), 5, 4, 0, 0},
        {"Spino", Maker<SpinoMove>("Spino|Idle1A"), 7, 5, 6, 0},
        {"Sarco", Maker<SarcoMove>("Sarco|Idle1A"), 0, 4, 0, 0},
    };
    auto& controls = platform::controls::Controls::Current();
    for (const Case& c : cases) {
        // Each button gets a fresh creature, because a code left in "Idle" by one press could pass
        // for the result of the next. Ten classes with four buttons make 40 creatures, one alive
        // at a time.
        for (const auto& [button, want] : {std::pair{kSleep, c.sleep}, std::pair{kEat, c.eat},
                                           std::pair{kDrink, c.drink}, std::pair{kJump, c.rise}}) {
            PlayerFrame* p = c.make();
            p->CanJump = false;
            if (button == kDrink) {
                p->IsOnWater = true;
                Step(*p); // the water state reaches the drink button
            }
            p->posTGT = Vector3(1, 1, 1); // food in reach
            // The press has to come before Step, which begins a controls frame and then runs
            // FixedUpdate in the same call. The release follows before the next creature is made,
            // so the button is not still held in its first step.
            controls.ButtonDown(button);
            Step(*p);
            controls.ButtonUp(button);
            EXPECT_EQ(p->anm->GetInteger("Idle"), want) << c.cls << " button " << button;
            DestroyImmediate(&p->Object());
        }
    }
}

TEST_F(PlayerFrameMotionTest, AMissingRigEndsTheStepWhereItIsUsedAndTheNextStepTriesAgain) {
    RexMove* rex = Make<RexMove>({"Rex|Idle1A"});
    rex->freeLookCam.Reset();
    rex->OnReset = true;
    // The stick is set apart from the step so that the expected throw covers FixedUpdate alone. X
    // 1 asks for an orbit, which needs the rig, and the stick stays deflected for the second call,
    // so that one takes the same path with the rig back.
    Stick(1, 1);
    EXPECT_THROW(rex->FixedUpdate(), MissingReferenceError);
    EXPECT_FALSE(rex->OnReset) << "the flags were cleared before the rig was needed";
    rex->freeLookCam = freeLook;
    EXPECT_NO_THROW(rex->FixedUpdate());
}

} // namespace
