// The large bipeds: Carn's chain and its patches, Pachy's chain, Spino's
// swimming medium step and rows.
#include "engine/audio/AudioRecorder.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/creature/wild/WildBehavior.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::Slot;
using primeval::testing::WildSceneTest;
using Case = WildSceneTest::DispatchCase;

// Checks the state tables and the swimming of the two-legged species. The tables run through
// CheckDispatch, where each row names a species, a state, a phase and the push, flags and clips
// expected from one dispatch. Species built on Carn's chain are tested only where they differ from
// it, mainly in cries and forces. Spino's swimming is split: its swimming states supply sounds and
// flags, while the push comes from the medium step, which has its own fixture and is called
// without a dispatch.
class LargeBipedsTest : public WildSceneTest {};

// The zero push, also used for the second vector of a row, which is zero throughout these tables.
const Vector3 kNone = Vector3::Zero();

// Walking and stepping push by 50, running and lunging by 128, and strafing by 25. The sign in a
// strafe's name does not settle its direction: "Strafe1-" and "Strafe2+" both push toward +x,
// while "Strafe1+" pushes toward -x. A clip written as "Carn1|Carn2" accepts either name. The
// first flag after the two vectors is true on the attack rows, and for a lunge it ends together
// with the push.
TEST_F(LargeBipedsTest, CarnChain) {
    // The long decimals are neighbouring floats, used to pin which side of a limit counts.
    // 0.49999997 is the last float below 0.5 and 0.50000006 the first above it, so a step excludes
    // 0.5 while a lunge includes it. The float written 0.4 is slightly above the decimal 0.4 and
    // so falls inside the open interval, whereas 0.39999998 is below it. The float 0.8 is also
    // slightly above its decimal, which puts it outside.
    const Case cases[] = {
        {"Carn", "Idle1A", 0.3f, 0, kNone},
        {"Carn", "Die1", Slot(12), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Largestep"}},
        {"Carn", "Die2", Slot(10), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Largestep"}},
        {"Carn", "Die2", Slot(2), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Carn3|Carn4"}},
        // A step or turn pushes in its first half and sounds in its second; at 0.5 nothing.
        {"Carn", "Step1+", 0.49999997f, 0, {0, 0, 50}},
        {"Carn", "Step1+", 0.5f, 0, kNone},
        {"Carn", "Step2+", Slot(9), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Bigstep"}},
        {"Carn", "ToEatC", 0.2f, 0, {0, 0, 50}},
        {"Carn", "ToIdle2D", Slot(9), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Bigstep"}},
        {"Carn", "Walk", Slot(6), 0, {0, 0, 50}, kNone, false, false, false, false, false, -5, -5, {"Bigstep"}},
        {"Carn", "WalkGrowl", Slot(1), 0, {0, 0, 50}, kNone, false, false, false, false, false, -5, -5, {"Carn1|Carn2"}},
        {"Carn", "Run", Slot(13), 0, {0, 0, 128}, kNone, false, false, false, false, false, -5, -5, {"Bigstep"}},
        {"Carn", "WalkAtk1", Slot(9), 0, {0, 0, 128}, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        // A lunge pushes and bites up to and including 0.5.
        {"Carn", "StepAtk1", 0.5f, 0, {0, 0, 128}, kNone, true},
        {"Carn", "StepAtk2", Slot(5), 0, {0, 0, 128}, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Carn", "StepAtk1", 0.50000006f, 0, kNone},
        {"Carn", "StepAtk1", Slot(9), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Bigstep"}},
        // Stepping back inside (0.4, 0.8); "ToSleep2" outside it is pinned and reset.
        {"Carn", "Step1-", 0.4f, 0, {0, 0, -50}},
        {"Carn", "Step1-", 0.39999998f, 0, kNone},
        {"Carn", "Step2-", 0.79999995f, 0, {0, 0, -50}, kNone, false, false, false, false, false, -5, -5, {"Bigstep"}},
        {"Carn", "Step2-", 0.8f, 0, kNone},
        {"Carn", "ToSleep2", 0.6f, 0, {0, 0, -50}},
        {"Carn", "ToSleep2", 0.3f, 0, kNone, kNone, false, true, true},
        {"Carn", "ToSleep2", 0.8f, 0, kNone, kNone, false, true, true},
        {"Carn", "Strafe1-", 0.3f, 0, {25, 0, 0}},
        {"Carn", "Strafe2+", 0.3f, 0, {25, 0, 0}},
        {"Carn", "Strafe1+", Slot(13), 0, {-25, 0, 0}, kNone, false, false, false, false, false, -5, -5, {"Bigstep"}},
        {"Carn", "IdleAtk2", Slot(6), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Carn", "EatA", Slot(4), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Swallow"}},
        {"Carn", "EatC", 0.3f, 0, kNone, kNone, false, true, true},
        {"Carn", "Sleep", Slot(2), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Idlecarn"}},
        {"Carn", "ToSleep1", 0.3f, 0, kNone, kNone, false, true, true},
        {"Carn", "ToIdle2A", Slot(1), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Sniff1"}},
        {"Carn", "Idle1B", Slot(2), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Carn1|Carn2"}},
        {"Carn", "Idle1C", Slot(7), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Sniff1"}},
        {"Carn", "Idle2B", Slot(6), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Bite"}},
        {"Carn", "Idle2D", Slot(2), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Carn3|Carn4"}},
        {"Carn", "Die1-", Slot(3), 0, kNone, kNone, false, false, true, false, false, -5, -5, {"Carn1|Carn2"}},
    };
    for (const Case& k : cases) CheckDispatch(k);
}

// Covers three kinds of difference: species that keep Carn's states but cry with their own clips,
// Gigano with weaker pushes, and Pachy with a chain of its own.
TEST_F(LargeBipedsTest, PatchesOverCarnAndPachyChain) {
    // Gigano's pushes are about a fifth of Carn's: 10 against 50 for walking, 25 against 128 for
    // running, 5 against 25 for strafing. Pachy's "RunAtk" pushes and attacks at 0.59999996, the
    // last float before 0.6, and does neither at 0.6, so unlike Carn's lunge it excludes its
    // limit. Spino still walks with Carn's 50 on land.
    const Case cases[] = {
        {"Spino_NoSwim", "Idle1B", Slot(2), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Spino1|Spino2"}},
        {"Spino_NoSwim", "Die2", Slot(2), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Spino3|Spino4"}},
        {"Bary", "Idle2D", Slot(2), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Bary3|Bary4"}},
        {"Rex", "Idle1B", Slot(2), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Rex1|Rex2|Rex5"}},
        {"Rex", "Idle2D", Slot(2), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Rex3|Rex4"}},
        // Gigano: Rex's chain with weak forces.
        {"Gigano", "Walk", 0.3f, 0, {0, 0, 10}},
        {"Gigano", "Run", 0.3f, 0, {0, 0, 25}},
        {"Gigano", "Step1-", 0.5f, 0, {0, 0, -10}},
        {"Gigano", "Strafe1-", 0.3f, 0, {5, 0, 0}},
        // Pachy.
        {"Pachy", "Die", Slot(1), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Pachy2|Pachy4"}},
        {"Pachy", "Die", Slot(12), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Medstep"}},
        {"Pachy", "WalkGrowl", Slot(1), 0, {0, 0, 48}, kNone, false, false, false, false, false, -5, -5, {"Pachy1|Pachy3"}},
        {"Pachy", "RunAtk", 0.59999996f, 0, {0, 0, 128}, kNone, true},
        {"Pachy", "RunAtk", 0.6f, 0, kNone},
        {"Pachy", "RunAtk", Slot(3), 0, {0, 0, 128}, kNone, true, false, false, false, false, -5, -5, {"Pachy2|Pachy4"}},
        {"Pachy", "WalkGrowl-", Slot(4), 0, {0, 0, -40}, kNone, false, false, false, false, false, -5, -5, {"Medstep"}},
        {"Pachy", "Strafe-", Slot(10), 0, {20, 0, 0}, kNone, false, false, false, false, false, -5, -5, {"Medstep"}},
        {"Pachy", "Strafe+", 0.35f, 0, {-20, 0, 0}},
        {"Pachy", "IdleAtk", Slot(2), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Pachy2|Pachy4"}},
        {"Pachy", "EatA", Slot(10), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Chew"}},
        {"Pachy", "EatC", 0.3f, 0, kNone, kNone, false, true},
        {"Pachy", "ToSleep", 0.3f, 0, kNone, kNone, false, true, true},
        {"Pachy", "Sleep", Slot(2), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Idleherb"}},
        {"Pachy", "ToSleep-", Slot(1), 0, kNone, kNone, false, false, true, false, false, -5, -5, {"Sniff2"}},
        {"Pachy", "IdleC", Slot(1), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Sniff2"}},
        {"Pachy", "Die-", Slot(3), 0, kNone, kNone, false, false, true, false, false, -5, -5, {"Pachy1|Pachy3"}},
        // Spino's swimming rows push nothing; "Swim" at the current slot sounds only at the surface.
        {"Spino", "Swim", 0.3f, 0, kNone},
        {"Spino", "SwimAtk", Slot(3), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Spino", "SwimFastGrowl", Slot(2), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Spino3|Spino4"}},
        {"Spino", "SwimEat", Slot(2), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Swallow"}},
        {"Spino", "SwimDie-", Slot(2), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Spino3|Spino4"}},
        {"Spino", "Walk", 0.3f, 0, {0, 0, 50}},
    };
    for (const Case& k : cases) CheckDispatch(k);
}

// Both species get a normAng a quarter turn away from the pose they start in, and only Rex's idle
// row may turn the body. The limit of 0.1 degrees asks for some turning and not for a finished
// turn, so a single eased step is enough.
TEST_F(LargeBipedsTest, RexStopsInTheIdleRowsWhereCarnStandsAsIs) {
    for (const char* code : {"Carn", "Rex"}) {
        WildSpecies* c = Place(code);
        c->normAng = Quaternion::Euler(0, 90, 0);
        DispatchIn(*c, "Idle2C", 0.3f);
        const bool turned = Quaternion::Angle(c->Object().Rotation(), Quaternion::Identity()) > 0.1f;
        EXPECT_EQ(turned, std::string(code) == "Rex") << code;
    }
}

// Equal bounds pin a fixed volume, and a wider pair allows a volume that depends on the clip
// picked. The same slot can differ between species: "EatA" plays at 0.5 for Carn and at 0.1 for
// Spino_NoSwim.
TEST_F(LargeBipedsTest, CueVolumesOfThePatches) {
    struct VolumeCase {
        const char* species;
        const char* state;
        int slot;
        float volumeLo, volumeHi;
    };
    const VolumeCase cases[] = {
        {"Carn", "EatA", 4, 0.5f, 0.5f},     {"Spino_NoSwim", "EatA", 4, 0.1f, 0.1f},
        {"Carn", "Idle2D", 2, 0.5f, 0.5f},   {"Bary", "Idle2D", 2, 0.5f, 0.6f},
        {"Carn", "Idle2B", 4, 2.0f, 2.0f},   {"Pachy", "EatA", 10, 0.5f, 0.5f},
    };
    for (const VolumeCase& k : cases) {
        WildSpecies* c = Place(k.species);
        // Some of these cues pick their clip at random, so each is dispatched 20 times to give
        // every choice a good chance of being checked.
        for (int i = 0; i < 20; ++i) {
            DispatchIn(*c, k.state, Slot(k.slot));
            const AudioPlay* p = AudioRecorder::Current().Last();
            // Ends the test if nothing was recorded, because the lines below read through the
            // pointer.
            ASSERT_NE(p, nullptr) << k.species;
            EXPECT_GE(p->volume, k.volumeLo - 1e-6f) << k.species << " " << k.state;
            EXPECT_LE(p->volume, k.volumeHi + 1e-6f) << k.species << " " << k.state;
            if (std::string(k.species) == "Bary") {
                // For Bary the volume belongs to the clip: exactly 0.5 goes with "Bary3" and
                // anything else in the range with "Bary4". The exact comparison works because 0.5
                // has an exact float value.
                EXPECT_EQ(p->volume == 0.5f ? "Bary3" : "Bary4", p->clip);
            }
        }
        c->Object().SetActive(false);
    }
}

// Holds one swimming Spino off the ground for the medium tests. Each test then sets the water
// flags it needs, since they decide which branch the step takes.
class SpinoMediumTest : public WildSceneTest {
protected:
    void SetUp() override {
        WildSceneTest::SetUp();
        c = Place("Spino");
        c->CanSwim = true;
        c->IsOnGround = false;
        // The swimming axis (Root up) and the head's up axis point apart.
        c->BoneNamed("Root")->SetLocalRotation(Quaternion::Euler(90, 0, 0));
        c->Head->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    }
    // Returns the forces of one medium step. The first TakePending clears what was queued before,
    // so the result covers BeforeFlags and Medium together and nothing older. The hooks are called
    // directly, so animator values and cached fields keep whatever the test gave them.
    Rigidbody::Motion Medium() {
        Rigidbody::Motion m;
        c->body->TakePending(m);
        const wild::WildBehavior& kind = *c->Def().behavior;
        kind.BeforeFlags(*c);
        kind.Medium(*c);
        c->body->TakePending(m);
        return m;
    }
    WildSpecies* c = nullptr;
};

// Moves 1, 2, 3 and -1 act along Root's up axis, the two turning values along the head's. The
// check on the angle between the axes makes sure that a push along the wrong one cannot pass.
TEST_F(SpinoMediumTest, SwimmingPushesByMoveAlongItsRootAndItsHead) {
    c->IsInWater = true;
    const Vector3 axis = c->BoneNamed("Root")->Up();
    const Vector3 head = c->Head->Up().Normalized();
    ASSERT_GT(Vector3::Angle(axis, head), 45.0f);
    struct PushCase {
        int move;
        Vector3 direction;
        float force;
    };
    // The force depends on the move: 20 backward, 40 for 1, and 100 for both 2 and 3. Moves 10 and
    // -10 use 20 in opposite directions along the head's axis. For move 2 the expected
    // acceleration is 100 / 4 = 25 along Root's up axis.
    const PushCase cases[] = {{-1, -axis, 20}, {1, axis, 40}, {10, -head, 20}, {-10, head, 20},
                          {0, Vector3::Zero(), 0}, {2, axis, 100}, {3, axis, 100}};
    for (const PushCase& k : cases) {
        c->anm->SetInteger("Move", k.move);
        const Rigidbody::Motion m = Medium();
        // Water drag 1: a push of f is an acceleration of f / 4.
        ExpectNear(m.acceleration, k.direction * (k.force / 4.0f), "move " + std::to_string(k.move));
        EXPECT_FLOAT_EQ(c->body->Drag(), 1.0f);
        EXPECT_FALSE(c->anm->GetBool("OnGround"));
    }
    // The pitch eases toward "Pitch" times 90, but not while eating.
    c->anm->SetFloat("Pitch", 1.0f);
    // An easing factor of 0.1 takes the pitch from 0 a tenth of the way to 90, which is 9. If
    // eating did not hold it, the second step would add a tenth of the remaining 81 and end at
    // 17.1.
    c->Ang_T = 0.1f;
    c->pitch = 0.0f;
    Medium();
    EXPECT_FLOAT_EQ(c->pitch, 9.0f);
    c->anm->Play("Spino|SwimEat", 0, 0.2f);
    // OnAnm is a copy of the animator's state, and no full step runs here to refresh it. Without
    // this line the medium step would still see the state from before Play.
    c->OnAnm = c->anm->GetCurrentAnimatorStateInfo(0);
    Medium();
    EXPECT_FLOAT_EQ(c->pitch, 9.0f);
}

// "Move" and "Pitch" are set to values that would push a living Spino and tilt it, so a zero push
// and an unchanged 12 show that death blocks both. The hold at the surface still works.
TEST_F(SpinoMediumTest, ADeadSpinoIsNotPushedButFloatsAtTheSurface) {
    c->IsInWater = true;
    c->IsOnWater = true;
    c->Health = 0.0f;
    c->pitch = 12.0f;
    c->anm->SetInteger("Move", 2);
    c->anm->SetFloat("Pitch", 1.0f);
    // Puts the surface half a unit above the body. The expected velocity change of 0.5 equals that
    // gap, so the hold shows up as a velocity change and not as an acceleration.
    c->posY = c->Object().Position().y + 0.5f;
    const Rigidbody::Motion m = Medium();
    ExpectNear(m.acceleration, Vector3::Zero(), "no push");
    ExpectNear(m.velocityChange, Vector3(0, 0.5f, 0), "held at the surface");
    EXPECT_FLOAT_EQ(c->pitch, 12.0f);
    EXPECT_FALSE(c->anm->GetBool("OnGround"));
}

TEST_F(SpinoMediumTest, OutOfTheWaterItTakesTheLandBranch) {
    // Afloat but not in water, with no ground: it falls with the land drag.
    c->IsOnWater = true;
    // Starts as true so that the check after the step can tell a kept value from one written as
    // false, as the swimming branch does.
    c->anm->SetBool("OnGround", true);
    Rigidbody::Motion m = Medium();
    ExpectNear(m.acceleration, Vector3(0, -50 * 4, 0), "gravity with drag 4");
    EXPECT_FLOAT_EQ(c->body->Drag(), 4.0f);
    EXPECT_TRUE(c->anm->GetBool("OnGround")); // kept
    // On the ground: held there, "OnGround" true, the pitch eased back.
    c->IsOnWater = false;
    c->IsOnGround = true;
    // Starts as false this time, so the true found afterwards was written by the ground branch.
    c->anm->SetBool("OnGround", false);
    c->pitch = 10.0f;
    // Half of the way back from 10 to level leaves 5 after one step.
    c->Ang_T = 0.5f;
    Medium();
    EXPECT_TRUE(c->anm->GetBool("OnGround"));
    EXPECT_FLOAT_EQ(c->pitch, 5.0f);
}

// One creature serves both passes, and only IsOnWater differs. The silent pass must still record
// slot 5 in lastframe. The second pass is expected to sound at that same slot, so the test relies
// on DispatchIn making a used slot playable again.
TEST_F(SpinoMediumTest, SwimAtTheCurrentSlotSoundsOnlyAtTheSurfaceAndUsesTheSlotEitherWay) {
    for (bool surface : {false, true}) {
        c->IsOnWater = surface;
        const auto o = DispatchIn(*c, "Swim", Slot(5));
        EXPECT_EQ(c->lastframe, 5.0f) << surface;
        EXPECT_EQ(o.clips, surface ? std::vector<std::string>{"Waterflush"} : std::vector<std::string>{}) << surface;
    }
}

} // namespace
