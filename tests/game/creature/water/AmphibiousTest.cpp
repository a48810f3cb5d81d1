// The player-driven amphibians: their medium step, their stick force along the
// rig's root and their dispatch on land and in the water.
#include "game/creature/water/AmphibiousMoves.h"
#include "tests/game/creature/land/PlayerDispatchFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using primeval::testing::Slot;

namespace {

// Sets a player-driven Spino or Sarco in one medium at a time, runs single steps and checks the
// push, drag, pitch, animator parameters and sounds that come out. The hand-written tests build a
// body, write its medium flags, put a clip at a chosen time with Play, run Step and read the
// resulting motion through Pending. The table tests hand rows to Run, which names its creature by
// a string. The two rigs push along different axes of their Root bone, so whatever aims or reads
// that bone must know which creature it holds. The last test skips the step and calls LateUpdate
// directly to see the pitch reach the bone.
class AmphibiousTest : public primeval::testing::PlayerDispatchFixture {
protected:
    // Table rows carry the class as text, so a creature needs a branch here before a row can name
    // it. An unknown name records a failure and returns null, which the push and medium tests
    // would then dereference.
    PlayerFrame* MakeNamed(const std::string& cls, const std::vector<std::string>& states) override {
        if (cls == "SpinoMove") return MakeSpino(states);
        if (cls == "SarcoMove") return MakeSarco(states);
        ADD_FAILURE() << "no class " << cls;
        return nullptr;
    }
    // The root turned as the shipped rigs turn it: Spino's up axis and Sarco's
    // right axis along the body's forward, the pitch axis to the side.
    SpinoMove* MakeSpino(const std::vector<std::string>& states, float x = 128) {
        SpinoMove* c = Make<SpinoMove>(states, x);
        // A quarter turn about x carries the bone's up axis (0, 1, 0) to (0, 0, 1), so at rest a
        // push along up goes straight ahead.
        c->Root = RootBone(*c, Quaternion::Euler(90, 0, 0));
        return c;
    }
    SarcoMove* MakeSarco(const std::vector<std::string>& states, float x = 128) {
        SarcoMove* c = Make<SarcoMove>(states, x);
        // The turn about x leaves the right axis (1, 0, 0) where it is, and the turn about y then
        // carries it to (0, 0, 1), straight ahead.
        c->Root = RootBone(*c, Quaternion::Euler(-90, -90, 0));
        return c;
    }
    static SceneObject* RootBone(PlayerFrame& c, const Quaternion& turn) {
        SceneObject* root = SceneObject::Create("Root");
        root->SetParent(&c.Object(), false);
        root->SetLocalRotation(turn);
        return root;
    }
    // All three flags are written, because a surface or ground flag left over would describe a
    // different medium.
    static void Submerge(PlayerFrame& c) {
        c.IsInWater = true;
        c.IsOnWater = false;
        c.IsOnGround = false;
    }
};

// Comparing by component makes a failure name the axis that is off. The tolerance absorbs the
// rounding of values such as 20 / 3.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// The numeric value appears in failure messages, from 0 for Submerged to 3 for Air.
enum class Medium { Submerged, Surface, Ground, Air };

// At most one flag ends up true, and Air is the case where none of them does.
void PutIn(PlayerFrame& c, Medium m) {
    c.IsInWater = m == Medium::Submerged;
    c.IsOnWater = m == Medium::Surface;
    c.IsOnGround = m == Medium::Ground;
}

TEST_F(AmphibiousTest, TheStickPushesAlongTheRootAtEachMediumsSpeed) {
    // The stick acts in bands when pushed forward: 0.3 and 0.49 both give half the push, so Sarco
    // on the ground gets 65 / 2 = 32.5. Pulling back is scaled by the stick and halved: a full
    // pull gives Spino -20 / 3 / 2 = -10 / 3 in the water, and half a pull gives Sarco 65 * -0.5 /
    // 2 = -16.25.
    struct Case {
        const char* cls;
        const char* state;
        Medium medium;
        float stickY;
        Vector3 root; // the root's push axis in the world
        Vector3 force;
    };
    // Both directions have length 1 (0.36 + 0.64 for the climbing one), so a push of 20 along it
    // must split into 12 up and 16 ahead.
    const Vector3 forward(0, 0, 1), climbing(0, 0.6f, 0.8f);
    // Player speed 20.
    const Case cases[] = {
        // Spino: a third of the speed off the ground, the axis's vertical part included.
        {"SpinoMove", "Spino|Swim", Medium::Submerged, 1, forward, {0, 0, 20 / 3.0f}},
        {"SpinoMove", "Spino|Swim", Medium::Submerged, 1, climbing, {0, 4, 16 / 3.0f}},
        {"SpinoMove", "Spino|Swim", Medium::Submerged, 0.3f, forward, {0, 0, 10 / 3.0f}},
        {"SpinoMove", "Spino|Swim", Medium::Submerged, -1, forward, {0, 0, -10 / 3.0f}},
        {"SpinoMove", "Spino|Walk", Medium::Ground, 1, climbing, {0, 12, 16}},
        {"SpinoMove", "Spino|Walk", Medium::Ground, 0.49f, forward, {0, 0, 10}},
        {"SpinoMove", "Spino|Walk", Medium::Air, 1, forward, {0, 0, 20 / 3.0f}},
        // Eating in the water leaves the stick live; the land lock list holds on land.
        {"SpinoMove", "Spino|SwimEat", Medium::Submerged, 1, forward, {0, 0, 20 / 3.0f}},
        {"SpinoMove", "Spino|Idle2C", Medium::Ground, 1, forward, {0, 0, 0}},
        // Sarco: plain speed submerged, speed + 45 everywhere else, never divided.
        {"SarcoMove", "Sarco|Swim", Medium::Submerged, 1, forward, {0, 0, 20}},
        {"SarcoMove", "Sarco|Swim", Medium::Submerged, 1, climbing, {0, 12, 16}},
        {"SarcoMove", "Sarco|Walk", Medium::Ground, 1, forward, {0, 0, 65}},
        {"SarcoMove", "Sarco|Swim", Medium::Surface, 1, forward, {0, 0, 65}},
        {"SarcoMove", "Sarco|Walk", Medium::Air, 1, forward, {0, 0, 65}},
        {"SarcoMove", "Sarco|Walk", Medium::Ground, 0.3f, forward, {0, 0, 32.5f}},
        {"SarcoMove", "Sarco|Walk", Medium::Ground, -0.5f, forward, {0, 0, -16.25f}},
        {"SarcoMove", "Sarco|SwimEat", Medium::Submerged, 1, forward, {0, 0, 0}},
        {"SarcoMove", "Sarco|EatB", Medium::Ground, 1, forward, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.state) + " y " + std::to_string(c.stickY);
        PlayerFrame* p = MakeNamed(c.cls, {c.state});
        // BoneField returns a pointer to the bone field, and the second dereference reaches the
        // bone object, so the loop reads Root without casting to either class.
        SceneObject& root = **p->BoneField("Root");
        // The axis must be the one this class pushes along. Turning the other one onto the row's
        // direction would send the push somewhere else.
        const Vector3 axis = std::string(c.cls) == "SpinoMove" ? Vector3::Up() : Vector3::Right();
        root.SetRotation(Quaternion::FromToRotation(axis, c.root));
        PutIn(*p, c.medium);
        Play(*p, c.state, 0.2f);
        // This reading is thrown away so that pushes gathered before the step do not count towards
        // the one taken after it.
        Pending(*p);
        Step(*p, 0, c.stickY);
        const Rigidbody::Motion m = Pending(*p);
        // The medium's own vertical push (gravity, the height hold) aside.
        ExpectNear(Vector3(m.acceleration.x, c.medium == Medium::Air || c.medium == Medium::Surface ? c.force.y
                                                                                                   : m.acceleration.y,
                           m.acceleration.z),
                   c.force, what);
        // No gravity acts under water, so the vertical part is the stick's alone: 12 / 3 = 4 for
        // the climbing Spino row.
        if (c.medium == Medium::Submerged) {
            EXPECT_NEAR(m.acceleration.y, c.force.y, 1e-3f) << what;
        }
        DestroyImmediate(&p->Object());
    }
}

TEST_F(AmphibiousTest, SubmergedTheBodyDriftsWithoutGravityAndEasesItsPitchTowardTheButtons) {
    SpinoMove* spino = MakeSpino({"Spino|Swim", "Spino|SwimEat"});
    Submerge(*spino);
    spino->Ang_T = 0.1f;
    // The three parts differ and none is zero, so the check below can tell the stopped horizontal
    // parts from the kept vertical one.
    spino->body->SetVelocity(Vector3(3, 2, -1));
    Step(*spino);
    const Rigidbody::Motion m = Pending(*spino);
    EXPECT_EQ(spino->body->Velocity(), Vector3(0, 2, 0)) << "the stick at rest stops only the horizontal motion";
    EXPECT_EQ(m.acceleration, Vector3::Zero()) << "no gravity";
    EXPECT_EQ(m.velocityChange, Vector3::Zero()) << "no height hold";
    EXPECT_EQ(spino->body->Drag(), 1.0f);
    EXPECT_FALSE(spino->anm->GetBool("OnGround"));

    spino->anm->SetFloat("Pitch", 1);
    Step(*spino);
    EXPECT_NEAR(spino->pitch, 9.0f, 1e-4f) << "a tenth of the way to 90";
    // Each step leaves nine tenths of the gap. After 61 steps in all about 0.15 of the 90 degrees
    // remains, inside the tolerance of 0.5.
    for (int i = 0; i < 60; ++i) Step(*spino);
    EXPECT_NEAR(spino->pitch, 90.0f, 0.5f);
    spino->anm->SetFloat("Pitch", -1);
    // The target is now -90, so the gap is 180 degrees and one step takes off 18, from about 90 to
    // about 72.
    Step(*spino);
    EXPECT_NEAR(spino->pitch, 90.0f - 0.1f * 180.0f, 0.5f);

    // Eating in the water: the medium holds the pitch; the pin's reset in the posing eases it by t / 10.
    spino->pitch = 30;
    // The button is still at -1. If the pitch followed it here, one step would take 30 to 18, so
    // the expected 28.5 shows that the reset alone is at work.
    Play(*spino, "Spino|SwimEat", 0.2f);
    Step(*spino);
    EXPECT_NEAR(spino->pitch, 30.0f * 0.95f, 1e-3f);
    EXPECT_TRUE(spino->IsConstrained);

    // Dead in the water the pitch holds too.
    Play(*spino, "Spino|Swim", 0.2f);
    // The clip is back on the swim first, so the eating state's reset cannot move the pitch. With
    // the button still at -1, a living Spino would go from 30 to 18.
    spino->pitch = 30;
    spino->Health = 0;
    Step(*spino);
    EXPECT_NEAR(spino->pitch, 30.0f, 1e-4f);
}

TEST_F(AmphibiousTest, OutOfTheWaterGravityActsUntilTheGroundWhereThePitchLevelsOut) {
    struct Case {
        Medium medium;
        float gravityY;    // the acceleration of the step
        bool holdsHeight;  // ApplyYPos: a velocity change toward the sensed height
        bool onGroundParam;
        float pitchAfter;  // from 30, Ang_T 0.1
    };
    for (const char* cls : {"SpinoMove", "SarcoMove"})
        for (const Case c : {Case{Medium::Surface, -200, false, false, 30}, Case{Medium::Air, -200, false, false, 30},
                             Case{Medium::Ground, 0, true, true, 27}}) {
            const std::string what = std::string(cls) + " medium " + std::to_string(static_cast<int>(c.medium));
            // Both class names begin with a five-letter state prefix, so cutting at 5 gives
            // "Spino|Idle1A" and "Sarco|Idle1A". A creature with a prefix of another length would
            // ask for a state that does not exist.
            PlayerFrame* p = MakeNamed(cls, {std::string(cls).substr(0, 5) + "|Idle1A"});
            // Starting from false means that a true on the ground must have been written by the
            // step.
            p->anm->SetBool("OnGround", false);
            p->Ang_T = 0.1f;
            p->pitch = 30;
            PutIn(*p, c.medium);
            // The sensed height lies half a unit above the body, so the height hold shows up as an
            // upward velocity change. With no difference in height, holding and not holding would
            // look the same.
            p->posY = p->Object().Position().y + 0.5f;
            Step(*p);
            const Rigidbody::Motion m = Pending(*p);
            EXPECT_EQ(p->body->Drag(), 4.0f) << what;
            EXPECT_NEAR(m.acceleration.y, c.gravityY, 1e-3f) << what;
            EXPECT_EQ(m.velocityChange.y > 0.0f, c.holdsHeight) << what;
            EXPECT_EQ(p->anm->GetBool("OnGround"), c.onGroundParam) << what;
            EXPECT_NEAR(p->pitch, c.pitchAfter, 1e-3f) << what;
            DestroyImmediate(&p->Object());
        }
}

TEST_F(AmphibiousTest, SarcoLevitatesSubmergedEvenDeadAndLooksAroundOnlyOnTheGround) {
    struct Case {
        Medium medium;
        float health;
        bool levitates;
        bool headLooks; // RotateBone's CanMoveHead: the player's spine bends are zeroed without it
    };
    for (const Case c : {Case{Medium::Submerged, 100, true, false}, Case{Medium::Submerged, 0, true, false},
                         Case{Medium::Ground, 100, false, true}, Case{Medium::Air, 100, false, false},
                         Case{Medium::Surface, 100, false, false}}) {
        const std::string what = "medium " + std::to_string(static_cast<int>(c.medium)) + " health " +
                                 std::to_string(c.health);
        SarcoMove* sarco = MakeSarco({"Sarco|Idle1A"});
        PutIn(*sarco, c.medium);
        sarco->Health = c.health;
        // Levitation starts switched on, so the rows that expect false prove that the step clears
        // it out of the water.
        sarco->IsOnLevitation = true;
        // A bend other than zero is needed to tell the two outcomes apart: on the ground some of
        // it survives the step, elsewhere it is zeroed.
        sarco->spineX = 10;
        Step(*sarco);
        EXPECT_EQ(sarco->IsOnLevitation, c.levitates) << what;
        EXPECT_EQ(sarco->spineX != 0.0f, c.headLooks) << what;
        if (c.medium == Medium::Submerged) {
            EXPECT_FALSE(sarco->anm->GetBool("OnGround")) << what;
        }
        DestroyImmediate(&sarco->Object());
    }
}

TEST_F(AmphibiousTest, SwimStatesOfSpino) {
    // A state can sound at one slot and be silent at another: SwimFastAtk bites at slot 10 and
    // plays nothing at slot 3. An empty list therefore checks silence and does not mean that the
    // sound is left unchecked.
    Run({
        {"SpinoMove", "Spino|Swim", Slot(5), false, "", 0, false, {"1:Waterflush"}, false, 0.1f, true},
        {"SpinoMove", "Spino|SwimGlide", Slot(5), false, "", 0, false, {}, false},
        // A bite on the slot takes it before the splash.
        {"SpinoMove", "Spino|SwimAtk", Slot(3), false, "A", 0, false, {"1:Bite"}, false, 0.1f, true},
        {"SpinoMove", "Spino|SwimAtk", Slot(8), false, "A", 0, false, {"1:Bite"}, false},
        {"SpinoMove", "Spino|SwimFastAtk", Slot(10), false, "A", 0, false, {"1:Bite"}, false, 0.1f, true},
        {"SpinoMove", "Spino|SwimFastAtk", Slot(3), false, "A", 0, false, {}, false},
        {"SpinoMove", "Spino|SwimFastGrowl", Slot(2), false, "", 0, false, {"0:Spino3|Spino4"}, false},
        {"SpinoMove", "Spino|SwimGrowl", Slot(2), false, "", 0, false, {"0:Spino1|Spino2"}, false},
        {"SpinoMove", "Spino|SwimEat", Slot(2), false, "RC", 0, false, {"0:Swallow"}, false},
        {"SpinoMove", "Spino|SwimDie-", Slot(2), true, "", 0, false, {"0:Spino3|Spino4"}, false},
        // The land rows come first.
        {"SpinoMove", "Spino|Idle2B", Slot(4), false, "R", 0, false, {"1:Bite"}, false},
        {"SpinoMove", "Spino|Run", Slot(6), false, "", 2.5f, false, {"1:Bigstep"}, false},
        {"SpinoMove", "Spino|Die1", Slot(12), false, "R", 0, false, {"1:Largestep"}, true},
    });
}

TEST_F(AmphibiousTest, StatesOfSarco) {
    // The plain times 0.69 and 0.71 lie on either side of 0.7. StepAtk1 still carries "A" at 0.69,
    // while StepAtk2 has it at slot 4 and has lost it at 0.71.
    Run({
        {"SarcoMove", "Sarco|SwimDie", Slot(12), false, "R", 0, false, {"1:Largesplash"}, true, 0.1f, true},
        {"SarcoMove", "Sarco|Step1", Slot(9), false, "", 0, false, {"1:Medstep"}, false},
        {"SarcoMove", "Sarco|Step1", 0.71f, false, "", 0, false, {}, false},
        {"SarcoMove", "Sarco|StepAtk1", 0.69f, false, "A", 0, false, {}, false},
        {"SarcoMove", "Sarco|StepAtk2", 0.71f, false, "", 0, false, {}, false},
        {"SarcoMove", "Sarco|StepAtk2", Slot(4), false, "A", 0, false, {"1:Bite"}, false},
        {"SarcoMove", "Sarco|WalkAtk", Slot(6), false, "A", 0, false, {"1:Bite"}, false},
        {"SarcoMove", "Sarco|ToEatC", Slot(8), false, "", 0, false, {"1:Medstep"}, false},
        {"SarcoMove", "Sarco|EatA", Slot(4), false, "RC", 0, false, {"0:Swallow"}, false},
        {"SarcoMove", "Sarco|IdleB", Slot(1), false, "", 0, false, {"0:Sarco3"}, false},
        {"SarcoMove", "Sarco|Idle2C", Slot(1), false, "R", 0, false, {"0:Sniff2"}, false},
        {"SarcoMove", "Sarco|Die2-", Slot(3), true, "C", 0, false, {"0:Sarco3"}, false},
        {"SarcoMove", "Sarco|Swim", Slot(3), false, "", 0, false, {"1:Waterflush"}, false, 0.1f, true},
        {"SarcoMove", "Sarco|SwimFast", Slot(3), false, "", 0, false, {}, false},
        {"SarcoMove", "Sarco|SwimGrowl", Slot(2), false, "", 0, false, {"0:Sarco3"}, false, 0.1f, true},
        {"SarcoMove", "Sarco|SwimAtk", Slot(8), false, "A", 0, false, {"1:Bite"}, false, 0.1f, true},
        {"SarcoMove", "Sarco|SwimFastAtk", Slot(10), false, "A", 0, false, {"1:Bite"}, false},
        {"SarcoMove", "Sarco|SwimEat", Slot(2), false, "RC", 0, false, {"0:Swallow"}, false},
        {"SarcoMove", "Sarco|SwimDie-", Slot(5), true, "", 0, false, {}, false},
    });
    // The bite growl's third draw is silent and still takes the slot from the splash.
    EXPECT_EQ(DrawnClips("SarcoMove", "Sarco|SwimFastGrowl", 2, 40, true),
              (std::set<std::string>{"", "Sarco1", "Sarco2"}));
}

TEST_F(AmphibiousTest, TheRootTakesTheHeldPitchAfterAnimationAndADiveTiltsThePushDown) {
    SpinoMove* spino = MakeSpino({"Spino|Swim"});
    SarcoMove* sarco = MakeSarco({"Sarco|Swim"}, 140);
    for (PlayerFrame* p : {static_cast<PlayerFrame*>(spino), static_cast<PlayerFrame*>(sarco)}) {
        // No step runs before LateUpdate here, so the bones and the active flag have to be ready
        // beforehand.
        GiveBones(*p);
        p->IsActive = true;
    }
    // 120 lies beyond the range on purpose: the bone must turn by 90, not by 120.
    spino->pitch = 120;
    spino->LateUpdate();
    // The pitch is multiplied on the right of the rest rotation, which turns the bone about its
    // own axis and not about the parent's.
    EXPECT_NEAR(Quaternion::Angle(spino->Root->LocalRotation(), Quaternion::Euler(90, 0, 0) * Quaternion::Euler(90, 0, 0)),
                0.0f, 0.05f)
        << "Spino: about the root's first axis, held to 90";
    sarco->pitch = -30;
    sarco->LateUpdate();
    EXPECT_NEAR(
        Quaternion::Angle(sarco->Root->LocalRotation(), Quaternion::Euler(-90, -90, 0) * Quaternion::Euler(0, -30, 0)),
        0.0f, 0.05f)
        << "Sarco: about its second axis";

    // A positive pitch (the dive button's) tilts the push axis down on both rigs.
    spino->Root->SetLocalRotation(Quaternion::Euler(90, 0, 0));
    // The root was put back at rest first, because nothing animates it between these calls and the
    // earlier quarter turn would otherwise still be in it.
    spino->pitch = 30;
    spino->LateUpdate();
    // At rest the axis is (0, 0, 1). Tilted down by 30 degrees it becomes (0, -sin 30, cos 30),
    // which is (0, -0.5, 0.866).
    ExpectNear(spino->Root->Up(), Vector3(0, -0.5f, 0.866f), "Spino's up axis");
    sarco->Root->SetLocalRotation(Quaternion::Euler(-90, -90, 0));
    sarco->pitch = 30;
    sarco->LateUpdate();
    ExpectNear(sarco->Root->Right(), Vector3(0, -0.5f, 0.866f), "Sarco's right axis");
}

} // namespace
