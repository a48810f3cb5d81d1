// The state dispatch of the eleven land classes, their jump and tail swing:
// state x normalised time x IsDead -> flags, lean, turn, cues.
#include "game/creature/air/FlyerMoves.h"
#include "game/creature/land/LargeBipedMoves.h"
#include "game/creature/land/OrnithopodMoves.h"
#include "game/creature/land/PredatorBipedMoves.h"
#include "game/creature/land/RunAttackerMoves.h"
#include "game/creature/land/QuadrupedMoves.h"
#include "game/creature/land/SauropodMove.h"
#include "game/creature/land/SmallBipedMoves.h"
#include "game/creature/land/SprawlerMove.h"
#include "game/creature/water/AmphibiousMoves.h"
#include "game/creature/water/SwimmerMoves.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "tests/game/creature/land/PlayerDispatchFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

using namespace engine;

namespace {

// Supplies the fixture's tables with real classes: the shared Run and StickForceZ ask MakeNamed
// for a creature by class name, so one table can compare several classes. Tests that need a
// class's own members, such as dir or AttackParticle, build it with Make or MakeDilo instead.
class PlayerDispatchTest : public primeval::testing::PlayerDispatchFixture {
protected:
    // Maps the class name of a row to its type. The name isn't always the prefix of its states:
    // GiganoMove plays Rex states, OlorotitanMove plays Para and DryoMove plays Galli. A name that
    // isn't listed records a failure and returns null, which the callers dereference at once, so
    // add a class here before a row names it.
    PlayerFrame* MakeNamed(const std::string& cls, const std::vector<std::string>& states) override {
        if (cls == "TrooMove") return Make<TrooMove>(states);
        if (cls == "CompMove") return Make<CompMove>(states);
        if (cls == "GalliMove") return Make<GalliMove>(states);
        if (cls == "RexMove") return Make<RexMove>(states);
        if (cls == "GiganoMove") return Make<GiganoMove>(states);
        if (cls == "ParaMove") return Make<ParaMove>(states);
        if (cls == "IguaMove") return Make<IguaMove>(states);
        if (cls == "KentMove") return Make<KentMove>(states);
        if (cls == "AnkyMove") return Make<AnkyMove>(states);
        if (cls == "TricMove") return Make<TricMove>(states);
        if (cls == "BrachMove") return Make<BrachMove>(states);
        if (cls == "CarnMove") return Make<CarnMove>(states);
        if (cls == "BaryMove") return Make<BaryMove>(states);
        if (cls == "SpinoMove_NoSwim") return Make<SpinoMove_NoSwim>(states);
        if (cls == "RapMove") return Make<RapMove>(states);
        if (cls == "OlorotitanMove") return Make<OlorotitanMove>(states);
        if (cls == "OuraMove") return Make<OuraMove>(states);
        if (cls == "StyraMove") return Make<StyraMove>(states);
        if (cls == "PachyMove") return Make<PachyMove>(states);
        if (cls == "DryoMove") return Make<DryoMove>(states);
        if (cls == "ProtoMove") return Make<ProtoMove>(states);
        if (cls == "OviMove") return Make<OviMove>(states);
        // Dilo needs its effect object even in rows that never spit: inside the spit window a step
        // without one throws MissingReferenceError, as the end of the spit test shows.
        if (cls == "DiloMove") return MakeDilo(states);
        if (cls == "StegMove") return Make<StegMove>(states);
        if (cls == "ArgeMove") return Make<ArgeMove>(states);
        if (cls == "DimeMove") return Make<DimeMove>(states);
        if (cls == "PteraMove") return Make<PteraMove>(states);
        if (cls == "MosaMove") return Make<MosaMove>(states);
        if (cls == "IchthyMove") return Make<IchthyMove>(states);
        if (cls == "PlesioMove") return Make<PlesioMove>(states);
        if (cls == "HeliMove") return Make<HeliMove>(states);
        if (cls == "ArcheMove") return Make<ArcheMove>(states);
        if (cls == "CameMove") return Make<CameMove>(states);
        if (cls == "SarcoMove") return Make<SarcoMove>(states);
        ADD_FAILURE() << "no class " << cls;
        return nullptr;
    }

    // DiloMove with its spit effect on a child.
    DiloMove* MakeDilo(const std::vector<std::string>& states) {
        DiloMove* dilo = Make<DiloMove>(states);
        SceneObject* fx = SceneObject::Create("Spit");
        fx->SetParent(&dilo->Object(), false);
        dilo->AttackParticle = fx->AddComponent<ParticleSystem>();
        // Stopped and cleared, so that IsPlaying starts false and a true value after a step can
        // only come from a spit.
        dilo->AttackParticle->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        return dilo;
    }

};

using primeval::testing::Slot;

// Covers the small bipeds Troo, Comp and Galli. A death clip marks the creature dead at slot 12
// (0.8) with its step cue, is silent when it is dead already, and the reversed clip Troo|Die-
// clears IsDead again. Times past 1 belong to a state that has run on: Troo|RunAtk2 at 1.6 neither
// attacks nor leans.
TEST_F(PlayerDispatchTest, SmallBipeds) {
    // Example: Troo|IdleAtk3 at 0.6 starts from roll 0 and must lean to 15. Run then expects 15 x
    // (1 - 0.1) = 13.5 after the posing, the flag string "A", no turn, and exactly one play, Bite
    // on source 1. At 0.5 the same state attacks without leaning.
    Run({
        {"TrooMove", "Troo|Die", Slot(2), false, "R", 0, false, {"0:Troo1|Troo6|Troo4"}, false},
        {"TrooMove", "Troo|Die", Slot(2), true, "R", 0, false, {}, true},
        {"TrooMove", "Troo|Die", Slot(12), false, "R", 0, false, {"1:Smallstep"}, true},
        {"TrooMove", "Troo|IdleAtk3", 0.5f, false, "A", 0, false, {}, false},
        {"TrooMove", "Troo|IdleAtk3", 0.6f, false, "A", 15, false, {"1:Bite"}, false},
        {"TrooMove", "Troo|IdleAtk3", 0.9f, false, "A", 15, false, {}, false},
        {"TrooMove", "Troo|IdleAtk3", Slot(1), false, "A", 0, false, {"0:Troo1|Troo6|Troo4"}, false},
        {"TrooMove", "Troo|RunAtk2", 0.9f, false, "A", 15, false, {}, false},
        {"TrooMove", "Troo|RunAtk2", 1.6f, false, "", 0, false, {}, false},
        {"TrooMove", "Troo|RunAtk2", Slot(2), false, "A", 15, false, {"0:Troo2|Troo3"}, false},
        {"TrooMove", "Troo|Run", Slot(4), false, "", 15, false, {"1:Smallstep"}, false},
        {"TrooMove", "Troo|Sleep", Slot(1), false, "RC", 0, false, {"0:Idlecarn"}, false},
        {"TrooMove", "Troo|EatA", Slot(1), false, "RC", 0, false, {"0:Swallow"}, false},
        {"TrooMove", "Troo|EatC", Slot(1), false, "R", 0, false, {}, false},
        {"TrooMove", "Troo|IdleD", Slot(4), false, "", 0, false, {"0:Troo4"}, false},
        {"TrooMove", "Troo|Die-", Slot(1), true, "R", 0, false, {"0:Troo2|Troo3"}, false},
        {"TrooMove", "Troo|WalkGrowl-", Slot(1), false, "", 0, false, {"0:Troo5|Troo6"}, false},
        {"CompMove", "Comp|Walk", Slot(8), false, "", 15, false, {"1:Smallstep"}, false},
        {"CompMove", "Comp|Die", Slot(2), false, "R", 0, false, {}, false},
        {"CompMove", "Comp|IdleC", Slot(2), false, "RC", 0, false, {"1:Smallstep"}, false},
        {"CompMove", "Comp|RunGrowl", Slot(2), false, "", 15, false, {"0:Comp2|Comp3|Comp5"}, false},
        {"CompMove", "Comp|IdleAtk3", 0.7f, false, "A", 15, false, {}, false},
        {"CompMove", "Comp|Sleep", Slot(1), false, "RC", 0, false, {}, false},
        {"GalliMove", "Galli|SitGrowl", Slot(3), false, "C", 0, false, {"0:Galli3|Galli4"}, false},
        {"GalliMove", "Galli|RunGrowl", Slot(2), false, "", 15, false, {"0:Galli3|Galli4"}, false},
        {"GalliMove", "Galli|EatB", Slot(6), false, "R", 0, false, {"1:Smallstep"}, false},
        {"GalliMove", "Galli|IdleD", Slot(8), false, "", 0, false, {"0:Galli1|Galli2"}, false},
        {"GalliMove", "Galli|Die", Slot(12), false, "R", 0, false, {"1:Smallstep"}, true},
    });
}

TEST_F(PlayerDispatchTest, LargeBipeds) {
    // The heading is set 90 degrees to the side, so a row with turns true needs the yaw to pass 1
    // degree within a single step. Here only idles do that: ToIdle2A, Idle1B, Idle2C, Idle2B and
    // Idle2D for Rex and Idle1C for Gigano, while Rex|Idle1A stays put.
    Run({
        {"RexMove", "Rex|StepAtk1", Slot(5), false, "A", 2.5f, false, {"1:Bite"}, false},
        {"RexMove", "Rex|StepAtk1", 0.5f, false, "A", 2.5f, false, {}, false},
        {"RexMove", "Rex|StepAtk1", Slot(9), false, "", 0, false, {"1:Bigstep"}, false},
        {"RexMove", "Rex|Step1+", 0.5f, false, "", 0, false, {}, false},
        {"RexMove", "Rex|Step1+", Slot(8), false, "", 0, false, {}, false},
        {"RexMove", "Rex|ToEatA", 0.45f, false, "", 0, false, {}, false},
        {"RexMove", "Rex|ToEatA", Slot(9), false, "", 0, false, {"1:Bigstep"}, false},
        {"RexMove", "Rex|Step1-", 0.3f, false, "", 0, false, {}, false},
        {"RexMove", "Rex|Step1-", 0.79f, false, "", 0, false, {"1:Bigstep"}, false},
        {"RexMove", "Rex|ToSleep2", 0.79f, false, "", 0, false, {"1:Bigstep"}, false},
        {"RexMove", "Rex|ToSleep2", 0.8f, false, "RC", 0, false, {}, false},
        {"RexMove", "Rex|ToSleep2", 0.4f, false, "", 0, false, {}, false},
        {"RexMove", "Rex|WalkAtk2", Slot(9), false, "A", 2.5f, false, {"1:Bite"}, false},
        {"RexMove", "Rex|Run", Slot(6), false, "", 2.5f, false, {"1:Bigstep"}, false},
        {"RexMove", "Rex|ToIdle2A", Slot(1), false, "", 0, true, {"0:Sniff1"}, false},
        {"RexMove", "Rex|Idle1B", Slot(2), false, "", 0, true, {"0:Rex1|Rex2|Rex5"}, false},
        {"RexMove", "Rex|Idle2C", Slot(2), false, "", 0, true, {"0:Rex1|Rex2|Rex5"}, false},
        {"RexMove", "Rex|Idle2B", Slot(4), false, "R", 0, true, {"1:Bite"}, false},
        {"RexMove", "Rex|Idle2D", Slot(2), false, "R", 0, true, {"0:Rex3|Rex4"}, false},
        {"RexMove", "Rex|Idle1A", Slot(2), false, "", 0, false, {}, false},
        {"RexMove", "Rex|EatA", Slot(4), false, "RC", 0, false, {"0:Swallow"}, false},
        {"RexMove", "Rex|Die2", Slot(10), true, "R", 0, false, {}, true},
        {"RexMove", "Rex|Die2", Slot(10), false, "R", 0, false, {"1:Largestep"}, true},
        {"RexMove", "Rex|Die1-", Slot(3), true, "C", 0, false, {"0:Rex1|Rex2|Rex5"}, false},
        {"GiganoMove", "Rex|WalkAtk1", Slot(9), false, "A", 2.5f, false, {"1:Bite"}, false},
        {"GiganoMove", "Rex|Idle1C", Slot(7), false, "", 0, true, {"0:Sniff1"}, false},
        {"GiganoMove", "Rex|Strafe2-", Slot(13), false, "", 0, false, {"1:Bigstep"}, false},
    });
}

// ParaMove and IguaMove share most rows but not all: ToRise1- sets OnReset for Para and nothing
// for Igua. The two run rows differ in Ang_T and the lean follows it: 0.1 gives 10 and 0.025 gives
// 2.5, both 100 x Ang_T. After the easing Run expects 9 and 2.4375.
TEST_F(PlayerDispatchTest, Ornithopods) {
    Run({
        {"ParaMove", "Para|EatA", Slot(10), false, "", 0, false, {"0:Chew"}, false},
        {"ParaMove", "Para|EatC", Slot(10), false, "R", 0, false, {}, false},
        {"ParaMove", "Para|ToRise1-", Slot(7), false, "R", 0, false, {"1:Largestep"}, false},
        {"IguaMove", "Igua|ToRise1-", Slot(7), false, "", 0, false, {"1:Largestep"}, false},
        {"ParaMove", "Para|Idle1C", Slot(1), false, "", 0, false, {"0:Para3|Para4"}, false},
        {"IguaMove", "Igua|Idle1C", Slot(1), false, "", 0, false, {"0:Igua1|Igua2|Igua3"}, false},
        {"IguaMove", "Igua|Idle2C", Slot(2), false, "", 0, false, {"0:Igua1|Igua2|Igua3"}, false},
        {"ParaMove", "Para|Rise1Growl", Slot(1), false, "R", 0, false, {"0:Para3|Para4"}, false},
        {"IguaMove", "Igua|Rise1Growl", Slot(1), false, "R", 0, false, {"0:Igua1|Igua2|Igua3"}, false},
        {"ParaMove", "Para|Run", Slot(5), false, "", 10, false, {"1:Medstep"}, false},
        {"IguaMove", "Igua|Run", Slot(5), false, "", 2.5f, false, {"1:Medstep"}, false, 0.025f},
        {"IguaMove", "Igua|ToSit-", Slot(5), false, "", 0, false, {}, false},
        {"ParaMove", "Para|SitIdle", Slot(5), false, "C", 0, false, {}, false},
        {"ParaMove", "Para|Die2", Slot(10), true, "R", 0, false, {}, true},
        {"ParaMove", "Para|Die2-", Slot(3), true, "", 0, false, {"0:Para1|Para2"}, false},
    });
}

// The tail swingers Kent and Anky keep OnTailAttack in their Atk states, with OnAttack beside it
// only in some of them: Kent|AtkA gives "AT" but Kent|AtkIdle just "T". Tric has no tail attack,
// and its RunAtk2 hurts and leans strictly below 0.5, so 0.49 is inside and 0.5 outside.
TEST_F(PlayerDispatchTest, ArmouredAndHornedQuadrupeds) {
    Run({
        {"KentMove", "Kent|AtkGrowl", Slot(2), false, "T", 0, false, {"0:Kent1|Kent2|Kent3"}, false},
        {"AnkyMove", "Anky|AtkGrowl", Slot(7), false, "AT", 0, false, {"1:Largestep"}, false},
        {"KentMove", "Kent|AtkA", Slot(3), false, "AT", 0, false, {"0:Sniff1"}, false},
        {"KentMove", "Kent|AtkIdle", Slot(3), false, "T", 0, false, {}, false},
        {"KentMove", "Kent|ToEatC", Slot(9), false, "", 0, false, {"1:Medstep"}, false},
        {"KentMove", "Kent|ToEatC", 1.6f, false, "", 0, false, {}, false},
        {"KentMove", "Kent|SitGrowl", Slot(8), false, "C", 0, false, {"1:Medstep"}, false},
        {"KentMove", "Kent|Run", Slot(3), false, "", 10, false, {"1:Medstep"}, false},
        {"KentMove", "Kent|Idle2C", Slot(1), false, "R", 0, false, {"0:Sniff1"}, false},
        {"TricMove", "Tric|RunAtk2", 0.49f, false, "A", 10, false, {}, false},
        {"TricMove", "Tric|RunAtk2", Slot(6), false, "A", 10, false, {"1:Slip"}, false},
        {"TricMove", "Tric|RunAtk2", 0.5f, false, "", 0, false, {}, false},
        {"TricMove", "Tric|StepAtk2", Slot(3), false, "A", 10, false, {"1:Medstep"}, false},
        {"TricMove", "Tric|IdleAtk1", Slot(5), false, "A", 0, false, {"1:Medstep"}, false},
        {"TricMove", "Tric|Idle1D", Slot(1), false, "", 0, false, {"0:Sniff2"}, false},
        {"TricMove", "Tric|Die1", Slot(12), false, "R", 0, false, {"1:Largestep"}, true},
    });
}

// No Brach row leans, turns or attacks, not even the run, so a lean or an "A" appearing here means
// the class has picked up another family's behaviour. Slot 12 of Brach|Die marks it dead, and
// Brach|Die- at slot 3 brings it back.
TEST_F(PlayerDispatchTest, Sauropod) {
    Run({
        {"BrachMove", "Brach|EatB", Slot(1), false, "R", 0, false, {}, false},
        {"BrachMove", "Brach|EatC", Slot(4), false, "R", 0, false, {"0:Chew"}, false},
        {"BrachMove", "Brach|ToSleep", Slot(2), false, "RC", 0, false, {"0:Idleherb"}, false},
        {"BrachMove", "Brach|ToRise-", Slot(4), false, "R", 0, false, {"1:Largestep"}, false},
        {"BrachMove", "Brach|SitGrowl", Slot(7), false, "C", 0, false, {"0:Brach1|Brach2|Brach3|Brach4"}, false},
        {"BrachMove", "Brach|Run", Slot(5), false, "", 0, false, {"1:Largestep"}, false},
        {"BrachMove", "Brach|Die", Slot(12), false, "R", 0, false, {"1:Largestep"}, true},
        {"BrachMove", "Brach|Die-", Slot(3), true, "", 0, false, {"0:Brach1|Brach2|Brach3|Brach4"}, false},
    });
}

// ---------------------------------------------------------------- the jump

TEST_F(PlayerDispatchTest, TheStartStateLiftsOnlyAfterFortyPercentAndHoldsOnJumpUntilTheEnd) {
    struct Case {
        float nt;
        // Decides both expectations: when true the step gives an upward velocity change of 3 and
        // leaves OnJump false, when false there is no lift and OnJump is held true.
        bool lifts;
    };
    // 0.4 counts as past the limit because the float nearest to it is slightly above 0.4. The 1.2
    // case shows that the lift has no upper time limit: it still comes after the clip has run past
    // its end.
    for (const Case c : {Case{0.39f, false}, Case{0.4f, true}, Case{0.41f, true}, Case{1.2f, true}}) {
        TrooMove* troo = Make<TrooMove>({"Troo|IdleJumpStart"});
        Play(*troo, "Troo|IdleJumpStart", c.nt);
        Step(*troo);
        const Rigidbody::Motion m = Pending(*troo);
        EXPECT_EQ(troo->OnJump, !c.lifts) << c.nt;
        EXPECT_NEAR(m.velocityChange.y, c.lifts ? 3.0f : 0.0f, 1e-5f) << c.nt;
        DestroyImmediate(&troo->Object());
    }

    // Follows one jump through its three states. The start at 0.2 sets OnJump, the airborne state
    // must leave it set, and the end state on the ground clears it.
    TrooMove* troo = Make<TrooMove>({"Troo|IdleJumpStart", "Troo|JumpIdle", "Troo|IdleJumpEnd"});
    Play(*troo, "Troo|IdleJumpStart", 0.2f);
    Step(*troo);
    Play(*troo, "Troo|JumpIdle", 0.2f);
    // Leaves the ground before the second step, so the flag is checked in mid-air rather than on a
    // creature that still stands.
    troo->IsOnGround = false;
    Step(*troo);
    EXPECT_TRUE(troo->OnJump) << "the step does not clear it for the jumpers";
    // A fall of 5 gives the landing something to stop; with no vertical speed the zero expected
    // below would prove nothing.
    troo->body->SetVelocity(Vector3(0, -5, 0));
    troo->IsOnGround = true;
    Play(*troo, "Troo|IdleJumpEnd", 0.2f);
    Step(*troo);
    EXPECT_FALSE(troo->OnJump);
    EXPECT_EQ(troo->body->Velocity().y, 0.0f) << "landing stops the vertical motion";
}

// The take-off push depends on the "Move" parameter, which the step derives from the stick: 160
// for a running Troo, 80 for a running Comp and 32 for both when walking. The second half checks
// that dir is kept in the air and that the jump attack changes only a downward speed.
TEST_F(PlayerDispatchTest, TakeOffPushesByTheMoveParameterAlongDirWhichFreezesInTheAir) {
    struct Case {
        const char* cls;
        float stickY;
        float pushZ; // the stick force plus the take-off push
    };
    // Stick Y 1 runs ("Move" 2): 20 forward plus the run push; Y 0.3 walks ("Move" 1): the slow force plus 32.
    for (const Case c : {Case{"TrooMove", 1.0f, 20 + 160}, Case{"TrooMove", 0.3f, 10 + 32},
                         Case{"CompMove", 1.0f, 20 + 80}, Case{"CompMove", 0.3f, 6 + 32}}) {
        // The first four letters of the class name serve as the state prefix, which works for Troo
        // and Comp. A class whose prefix has another length, or differs from its name, can't be
        // added to this table as it stands.
        PlayerFrame* p = MakeNamed(c.cls, {std::string(c.cls).substr(0, 4) + "|RunJumpStart"});
        // 0.1 is well before the lift at 0.4, so this shows the forward push at work from the
        // start of the state, before the body rises.
        Play(*p, p->Species().Prefix() + "|RunJumpStart", 0.1f);
        Step(*p, 0, c.stickY);
        EXPECT_NEAR(Pending(*p).acceleration.z, c.pushZ, 1e-3f) << c.cls << " " << c.stickY;
        DestroyImmediate(&p->Object());
    }

    // The creature starts on the ground, so the first step stores its heading in dir. The same
    // creature then serves for the airborne part, as the stored heading is what that part tests.
    TrooMove* troo = Make<TrooMove>({"Troo|JumpIdle", "Troo|RunJumpEnd", "Troo|JumpAtk"});
    Play(*troo, "Troo|JumpIdle", 0.1f);
    Step(*troo, 0, 1);
    EXPECT_EQ(troo->dir, Vector3(0, 0, 1)) << "the heading of the last step on the ground";
    // Takes out the forces of the ground step, so the next reading holds only those of the
    // airborne step.
    Pending(*troo);
    troo->IsOnGround = false;
    troo->OnJump = true;
    // Turns the body to face along X while dir still points along Z. That splits the two forces:
    // the jump push shows up in z and the stick force in x, where they would otherwise add up in
    // one number.
    troo->Object().SetRotation(Quaternion::Euler(0, 90, 0));
    Step(*troo, 0, 1);
    EXPECT_EQ(troo->dir, Vector3(0, 0, 1)) << "frozen in the air";
    // Read once into a variable, because Pending hands over the gathered motion and starts afresh;
    // a second call for the other axis would find nothing left.
    const Vector3 a = Pending(*troo).acceleration;
    EXPECT_NEAR(a.z, 80.0f, 1e-3f) << "the airborne push: dir halved, 160";
    EXPECT_NEAR(a.x, 4.0f, 1e-3f) << "the stick force (a fifth off the ground) along the body";

    // A downward speed of 4 must be raised to 0 by the jump attack. The rise of 3 set afterwards
    // must survive, which rules out simply zeroing the vertical speed in this state.
    troo->body->SetVelocity(Vector3(0, -4, 0));
    Play(*troo, "Troo|JumpAtk", 0.1f);
    Step(*troo);
    EXPECT_TRUE(troo->OnAttack);
    EXPECT_EQ(troo->body->Velocity().y, 0.0f) << "the jump attack never pulls the body down";
    troo->body->SetVelocity(Vector3(0, 3, 0));
    // This step, like the one before, leaves the stick at rest, so "Move" is 0 and neither stick
    // nor jump push adds a forward force.
    Step(*troo);
    EXPECT_EQ(troo->body->Velocity().y, 3.0f) << "and leaves a rise as it is";
    EXPECT_EQ(Pending(*troo).acceleration.z, 0.0f) << "\"Move\" 0: no push";
}

// Runs both classes through the same two steps, so the differences come from the classes alone:
// Comp lifts by 1.5 against 3 for Troo and falls with half the gravity force.
TEST_F(PlayerDispatchTest, CompMoveFallsAtHalfGravityAndLiftsByOneAndAHalf) {
    CompMove* comp = Make<CompMove>({"Comp|IdleJumpStart"});
    TrooMove* troo = Make<TrooMove>({"Troo|IdleJumpStart"}, 140, 100);
    for (PlayerFrame* p : {static_cast<PlayerFrame*>(comp), static_cast<PlayerFrame*>(troo)}) {
        Play(*p, p->Species().Prefix() + "|IdleJumpStart", 0.5f);
        // The drag this step sets on the ground is a factor of the gravity force measured in the
        // next one, so leaving the step out would change the expected -100 and -200.
        Step(*p); // on the ground: drag 4
        // The ground step at 0.5 is already past 0.4 and lifts as well. Without emptying it here
        // the lifts of two steps would add up, 3 for Comp instead of 1.5.
        Pending(*p);
        p->IsOnGround = false;
        // Set again by hand, since a step past the lift time on the ground leaves OnJump false, as
        // the start state test shows for Troo.
        p->OnJump = true;
        Step(*p);
    }
    // Size 1 x -50 x drag 4 is -200 for Troo, and the extra factor 0.5 brings Comp to -100. The
    // lift is read as a velocity change, apart from the acceleration, so neither hides the other.
    const Rigidbody::Motion c = Pending(*comp), t = Pending(*troo);
    EXPECT_NEAR(c.velocityChange.y, 1.5f, 1e-5f);
    EXPECT_NEAR(t.velocityChange.y, 3.0f, 1e-5f);
    EXPECT_NEAR(c.acceleration.y, -100.0f, 1e-3f) << "size 1 x -50 x drag 4 x 0.5";
    EXPECT_NEAR(t.acceleration.y, -200.0f, 1e-3f);
}

// ---------------------------------------------------------------- the tail swing

TEST_F(PlayerDispatchTest, ATailSwingTurnsFiveDegreesAStepForNinetyPercentOfTheState) {
    // The sign at the end of the state name gives the direction: AtkB+ adds 5 degrees of yaw in a
    // step and AtkB- takes 5 away.
    KentMove* kent = Make<KentMove>({"Kent|AtkB+", "Kent|AtkB-"});
    for (int i = 0; i < 10; ++i) {
        // Set back to 0.3 before each step, so the ten steps all fall inside the swing window
        // however far a step moves the clip on: 10 x 5 = 50 degrees.
        Play(*kent, "Kent|AtkB+", 0.3f);
        Step(*kent);
        EXPECT_TRUE(kent->OnAttack);
        EXPECT_TRUE(kent->OnTailAttack);
    }
    EXPECT_NEAR(kent->Object().EulerAngles().y, 50.0f, 0.01f);
    EXPECT_NEAR(kent->anm->GetFloat("Turn"), 50.0f, 0.01f) << "\"Turn\" takes the new yaw";

    Play(*kent, "Kent|AtkB-", 0.9f); // the float nearest 0.9 is below 0.9
    Step(*kent);
    // One step the other way: 50 - 5 = 45 degrees, which also proves that the window is still open
    // at this time.
    EXPECT_NEAR(kent->Object().EulerAngles().y, 45.0f, 0.01f);
    EXPECT_TRUE(kent->OnAttack);
    // Just past the end of the window. The yaw has to stay at 45 and OnAttack has to go, while
    // OnTailAttack depends on the state and not on the time.
    Play(*kent, "Kent|AtkB-", 0.91f);
    Step(*kent);
    EXPECT_NEAR(kent->Object().EulerAngles().y, 45.0f, 0.01f);
    EXPECT_FALSE(kent->OnAttack);
    EXPECT_TRUE(kent->OnTailAttack) << "the whole state keeps the tail attack";
}

// The step writes the delta it finds from the step before into the animator's "Delta" integer. The
// name matters: the value set by hand below is the one expected, not one worked out during the
// same step.
TEST_F(PlayerDispatchTest, DeltaIsWrittenTruncatedTowardZeroBeforeTheStep) {
    struct Case {
        const char* cls;
        float delta;
        int written;
    };
    // The negative cases tell truncation from rounding down: -3.7 becomes -3, where rounding down
    // would give -4, and -0.5 becomes 0 rather than -1. The 3.7 case rules out rounding to the
    // nearest, which would give 4.
    for (const Case c : {Case{"KentMove", -3.7f, -3}, Case{"AnkyMove", 3.7f, 3}, Case{"AnkyMove", -0.5f, 0}}) {
        PlayerFrame* p = MakeNamed(c.cls, {std::string(c.cls).substr(0, 4) + "|Idle1A"});
        // 99 is a marker that none of the expected values equals. Without it the case that expects
        // 0 would also pass if the parameter were never written.
        p->anm->SetInteger("Delta", 99);
        p->delta = c.delta;
        Step(*p);
        EXPECT_EQ(p->anm->GetInteger("Delta"), c.written) << c.cls << " " << c.delta;
        DestroyImmediate(&p->Object());
    }
    // The counter-case: Tric is an attacking quadruped without a tail swing, so the marker has to
    // come through the step unchanged.
    TricMove* tric = Make<TricMove>({"Tric|Idle1A"});
    tric->anm->SetInteger("Delta", 99);
    tric->delta = -3.7f;
    Step(*tric);
    EXPECT_EQ(tric->anm->GetInteger("Delta"), 99) << "only the tail swingers write it";
}

// ---------------------------------------------------------------- the landing, the lean and the stick

TEST_F(PlayerDispatchTest, LandingStopsTheFallAndOnlyTheRunEndPushesOnAlongDir) {
    struct Case {
        const char* cls;
        const char* state;
        float pushZ;
    };
    // The run end pushes on by 160 for Troo and Galli and by 80 for Comp, and the idle end by
    // nothing. Galli appears although it has no take-off case here, because its landing states
    // follow the same rule.
    for (const Case c : {Case{"TrooMove", "Troo|RunJumpEnd", 160}, Case{"TrooMove", "Troo|IdleJumpEnd", 0},
                         Case{"CompMove", "Comp|RunJumpEnd", 80}, Case{"GalliMove", "Galli|RunJumpEnd", 160},
                         Case{"GalliMove", "Galli|IdleJumpEnd", 0}}) {
        PlayerFrame* p = MakeNamed(c.cls, {c.state});
        // Sets up a creature that is still jumping and falling while the fixture keeps it on the
        // ground, so that one step of the end state must clear the flag and stop the fall.
        p->OnJump = true;
        p->body->SetVelocity(Vector3(0, -5, 0));
        Play(*p, c.state, 0.3f);
        Pending(*p);
        // The stick is at rest, so the force read next is the landing push alone. Unlike the
        // take-off push, it doesn't need the stick to be held: a creature that lets go still
        // slides on after a running jump.
        Step(*p);
        EXPECT_NEAR(Pending(*p).acceleration.z, c.pushZ, 1e-3f) << c.state;
        EXPECT_EQ(p->body->Velocity().y, 0.0f) << c.state;
        EXPECT_FALSE(p->OnJump) << c.state;
        DestroyImmediate(&p->Object());
    }
}

// Checks the clamp on the lean from both sides. The limit is 30 for the small bipeds and Pachy and
// 20 for the other classes in the table.
TEST_F(PlayerDispatchTest, TheLeanStopsAtItsFamilysLimitEitherWay) {
    struct Case {
        const char* cls;
        const char* state;
        float limit;
    };
    const Case cases[] = {
        {"TrooMove", "Troo|Run", 30},       {"CompMove", "Comp|Walk", 30},     {"RexMove", "Rex|Run", 20},
        {"GiganoMove", "Rex|WalkAtk1", 20}, {"ParaMove", "Para|Run", 20},      {"IguaMove", "Igua|RunGrowl", 20},
        {"KentMove", "Kent|Run", 20},       {"TricMove", "Tric|RunAtk1", 20},  {"CarnMove", "Carn|StepAtk1", 20},
        {"PachyMove", "Pachy|RunAtk", 30},
    };
    for (const Case& c : cases)
        for (const float sign : {1.0f, -1.0f}) {
            PlayerFrame* p = MakeNamed(c.cls, {c.state});
            p->Ang_T = 0.1f;
            // Far more than a normal bend, so the lean's target lies beyond the limit and only the
            // clamp can hold it back.
            p->spineX = sign * 1000.0f;
            // Starts one degree short of the limit, 29 or 19, so a single step is enough to run
            // into it; from 0 one step might stop short and the clamp would never act.
            p->roll = sign * (c.limit - 1.0f);
            // 0.2 lies inside the attack windows of the states used here, such as StepAtk1 up to
            // 0.5 and Pachy|RunAtk below 0.7, so the attack rows do lean. For a limit of 20 the
            // expected roll is 20 x 0.9 = 18.
            Play(*p, c.state, 0.2f);
            Step(*p);
            // The posing that ends the step eases the lean by Ang_T.
            EXPECT_NEAR(p->roll, sign * c.limit * 0.9f, 1e-3f) << c.state << " " << sign;
            DestroyImmediate(&p->Object());
        }
}

// Stick Y 0.3 is a walk: the player's speed 20 x the slow factor, 0 in a lock state.
TEST_F(PlayerDispatchTest, EachLandClassLocksTheStickInItsOwnStatesAndWalksAtItsOwnSlowFactor) {
    struct Case {
        const char* cls;
        const char* state;
        float forceZ;
    };
    // The force tells the slow factor: 10 is 20 x 0.5, 6 is 20 x 0.3 and 0 is a lock. The lock
    // lists are not alike even between neighbours: ToSleep locks Comp but not Troo, Rex locks
    // Idle1B but walks in EatA, and Brach stays free in ToSleep but not in ToSleep2.
    const Case cases[] = {
        {"TrooMove", "Troo|ToSleep", 10},    {"TrooMove", "Troo|EatB", 0},       {"CompMove", "Comp|ToSleep-", 0},
        {"CompMove", "Comp|ToSleep", 0},     {"CompMove", "Comp|IdleA", 6},      {"GalliMove", "Galli|EatA", 0},
        {"GalliMove", "Galli|SitIdle", 6},   {"RexMove", "Rex|Idle1B", 0},       {"RexMove", "Rex|EatA", 10},
        {"GiganoMove", "Rex|Idle2C", 0},     {"GiganoMove", "Rex|Walk", 10},     {"ParaMove", "Para|EatA", 0},
        {"IguaMove", "Igua|ToIdle2A", 0},    {"IguaMove", "Igua|Walk", 6},       {"KentMove", "Kent|EatB", 0},
        {"AnkyMove", "Anky|Idle1B", 0},      {"AnkyMove", "Anky|EatB", 6},       {"TricMove", "Tric|ToSleep1", 0},
        {"TricMove", "Tric|Walk", 6},        {"BrachMove", "Brach|ToSleep", 6},  {"BrachMove", "Brach|Sleep", 0},
        {"BrachMove", "Brach|ToSleep2", 0},
    };
    // StickForceZ builds and destroys a creature for each row, so no row inherits speed, drag or
    // flags from the one before.
    for (const Case& c : cases) EXPECT_NEAR(StickForceZ(c.cls, c.state, 0, 0.3f), c.forceZ, 1e-4f) << c.state;
}

} // namespace

namespace {

// At Health 0 the step writes the death parameters; only the attacking
// classes switch "Attack" off, and each clears just its own per-step flags.
TEST_F(PlayerDispatchTest, AtHealthZeroEachClassSwitchesOffOnlyWhatItsTableSays) {
    struct DeadCase {
        const char* cls;
        const char* prefix;
        // The three are separate on purpose: attackOff is about the animator's "Attack" parameter,
        // the other two about the members OnAttack and OnTailAttack. Galli clears OnAttack yet
        // leaves "Attack" alone, and only Kent and Anky clear OnTailAttack.
        bool attackOff, clearsAttack, clearsTailAttack;
    };
    const DeadCase cases[] = {
        {"TrooMove", "Troo", true, true, false},   {"CompMove", "Comp", true, true, false},
        {"GalliMove", "Galli", false, true, false}, {"RexMove", "Rex", true, true, false},
        {"GiganoMove", "Rex", true, true, false},  {"ParaMove", "Para", false, false, false},
        {"IguaMove", "Igua", false, false, false}, {"KentMove", "Kent", true, true, true},
        {"AnkyMove", "Anky", true, true, true},    {"TricMove", "Tric", true, true, false},
        {"BrachMove", "Brach", false, false, false}, {"CarnMove", "Carn", true, true, false},
        {"BaryMove", "Bary", true, true, false},   {"SpinoMove_NoSwim", "Spino", true, true, false},
        {"PachyMove", "Pachy", true, true, false},
    };
    for (const DeadCase& c : cases) {
        // A state that matches no row of the dispatch, so no row can set a flag again and what is
        // left afterwards shows the clearing at the start of the step by itself.
        const std::string state = std::string(c.prefix) + "|NoRowNamesThis";
        PlayerFrame* p = MakeNamed(c.cls, {state});
        p->Health = 0;
        // Everything is first set to the opposite of what a dead creature should show, so a value
        // that the step doesn't touch is told apart from one that it writes.
        p->anm->SetBool("Attack", true);
        p->anm->SetInteger("Move", 2);
        p->anm->SetInteger("Idle", 3);
        p->OnAttack = p->OnTailAttack = p->OnReset = p->IsConstrained = true;
        // The stick is pushed fully forward, which would set "Move" to 2 on a living creature; at
        // Health 0 it has to end at 0 all the same.
        Step(*p, 0, 1);
        EXPECT_EQ(p->anm->GetBool("Attack"), !c.attackOff) << c.cls;
        EXPECT_EQ(p->anm->GetInteger("Move"), 0) << c.cls;
        EXPECT_EQ(p->anm->GetInteger("Idle"), -1) << c.cls;
        EXPECT_EQ(p->OnAttack, !c.clearsAttack) << c.cls;
        EXPECT_EQ(p->OnTailAttack, !c.clearsTailAttack) << c.cls;
        // These two are cleared in all the listed classes, including those such as Brach that
        // leave both attack flags alone.
        EXPECT_FALSE(p->OnReset || p->IsConstrained) << c.cls;
        DestroyImmediate(&p->Object());
    }
}

// A bite or blow taken voices a pain clip drawn from the class's own list on
// the voice source and the clip of the part struck on the body source.
TEST_F(PlayerDispatchTest, AHitVoicesTheClassesOwnPainListAndThePartStrucksClip) {
    primeval::testing::TestBiped* attacker = Place("Attacker", Vector3(140, kMeadowHeight, 100));
    // Stays set for the whole test, so the contacts below all come from a creature in the middle
    // of an attack.
    attacker->OnAttack = true;
    // One collider for each named child of the attacker. The name of the child is what the step
    // from contact to hit clip depends on, so these names must match the ones in the struck table.
    std::map<std::string, Collider*> parts;
    for (const char* name : {"jaw_upper", "head", "tail"}) {
        SceneObject* part = SceneObject::Create(name);
        part->SetParent(&attacker->Object(), false);
        parts[name] = part->AddComponent<SphereCollider>();
    }
    struct PainCase {
        const char* cls;
        const char* prefix;
        std::set<std::string> pain;
    };
    // Prefix and pain list are independent. Gigano, Dryo and Olorotitan voice the clips of the
    // species whose states they play, Came voices Ammo clips, and Ichthy and Heli have nothing but
    // Bite. Clips left out, such as Rex1 or Carn2, must not be drawn.
    const PainCase cases[] = {
        {"TrooMove", "Troo", {"Troo1", "Troo2", "Troo3", "Troo5"}},
        {"CompMove", "Comp", {"Comp1", "Comp2", "Comp3", "Comp4"}},
        {"GalliMove", "Galli", {"Galli1", "Galli2", "Galli3", "Galli4"}},
        {"RexMove", "Rex", {"Rex2", "Rex3", "Rex4"}},
        {"GiganoMove", "Rex", {"Rex2", "Rex3", "Rex4"}},
        {"ParaMove", "Para", {"Para1", "Para2", "Para3", "Para4"}},
        {"IguaMove", "Igua", {"Igua1", "Igua2", "Igua3"}},
        {"KentMove", "Kent", {"Kent1", "Kent2", "Kent3"}},
        {"AnkyMove", "Anky", {"Anky1", "Anky2", "Anky3", "Anky4"}},
        {"TricMove", "Tric", {"Tric1", "Tric2", "Tric3", "Tric4"}},
        {"BrachMove", "Brach", {"Brach1", "Brach2", "Brach3", "Brach4"}},
        {"CarnMove", "Carn", {"Carn1", "Carn3", "Carn4"}},
        {"BaryMove", "Bary", {"Bary1", "Bary2", "Bary3", "Bary4"}},
        {"SpinoMove_NoSwim", "Spino", {"Spino1", "Spino2", "Spino3", "Spino4"}},
        {"PachyMove", "Pachy", {"Pachy1", "Pachy2", "Pachy3", "Pachy4"}},
        // The small jumpers skip voices: Rap4 and Rap5, Ovi4 and Ovi6, Dilo1 and Dilo2.
        {"RapMove", "Rap", {"Rap1", "Rap2", "Rap3", "Rap6"}},
        {"OviMove", "Ovi", {"Ovi1", "Ovi2", "Ovi3", "Ovi5"}},
        {"DiloMove", "Dilo", {"Dilo3", "Dilo4", "Dilo5", "Dilo6"}},
        {"DryoMove", "Galli", {"Galli1", "Galli2", "Galli3", "Galli4"}},
        {"OlorotitanMove", "Para", {"Para1", "Para2", "Para3", "Para4"}},
        {"OuraMove", "Oura", {"Oura1", "Oura2", "Oura3"}},
        {"StegMove", "Steg", {"Steg1", "Steg2", "Steg3"}},
        {"StyraMove", "Styra", {"Styra1", "Styra2", "Styra3", "Styra4"}},
        {"ProtoMove", "Proto", {"Proto1", "Proto2", "Proto3", "Proto4"}},
        {"ArgeMove", "Arge", {"Arge1", "Arge2", "Arge3", "Arge4"}},
        {"DimeMove", "Dime", {"Dime1", "Dime2", "Dime3", "Dime4"}},
        {"PteraMove", "Ptera", {"Ptera1", "Ptera2", "Ptera3"}},
        {"MosaMove", "Mosa", {"Mosa1", "Mosa2", "Mosa3", "Mosa4"}},
        {"IchthyMove", "Ichthy", {"Bite"}},
        {"PlesioMove", "Plesio", {"Plesio1", "Plesio2", "Plesio3"}},
        {"HeliMove", "Heli", {"Bite"}},
        {"ArcheMove", "Arche", {"Arche1", "Arche2", "Arche3"}},
        {"CameMove", "Came", {"Ammo1", "Ammo2", "Ammo3"}},
        {"SarcoMove", "Sarco", {"Sarco1", "Sarco2", "Sarco3"}},
    };
    const std::pair<const char*, const char*> struck[] = {
        {"jaw_upper", "1:Hit_jaw"}, {"head", "1:Hit_head"}, {"tail", "1:Hit_tail"}};
    for (const PainCase& c : cases) {
        PlayerFrame* p = MakeNamed(c.cls, {std::string(c.prefix) + "|Idle"});
        std::set<std::string> voiced;
        // Goes round the three parts, 20 hits on each. If the clips are drawn evenly from a list
        // of four, the chance of missing a given one in 60 draws is about 3 in 100 million, so the
        // comparison of sets doesn't fail by bad luck.
        for (int i = 0; i < 60; ++i) {
            const auto& [part, hitClip] = struck[i % 3];
            // Hit time and health go back to their starting values before each contact, so the
            // previous blow can't silence this one and 60 blows can't wear the creature down.
            p->lastHit = 0;
            p->Health = p->MaxHealth;
            // One contact at the creature's own position, between its first collider and the
            // struck part, with a small negative separation for an overlap. The part appears again
            // as the collider of the collision, and the two should stay the same.
            std::vector<ContactPoint> points{ContactPoint{p->Object().Position(), Vector3::Up(),
                                                          p->Object().GetComponentInChildren<Collider>(),
                                                          parts[part], -0.01f}};
            Collision hit;
            hit.collider = parts[part];
            hit.SetContacts(points);
            // Drops what was played before the contact, so the two plays counted next belong to
            // this hit.
            Played(*p);
            p->OnCollisionStay(hit);
            const std::vector<std::string> played = Played(*p);
            // Has to stop the test when it fails, because the lines below index both entries: the
            // voice comes first, the body sound second.
            ASSERT_EQ(played.size(), 2u) << c.cls << " struck on " << part;
            // Removes the channel mark "0:" or "1:" in front, so the set holds plain clip names
            // like those in the table.
            voiced.insert(played[0].substr(2));
            EXPECT_EQ(played[0].substr(0, 2), "0:") << c.cls;
            EXPECT_EQ(played[1], hitClip) << c.cls;
        }
        // Compares whole sets, so a clip that is never drawn fails the test just as a clip outside
        // the list does.
        EXPECT_EQ(voiced, c.pain) << c.cls;
        DestroyImmediate(&p->Object());
    }
}

// Covers Carn, Bary and Spino. The WalkAtk1 rows go through one swing: growl at slot 2, Bigstep at
// 6, Bite at 9 and Bigstep at 13, attacking and leaning by 2.5 at all four. The two deaths mark
// the creature dead at different times, Die1 at slot 12 and Die2 at slot 10.
TEST_F(PlayerDispatchTest, PredatorBipeds) {
    Run({
        // A step attack hurts only in its first half: above it the step row takes it.
        {"CarnMove", "Carn|StepAtk1", 0.45f, false, "A", 2.5f, false, {}, false},
        {"CarnMove", "Carn|StepAtk1", 0.55f, false, "", 0, false, {}, false},
        {"CarnMove", "Carn|StepAtk1", Slot(5), false, "A", 2.5f, false, {"1:Bite"}, false},
        {"CarnMove", "Carn|StepAtk1", Slot(9), false, "", 0, false, {"1:Bigstep"}, false},
        {"CarnMove", "Carn|ToSleep2", 0.6f, false, "", 0, false, {}, false},
        {"CarnMove", "Carn|ToSleep2", 0.9f, false, "RC", 0, false, {}, false},
        {"CarnMove", "Carn|Step1-", 0.9f, false, "", 0, false, {}, false},
        {"CarnMove", "Carn|Die1", Slot(2), false, "R", 0, false, {"0:Carn3|Carn4"}, false},
        {"CarnMove", "Carn|Die1", Slot(12), false, "R", 0, false, {"1:Largestep"}, true},
        {"CarnMove", "Carn|Die1", Slot(2), true, "R", 0, false, {}, true},
        {"CarnMove", "Carn|Die2", Slot(10), false, "R", 0, false, {"1:Largestep"}, true},
        {"CarnMove", "Carn|Die2-", Slot(3), true, "C", 0, false, {"0:Carn1|Carn2"}, false},
        {"CarnMove", "Carn|WalkAtk1", Slot(2), false, "A", 2.5f, false, {"0:Carn3|Carn4"}, false},
        {"CarnMove", "Carn|WalkAtk1", Slot(6), false, "A", 2.5f, false, {"1:Bigstep"}, false},
        {"CarnMove", "Carn|WalkAtk1", Slot(9), false, "A", 2.5f, false, {"1:Bite"}, false},
        {"CarnMove", "Carn|WalkAtk1", Slot(13), false, "A", 2.5f, false, {"1:Bigstep"}, false},
        {"CarnMove", "Carn|WalkGrowl", Slot(1), false, "", 0, false, {"0:Carn1|Carn2"}, false},
        {"CarnMove", "Carn|IdleAtk2", Slot(3), false, "A", 0, false, {"1:Bigstep"}, false},
        {"CarnMove", "Carn|EatA", Slot(4), false, "RC", 0, false, {"0:Swallow"}, false},
        {"CarnMove", "Carn|Sleep", Slot(2), false, "RC", 0, false, {"0:Idlecarn"}, false},
        // No row of this set turns the body.
        {"CarnMove", "Carn|Idle1B", Slot(2), false, "", 0, false, {"0:Carn1|Carn2"}, false},
        {"CarnMove", "Carn|Idle2D", Slot(2), false, "R", 0, false, {"0:Carn3|Carn4"}, false},
        {"BaryMove", "Bary|Run", Slot(6), false, "", 2.5f, false, {"1:Bigstep"}, false},
        {"BaryMove", "Bary|IdleAtk1", Slot(1), false, "A", 0, false, {"0:Bary3|Bary4"}, false},
        {"BaryMove", "Bary|ToIdle2A", Slot(1), false, "", 0, false, {"0:Sniff1"}, false},
        {"SpinoMove_NoSwim", "Spino|Idle2B", Slot(4), false, "R", 0, false, {"1:Bite"}, false},
        {"SpinoMove_NoSwim", "Spino|Idle1C", Slot(7), false, "", 0, false, {"0:Sniff1"}, false},
        {"SpinoMove_NoSwim", "Spino|Step1+", Slot(9), false, "", 0, false, {"1:Bigstep"}, false},
        {"SpinoMove_NoSwim", "Spino|Strafe2-", Slot(13), false, "", 0, false, {"1:Bigstep"}, false},
        {"SpinoMove_NoSwim", "Spino|RunGrowl", Slot(1), false, "", 2.5f, false, {"0:Spino1|Spino2"}, false},
    });
}

// Three classes with nearly the same table still differ in which states lock the stick, how slowly
// they walk and how loud their cues are. Merging their settings would break this test even where
// the dispatch rows still pass.
TEST_F(PlayerDispatchTest, PredatorBipedsDifferInLockListSlowFactorAndCueVolumes) {
    struct Case {
        const char* cls;
        const char* state;
        float stickY;
        float forceZ;
    };
    // The same state shows the difference: in Idle1B Carn walks with 20 x 0.5 = 10, Bary with 20 x
    // 0.3 = 6, and Spino doesn't move even at full stick. The locks are tested with the stick at
    // 1, so that the zero isn't the result of a small force.
    const Case forces[] = {
        {"CarnMove", "Carn|Idle1B", 0.3f, 10},        {"BaryMove", "Bary|Idle1B", 0.3f, 6},
        {"SpinoMove_NoSwim", "Spino|Idle1B", 1, 0},    {"SpinoMove_NoSwim", "Spino|Idle2C", 1, 0},
        {"SpinoMove_NoSwim", "Spino|Idle1A", 0.3f, 10}, {"CarnMove", "Carn|EatC", 1, 0},
    };
    for (const Case& c : forces) {
        PlayerFrame* p = MakeNamed(c.cls, {c.state});
        Play(*p, c.state, 0.2f);
        Pending(*p);
        Step(*p, 0, c.stickY);
        EXPECT_NEAR(Pending(*p).acceleration.z, c.forceZ, 1e-4f) << c.cls << " " << c.state;
        DestroyImmediate(&p->Object());
    }

    // One volume per cue, except Bary's bite growl, whose volume goes with the clip drawn.
    std::map<std::string, float> volumes;
    const std::pair<const char*, const char*> cues[] = {
        {"CarnMove", "Carn|EatA"}, {"SpinoMove_NoSwim", "Spino|EatA"}, {"CarnMove", "Carn|IdleAtk1"},
        {"BaryMove", "Bary|IdleAtk1"}};
    for (const auto& [cls, state] : cues)
        for (int draw = 0; draw < 24; ++draw) {
            PlayerFrame* p = MakeNamed(cls, {state});
            // The meal has its Swallow at slot 4 and the stand attack its growl at slot 1; at
            // another slot the step would play a different cue or none.
            Play(*p, state, std::string(state).ends_with("EatA") ? Slot(4) : Slot(1));
            AudioRecorder::Current().Clear();
            Step(*p);
            // Keyed by class and clip, so a repeated draw overwrites its own entry and the map
            // ends with one volume for each clip. Storing by clip alone would mix the Swallow of
            // Carn (0.5) with that of Spino (0.1).
            for (const AudioPlay& play : AudioRecorder::Current().Plays()) volumes[std::string(cls) + ":" + play.clip] = play.volume;
            DestroyImmediate(&p->Object());
        }
    const std::map<std::string, float> expected{
        {"CarnMove:Swallow", 0.5f}, {"SpinoMove_NoSwim:Swallow", 0.1f}, {"CarnMove:Carn3", 0.5f},
        {"CarnMove:Carn4", 0.5f},   {"BaryMove:Bary3", 0.5f},           {"BaryMove:Bary4", 0.6f}};
    // An unexpected clip would add a key and fail as well, so this also checks that no other cue
    // sounds at these slots.
    EXPECT_EQ(volumes, expected);
}

} // namespace

namespace {

// Covers Rap, Ovi and Dilo, which share a layout but not the details: EatC holds Rap with "RC" and
// the other two only with "R", and IdleD has its cue at slot 4 for Rap but at slot 1 for Dilo.
// MakeNamed gives Dilo its effect, without which the rows inside the spit window would throw.
TEST_F(PlayerDispatchTest, SmallJumpers) {
    Run({
        // The stand bite: leaning inside (0.5, 0.9), its single growl outside; 0.9f is still inside.
        {"RapMove", "Rap|IdleAtk3", 0.3f, false, "A", 0, false, {}, false},
        {"RapMove", "Rap|IdleAtk3", Slot(1), false, "A", 0, false, {"0:Rap2|Rap3"}, false},
        {"RapMove", "Rap|IdleAtk3", 0.5f, false, "A", 0, false, {}, false},
        {"RapMove", "Rap|IdleAtk3", 0.7f, false, "A", 15, false, {}, false},
        {"RapMove", "Rap|IdleAtk3", Slot(9), false, "A", 15, false, {"1:Bite"}, false},
        {"RapMove", "Rap|IdleAtk3", 0.9f, false, "A", 15, false, {}, false},
        {"RapMove", "Rap|IdleAtk3", 0.95f, false, "A", 0, false, {}, false},
        {"RapMove", "Rap|RunAtk2", 0.9f, false, "A", 15, false, {}, false},
        {"RapMove", "Rap|RunAtk2", 0.91f, false, "", 0, false, {}, false},
        {"RapMove", "Rap|Die", Slot(2), false, "R", 0, false, {"0:Rap1|Rap6|Rap4"}, false},
        {"RapMove", "Rap|Die", Slot(12), false, "R", 0, false, {"1:Smallstep"}, true},
        {"RapMove", "Rap|Die-", Slot(1), true, "R", 0, false, {"0:Rap2|Rap3"}, false},
        {"RapMove", "Rap|EatC", Slot(1), false, "RC", 0, false, {}, false},
        {"RapMove", "Rap|IdleD", Slot(4), false, "", 0, false, {"0:Rap4"}, false},
        {"RapMove", "Rap|Sleep", Slot(1), false, "RC", 0, false, {"0:Idlecarn"}, false},
        {"RapMove", "Rap|JumpAtk", Slot(1), false, "A", 0, false, {"0:Rap1|Rap6|Rap4"}, false},
        {"OviMove", "Ovi|IdleAtk3", Slot(1), false, "A", 0, false, {"0:Ovi1|Ovi6"}, false},
        {"OviMove", "Ovi|EatC", Slot(1), false, "R", 0, false, {}, false},
        {"OviMove", "Ovi|IdleB", Slot(11), false, "", 0, false, {"1:Bite"}, false},
        {"OviMove", "Ovi|IdleB", Slot(1), false, "", 0, false, {"0:Ovi1|Ovi6"}, false},
        {"OviMove", "Ovi|WalkGrowl", Slot(2), false, "", 0, false, {"0:Ovi5|Ovi6"}, false},
        {"DiloMove", "Dilo|EatC", Slot(1), false, "R", 0, false, {}, false},
        {"DiloMove", "Dilo|WalkGrowl", Slot(2), false, "", 0, false, {"0:Dilo4|Dilo5"}, false},
        {"DiloMove", "Dilo|IdleD", Slot(1), false, "", 0, false, {"0:Dilo1|Dilo2"}, false},
        {"DiloMove", "Dilo|IdleD", Slot(4), false, "", 0, false, {}, false},
        // Without a spit request the spit rows offer their other cue.
        {"DiloMove", "Dilo|RunAtk1", Slot(2), false, "A", 15, false, {"0:Dilo3|Dilo6"}, false},
        {"DiloMove", "Dilo|RunAtk2", Slot(2), false, "A", 15, false, {"0:Dilo1|Dilo2"}, false},
        {"DiloMove", "Dilo|IdleAtk1", Slot(2), false, "A", 0, false, {"0:Dilo4|Dilo5"}, false},
        {"DiloMove", "Dilo|IdleAtk1", Slot(9), false, "A", 0, false, {"1:Bite"}, false},
    });
}

// Shows that the take-off has two independent parts. The time decides the lift and the hold on
// OnJump, the stick decides the forward push, so the push is the same at 0.3 and at 0.5.
TEST_F(PlayerDispatchTest, RapTakeOffByTimeAndMove) {
    struct Case {
        float nt;
        float stickY; // 1 runs ("Move" 2), 0.3 walks ("Move" 1), 0 rests ("Move" 0)
        bool onJump;
        float lift;   // the upward velocity change
        float pushZ;  // the stick force plus the take-off push
    };
    // A walking take-off gives 20 x 0.3 = 6 from the stick plus 32, a running one 20 plus 160.
    // Before 0.4 there is no lift and OnJump is held; after it the lift is 3 and OnJump is off.
    // With the stick at rest Rap jumps straight up.
    const Case cases[] = {
        {0.3f, 1, true, 0, 20 + 160}, {0.3f, 0.3f, true, 0, 6 + 32}, {0.3f, 0, true, 0, 0},
        {0.5f, 1, false, 3, 20 + 160}, {0.5f, 0.3f, false, 3, 6 + 32}, {0.5f, 0, false, 3, 0},
        {0.4f, 0, false, 3, 0}, // the stored 0.4 is past the window
    };
    for (const Case& c : cases) {
        RapMove* rap = Make<RapMove>({"Rap|IdleJumpStart"});
        Play(*rap, "Rap|IdleJumpStart", c.nt);
        Step(*rap, 0, c.stickY);
        // Taken once and kept, since both the lift and the push have to come from the same step
        // and reading empties them.
        const Rigidbody::Motion m = Pending(*rap);
        const std::string what = std::to_string(c.nt) + " stick " + std::to_string(c.stickY);
        EXPECT_EQ(rap->OnJump, c.onJump) << what;
        EXPECT_NEAR(m.velocityChange.y, c.lift, 1e-5f) << what;
        EXPECT_NEAR(m.acceleration.z, c.pushZ, 1e-3f) << what;
        DestroyImmediate(&rap->Object());
    }
}

// A spit needs three things together: the "Spit" parameter, one of the attack states, and a time
// between 0.4 and 0.6. It then starts the effect, plays the sound once and uses up the request.
TEST_F(PlayerDispatchTest, DiloSpitsOncePerRequestInsideTheSinglePrecisionWindow) {
    struct Case {
        const char* state;
        float nt;
        bool spits;
    };
    // At 0.4 nothing happens, because the limit is the same float and the time isn't above it.
    // Rap's lift, which compares against the exact 0.4, counts the same number as past. Dilo|Walk
    // at 0.5 has the right time but isn't a spitting state.
    const Case cases[] = {
        {"Dilo|IdleAtk1", 0.5f, true},  {"Dilo|IdleAtk1", 0.65f, false}, {"Dilo|IdleAtk1", 0.4f, false},
        {"Dilo|IdleAtk1", 0.41f, true}, {"Dilo|IdleAtk1", 0.6f, false},  {"Dilo|RunAtk1", 0.5f, true},
        {"Dilo|RunAtk2", 0.45f, true},  {"Dilo|IdleAtk3", 0.55f, true},  {"Dilo|Walk", 0.5f, false},
    };
    for (const Case& c : cases) {
        const std::string what = std::string(c.state) + " at " + std::to_string(c.nt);
        DiloMove* dilo = MakeDilo({c.state});
        Play(*dilo, c.state, c.nt);
        // The request is set after the state is chosen and before the step, so the step under test
        // is the first to see it.
        dilo->anm->SetBool("Spit", true);
        Played(*dilo);
        Step(*dilo);
        EXPECT_EQ(dilo->AttackParticle->IsPlaying(), c.spits) << what;
        // Outside the window the request has to survive, so that a spit asked for early in the
        // attack still comes once the clip gets there.
        EXPECT_EQ(dilo->anm->GetBool("Spit"), !c.spits) << what << ": a request stays until it is used";
        const std::vector<std::string> played = Played(*dilo);
        EXPECT_EQ(std::count(played.begin(), played.end(), "0:Spit"), c.spits ? 1 : 0) << what;
        if (c.spits) {
            // lastframe is still -1 after the spit, so the sound doesn't mark a frame as played
            // and can't suppress the cue that is due there.
            EXPECT_EQ(dilo->lastframe, -1.0f) << what << ": the spit sound is not a frame cue";
            const float pitch = dilo->source[0]->Pitch();
            EXPECT_TRUE(pitch >= 1.0f && pitch <= 1.25f) << what << ": pitch " << pitch;
            // A new request while the effect still plays waits.
            dilo->anm->SetBool("Spit", true);
            // The second step runs at once with the effect still playing. It has to leave the new
            // request in place and stay silent, which keeps a held button from starting the effect
            // over again.
            Step(*dilo);
            EXPECT_TRUE(dilo->anm->GetBool("Spit")) << what;
            EXPECT_EQ(Played(*dilo).size(), 0u) << what;
        }
        DestroyImmediate(&dilo->Object());
    }

    // Built with Make and not MakeDilo, so AttackParticle is unset. No spit is requested here
    // either: being inside the window is enough to reach for the effect.
    DiloMove* bare = Make<DiloMove>({"Dilo|IdleAtk1"});
    Play(*bare, "Dilo|IdleAtk1", 0.5f);
    // Calls FixedUpdate directly, so the error is seen where it leaves the creature's own step.
    EXPECT_THROW(bare->FixedUpdate(), MissingReferenceError) << "no effect set: the step ends with the error";
}

} // namespace

namespace {

// OlorotitanMove uses the states and clips of Para, Oura its own. As with Para and Igua, ToRise1-
// sets OnReset for the first and not for the second. The Oura|RunGrowl row has an Ang_T of 1, with
// which the posing eases the whole lean away: 10 x (1 - 1) = 0.
TEST_F(PlayerDispatchTest, OrnithopodsOlorotitanAndOura) {
    Run({
        {"OlorotitanMove", "Para|Idle1C", Slot(1), false, "", 0, false, {"0:Para3|Para4"}, false},
        {"OlorotitanMove", "Para|ToRise1-", Slot(7), false, "R", 0, false, {"1:Largestep"}, false},
        {"OlorotitanMove", "Para|Rise1Growl", Slot(1), false, "R", 0, false, {"0:Para3|Para4"}, false},
        {"OlorotitanMove", "Para|SitGrowl", Slot(2), false, "C", 0, false, {"0:Para1|Para2"}, false},
        {"OlorotitanMove", "Para|Die1", Slot(12), false, "R", 0, false, {"1:Largestep"}, true},
        {"OlorotitanMove", "Para|Die2-", Slot(3), true, "", 0, false, {"0:Para1|Para2"}, false},
        {"OuraMove", "Oura|Idle1C", Slot(1), false, "", 0, false, {"0:Oura1|Oura2|Oura3"}, false},
        {"OuraMove", "Oura|Idle2C", Slot(2), false, "", 0, false, {"0:Oura1|Oura2|Oura3"}, false},
        {"OuraMove", "Oura|ToRise1-", Slot(7), false, "", 0, false, {"1:Largestep"}, false},
        {"OuraMove", "Oura|Rise1Growl", Slot(1), false, "R", 0, false, {"0:Oura1|Oura2|Oura3"}, false},
        {"OuraMove", "Oura|RunGrowl", Slot(2), false, "", 10, false, {"0:Oura1|Oura2|Oura3"}, false, 1.0f},
        {"OuraMove", "Oura|EatB", Slot(4), false, "", 0, false, {"0:Chew"}, false},
    });
}

// OlorotitanMove adds a run push of its own to the stick force, while OuraMove moves by the stick
// alone. The last part calls MoveTemp directly to test how that push grows for followers.
TEST_F(PlayerDispatchTest, OlorotitanRunsWithItsOwnPushAndOuraOnTheStickAlone) {
    struct Case {
        const char* what;
        bool oura;
        float x, y;
        bool airborne;
        float pushZ; // the stick force (Player speed 20) plus the run push (speed 1)
    };
    // On the ground 20 + 80 = 100. In the air the stick keeps a fifth, 4, and the push an eighth,
    // 10. The push doesn't shrink with the stick: at Y 0.3 it is still 80 on top of 6. Oura loses
    // force when steering, 20 x 0.4 = 8, but Olorotitan doesn't.
    const Case cases[] = {
        {"Para|Run on the ground", false, 0, 1, false, 20 + 80},
        {"Para|Run in the air: k = 8", false, 0, 1, true, 4 + 10},
        {"Olorotitan X -1 Y 1: no sideways slowdown", false, -1, 1, false, 20 + 80},
        {"Olorotitan Y 0.3: the slow factor", false, 0, 0.3f, false, 6 + 80},
        {"Oura|Run X -1 Y 1: 0.4 x speed, no run push", true, -1, 1, false, 8},
        {"Oura Y 0.3: half", true, 0, 0.3f, false, 10},
    };
    for (const Case& c : cases) {
        // Both branches are cast to the base class because the conditional operator needs one
        // common type for two unrelated pointers.
        PlayerFrame* p = c.oura ? static_cast<PlayerFrame*>(Make<OuraMove>({"Oura|Run"}))
                                : static_cast<PlayerFrame*>(Make<OlorotitanMove>({"Para|Run"}));
        Play(*p, c.oura ? "Oura|Run" : "Para|Run", 0.1f);
        p->CanSwim = p->CanFly = false;
        p->IsOnGround = !c.airborne;
        Pending(*p);
        Step(*p, c.x, c.y);
        const Vector3 a = Pending(*p).acceleration;
        EXPECT_NEAR(a.z, c.pushZ, 1e-3f) << c.what;
        // Steering must not push the body sideways, even with the stick at X -1; it shows only in
        // the forward force.
        EXPECT_NEAR(a.x, 0.0f, 1e-3f) << c.what;
        DestroyImmediate(&p->Object());
    }

    // MoveTemp's own follower rule: twice the force in the game scene, then 1.5 more while attacking.
    struct Push {
        bool follower, gameScene, attack;
        float z;
    };
    // A follower in the game scene gets 80 x 2 = 160, and 160 x 1.5 = 240 while attacking. Outside
    // the game scene a follower gets the same 80 as a creature that follows nobody.
    for (const Push c : {Push{false, true, false, 80}, Push{true, true, false, 160}, Push{true, false, false, 80},
                         Push{true, true, true, 240}}) {
        OlorotitanMove* o = Make<OlorotitanMove>({"Para|Idle1A"});
        o->IsFollower = c.follower;
        // The scene state lives on the manager and not on the creature, so it outlasts the
        // creature destroyed at the end of the loop. It is saved here and put back below, or the
        // later cases would run in the wrong scene.
        const Manager::EnvironmentState scene = o->main->environmentState;
        o->main->environmentState =
            c.gameScene ? Manager::EnvironmentState::GameScene : Manager::EnvironmentState::HomeScene;
        // Set in all four cases, so the "Attack" parameter alone decides whether the creature
        // counts as attacking.
        o->CanAttack = true;
        o->anm->SetBool("Attack", c.attack);
        o->body->SetDrag(4);
        Pending(*o);
        // Called without a step, so the reading holds this one push and no stick force, gravity or
        // push from a dispatch row.
        o->MoveTemp(Vector3(0, 0, 1), 80, false);
        EXPECT_NEAR(Pending(*o).acceleration.z, c.z, 1e-3f)
            << c.follower << c.gameScene << c.attack;
        o->main->environmentState = scene;
        DestroyImmediate(&o->Object());
    }
}

} // namespace

namespace {

// Covers Styra and Proto. Their RunAtk2 ends its attack at exactly 0.5, as Tric's does, and the
// Slip at slot 6 (0.4) falls inside it. Proto is the stricter one in death: Die gives "RC" and
// Die- still "C", where Styra gives "R" and nothing.
TEST_F(PlayerDispatchTest, RunAttackers) {
    Run({
        // The second run attack hurts and leans only in its first half.
        {"StyraMove", "Styra|RunAtk2", 0.49f, false, "A", 10, false, {}, false},
        {"StyraMove", "Styra|RunAtk2", 0.5f, false, "", 0, false, {}, false},
        {"StyraMove", "Styra|RunAtk2", Slot(6), false, "A", 10, false, {"1:Slip"}, false},
        {"StyraMove", "Styra|RunAtk1", Slot(2), false, "A", 10, false, {"0:Styra1|Styra2|Styra3|Styra4"}, false},
        {"StyraMove", "Styra|StepAtk2", Slot(3), false, "A", 10, false, {"1:Medstep"}, false},
        {"StyraMove", "Styra|Die1", Slot(2), false, "R", 0, false, {"0:Styra1|Styra2|Styra3|Styra4"}, false},
        {"StyraMove", "Styra|Die1", Slot(12), false, "R", 0, false, {"1:Largestep"}, true},
        {"StyraMove", "Styra|Idle1B", Slot(3), false, "", 0, false, {"1:Slip"}, false},
        {"StyraMove", "Styra|Idle1D", Slot(1), false, "", 0, false, {"0:Sniff2"}, false},
        {"StyraMove", "Styra|Idle2C", Slot(1), false, "R", 0, false, {"0:Sniff2"}, false},
        {"StyraMove", "Styra|IdleAtk2", Slot(5), false, "A", 0, false, {"1:Medstep"}, false},
        {"StyraMove", "Styra|Die2-", Slot(3), true, "", 0, false, {"0:Styra1|Styra2|Styra3|Styra4"}, false},
        {"ProtoMove", "Proto|Die", Slot(12), false, "RC", 0, false, {"1:Smallstep"}, true},
        {"ProtoMove", "Proto|Die", Slot(2), true, "RC", 0, false, {}, true},
        {"ProtoMove", "Proto|Die-", Slot(3), true, "C", 0, false, {"0:Proto1|Proto2|Proto3|Proto4"}, false},
        {"ProtoMove", "Proto|IdleB", Slot(5), false, "RC", 0, false, {"0:Sniff2"}, false},
        {"ProtoMove", "Proto|IdleD", Slot(3), false, "", 0, false, {"1:Slip"}, false},
        {"ProtoMove", "Proto|RunAtk2", 0.49f, false, "A", 10, false, {}, false},
        {"ProtoMove", "Proto|RunAtk2", 0.5f, false, "", 0, false, {}, false},
        {"ProtoMove", "Proto|IdleAtk", Slot(6), false, "A", 0, false, {"1:Smallstep"}, false},
        {"ProtoMove", "Proto|Walk-", Slot(11), false, "", 0, false, {"1:Smallstep"}, false},
        {"ProtoMove", "Proto|ToSit-", Slot(1), false, "C", 0, false, {}, false},
    });
}

// The dispatch tables check only which clip plays. This test adds the pitch and volume, which
// differ between Styra and Proto, and the splash that replaces the fall sound in water.
TEST_F(PlayerDispatchTest, RunAttackersDieAndStepWithTheirOwnPitchesAndVolumes) {
    struct Case {
        const char* cls;
        const char* state;
        int slot;
        bool inWater;
        const char* clip;
        // Both ends are allowed. Equal limits mean a fixed value, as with the volume of 0.5 for
        // Proto's Chew; otherwise the value is drawn anew within the range.
        float pitchMin, pitchMax, volumeMin, volumeMax;
    };
    // The two deaths use slot 12 again, where the table above expects Smallstep and Largestep on
    // dry ground. In water the clip becomes Medsplash for Proto and Largesplash for Styra.
    const Case cases[] = {
        {"ProtoMove", "Proto|Die", 12, true, "Medsplash", 1, 1.25f, 0.5f, 0.75f},
        {"StyraMove", "Styra|Die1", 12, true, "Largesplash", 1.5f, 1.75f, 1, 1},
        {"StyraMove", "Styra|Walk", 6, false, "Medstep", 0.5f, 0.75f, 0.25f, 0.5f},
        {"ProtoMove", "Proto|Walk", 6, false, "Smallstep", 0.75f, 1.25f, 0.25f, 0.5f},
        {"ProtoMove", "Proto|EatA", 10, false, "Chew", 2, 2.25f, 0.5f, 0.5f},
        {"StyraMove", "Styra|Sleep", 2, false, "Idleherb", 1.5f, 1.75f, 0.25f, 0.25f},
    };
    for (const Case& c : cases)
        for (int draw = 0; draw < 8; ++draw) {
            const std::string what = std::string(c.cls) + " " + c.state;
            PlayerFrame* p = MakeNamed(c.cls, {c.state});
            Play(*p, c.state, Slot(c.slot));
            AudioRecorder::Current().Clear();
            p->IsInWater = c.inWater;
            Step(*p);
            const auto& plays = AudioRecorder::Current().Plays();
            // Ends the test when the count is wrong, because the checks below read the first
            // entry.
            ASSERT_EQ(plays.size(), 1u) << what;
            EXPECT_EQ(plays[0].clip, c.clip) << what;
            EXPECT_TRUE(plays[0].pitch >= c.pitchMin && plays[0].pitch <= c.pitchMax) << what << plays[0].pitch;
            EXPECT_TRUE(plays[0].volume >= c.volumeMin && plays[0].volume <= c.volumeMax) << what << plays[0].volume;
            DestroyImmediate(&p->Object());
        }
}

} // namespace

namespace {

// Pachy's charge attacks and leans below 0.7 and does nothing after it: slot 12 (0.8) has neither
// flag nor cue. The value 0.7 itself is already outside here, whereas Dime's bite, with the same
// number, still counts it as inside. The lean of 5 is eased to 4.5.
TEST_F(PlayerDispatchTest, ChargingBiped) {
    // Lean: lerp(0, 10 x 10, 0.05) = 5.
    Run({
        {"PachyMove", "Pachy|RunAtk", 0.5f, false, "A", 5, false, {}, false},
        {"PachyMove", "Pachy|RunAtk", Slot(4), false, "A", 5, false, {"1:Medstep"}, false},
        {"PachyMove", "Pachy|RunAtk", Slot(3), false, "A", 5, false, {"0:Pachy2|Pachy4"}, false},
        {"PachyMove", "Pachy|RunAtk", 0.7f, false, "", 0, false, {}, false},
        {"PachyMove", "Pachy|RunAtk", Slot(12), false, "", 0, false, {}, false},
        {"PachyMove", "Pachy|EatC", Slot(1), false, "R", 0, false, {}, false},
        {"PachyMove", "Pachy|ToSleep-", Slot(1), false, "C", 0, false, {"0:Sniff2"}, false},
        {"PachyMove", "Pachy|IdleAtk", Slot(2), false, "A", 0, false, {"0:Pachy2|Pachy4"}, false},
        {"PachyMove", "Pachy|Die", Slot(1), false, "R", 0, false, {"0:Pachy2|Pachy4"}, false},
        {"PachyMove", "Pachy|Die", Slot(12), false, "R", 0, false, {"1:Medstep"}, true},
        {"PachyMove", "Pachy|Die-", Slot(3), true, "C", 0, false, {"0:Pachy1|Pachy3"}, false},
        {"PachyMove", "Pachy|RunGrowl", Slot(2), false, "", 5, false, {"0:Pachy1|Pachy3"}, false},
        {"PachyMove", "Pachy|Strafe+", Slot(10), false, "", 0, false, {"1:Medstep"}, false},
        {"PachyMove", "Pachy|EatB", Slot(8), false, "", 0, false, {"0:Chew"}, false},
    });

    // The stick is live in the sleep's way in and out, locked in the sleep and the meal.
    const std::pair<const char*, float> states[] = {{"Pachy|ToSleep", 20},  {"Pachy|ToSleep-", 20},
                                                    {"Pachy|Sleep", 0},     {"Pachy|EatA", 0},
                                                    {"Pachy|EatB", 0},      {"Pachy|EatC", 0}};
    // Uses the full stick, so a free state shows the whole player speed of 20 and a locked one 0,
    // with no slow factor in between. ToSleep- is free although it sets IsConstrained in the table
    // above: that flag and the stick lock are separate.
    for (const auto& [state, forceZ] : states) {
        PachyMove* pachy = Make<PachyMove>({state});
        Play(*pachy, state, 0.2f);
        Pending(*pachy);
        Step(*pachy, 0, 1);
        EXPECT_NEAR(Pending(*pachy).acceleration.z, forceZ, 1e-4f) << state;
        DestroyImmediate(&pachy->Object());
    }
}

} // namespace

namespace {

// DryoMove plays Galli's states and clips, and its rows largely match Galli's. OnReset holds
// through both meal clips, and Galli|Die- clears IsDead at slot 1.
TEST_F(PlayerDispatchTest, SitBipedDryo) {
    Run({
        {"DryoMove", "Galli|Die", Slot(2), false, "R", 0, false, {}, false},
        {"DryoMove", "Galli|Die", Slot(12), false, "R", 0, false, {"1:Smallstep"}, true},
        // The meal's second clip steps on the body channel; the first chews twice.
        {"DryoMove", "Galli|EatB", Slot(3), false, "R", 0, false, {"1:Smallstep"}, false},
        {"DryoMove", "Galli|EatB", Slot(11), false, "R", 0, false, {"1:Smallstep"}, false},
        {"DryoMove", "Galli|EatA", Slot(5), false, "R", 0, false, {"0:Chew"}, false},
        {"DryoMove", "Galli|EatA", Slot(7), false, "R", 0, false, {"0:Chew"}, false},
        {"DryoMove", "Galli|SitGrowl", Slot(3), false, "C", 0, false, {"0:Galli3|Galli4"}, false},
        {"DryoMove", "Galli|RunGrowl", Slot(2), false, "", 15, false, {"0:Galli3|Galli4"}, false},
        {"DryoMove", "Galli|Die-", Slot(1), true, "R", 0, false, {"0:Galli3|Galli4"}, false},
    });

    // The sideways slowdown comes before the slow factor: X 1, Y 0.3 gives 20 x 0.4 x 0.3.
    for (const auto& [x, y, z] : {std::tuple{1.0f, 0.3f, 2.4f}, std::tuple{0.0f, 0.3f, 6.0f},
                                 std::tuple{-0.5f, 1.0f, 14.0f}}) {
        // X -0.5 with Y 1 gives 14, which is 20 x 0.7. Together with 0.4 at X 1 and no loss at X 0
        // this fits a factor of 1 - 0.6 x |X|, the same to both sides.
        DryoMove* dryo = Make<DryoMove>({"Galli|IdleA"});
        Pending(*dryo);
        Step(*dryo, x, y);
        EXPECT_NEAR(Pending(*dryo).acceleration.z, z, 1e-4f) << x << " " << y;
        DestroyImmediate(&dryo->Object());
    }
}

} // namespace

namespace {

// Steg differs from Kent and Anky in turning toward its heading during the attack states, so those
// rows expect a turn. The time 1 + 10/15 in the AtkB- row lies in the state's second round: the
// swing is over, but the frame cues repeat.
TEST_F(PlayerDispatchTest, TailSwingerSteg) {
    Run({
        // Every attack state turns the body toward its heading without a push.
        {"StegMove", "Steg|AtkIdle", Slot(3), false, "T", 0, true, {}, false},
        {"StegMove", "Steg|AtkGrowl", Slot(2), false, "T", 0, true, {"0:Steg1|Steg2|Steg3"}, false},
        {"StegMove", "Steg|AtkA", Slot(3), false, "AT", 0, true, {"0:Sniff1"}, false},
        // From 0.9 on the swing neither turns nor hurts; its cues still sound.
        {"StegMove", "Steg|AtkB-", 1.0f + Slot(10), false, "T", 0, true, {"1:Largestep"}, false},
        {"StegMove", "Steg|Run", Slot(3), false, "", 10, false, {"1:Medstep"}, false},
        {"StegMove", "Steg|RunGrowl", Slot(2), false, "", 10, false, {"0:Steg1|Steg2|Steg3"}, false},
        {"StegMove", "Steg|ToEatC", 0.95f, false, "", 0, false, {}, false},
        {"StegMove", "Steg|SitGrowl", Slot(8), false, "C", 0, false, {"1:Medstep"}, false},
        {"StegMove", "Steg|Sleep", Slot(2), false, "RC", 0, false, {"0:Idleherb"}, false},
        {"StegMove", "Steg|Die2", Slot(10), false, "R", 0, false, {"1:Largestep"}, true},
        {"StegMove", "Steg|Die2", Slot(2), true, "R", 0, false, {}, true},
        {"StegMove", "Steg|Die1-", Slot(3), true, "", 0, false, {"0:Steg1|Steg2|Steg3"}, false},
    });

    // Ten swing steps with the heading on the body: +50 degrees, "Turn" on the new yaw.
    StegMove* steg = Make<StegMove>({"Steg|AtkB+", "Steg|AtkB-"});
    for (int i = 0; i < 10; ++i) {
        // Puts the heading on the body's present rotation before each step. Otherwise the turn
        // toward the heading would add to the swing and the total would no longer be 10 x 5 = 50
        // degrees.
        steg->normAng = steg->Object().Rotation();
        Play(*steg, "Steg|AtkB+", 0.3f);
        Step(*steg);
    }
    EXPECT_NEAR(steg->Object().EulerAngles().y, 50.0f, 0.01f);
    EXPECT_NEAR(steg->anm->GetFloat("Turn"), 50.0f, 0.01f);
    // Lines the heading up once more, so that any change of yaw at 0.95 could only come from the
    // swing, which should have ended.
    steg->normAng = steg->Object().Rotation();
    Play(*steg, "Steg|AtkB-", 0.95f);
    Step(*steg);
    EXPECT_NEAR(steg->Object().EulerAngles().y, 50.0f, 0.01f) << "no swing at 0.95";
    EXPECT_FALSE(steg->OnAttack);
    EXPECT_TRUE(steg->OnTailAttack);

    // Only the sleep locks the stick.
    for (const auto& [state, z] : {std::pair{"Steg|EatA", 20.0f}, std::pair{"Steg|EatC", 20.0f},
                                   std::pair{"Steg|ToSleep", 0.0f}, std::pair{"Steg|Sleep", 0.0f}})
        EXPECT_NEAR(StickForceZ("StegMove", state, 0, 1), z, 1e-4f) << state;

    // "Delta" carries the last step's delta truncated, also while dead.
    for (const bool dead : {false, true}) {
        StegMove* s = Make<StegMove>({"Steg|Idle1A"}, 140, 100);
        // 44.6 must arrive as 44; rounding to the nearest would give 45. The dead case shows that
        // the write isn't skipped along with the rest of a dead creature's control.
        s->delta = 44.6f;
        if (dead) s->Health = 0;
        Step(*s);
        EXPECT_EQ(s->anm->GetInteger("Delta"), 44) << (dead ? "dead" : "alive");
        DestroyImmediate(&s->Object());
    }
}

// Arge's resting states hold it with "RC" on the way in and out too, where Brach's SitGrowl gives
// just "C". Like Brach it never leans or attacks in these rows. Death comes at slot 12, and the
// reversed clip ends it.
TEST_F(PlayerDispatchTest, LongNeckedArge) {
    Run({
        {"ArgeMove", "Arge|ToSit", Slot(1), false, "RC", 0, false, {}, false},
        {"ArgeMove", "Arge|ToSit-", Slot(1), false, "RC", 0, false, {}, false},
        {"ArgeMove", "Arge|Sleep", Slot(1), false, "RC", 0, false, {"0:Idleherb"}, false},
        {"ArgeMove", "Arge|SitGrowl", Slot(2), false, "RC", 0, false, {"0:Arge1|Arge2|Arge3|Arge4"}, false},
        {"ArgeMove", "Arge|EatB", Slot(1), false, "R", 0, false, {}, false},
        {"ArgeMove", "Arge|EatC", Slot(8), false, "R", 0, false, {"0:Chew"}, false},
        {"ArgeMove", "Arge|ToRise", Slot(5), false, "R", 0, false, {"0:Arge1|Arge2|Arge3|Arge4"}, false},
        {"ArgeMove", "Arge|ToRise-", Slot(4), false, "R", 0, false, {"1:Largestep"}, false},
        {"ArgeMove", "Arge|RiseGrowl", Slot(2), false, "R", 0, false, {"0:Arge1|Arge2|Arge3|Arge4"}, false},
        {"ArgeMove", "Arge|Run", Slot(12), false, "", 0, false, {"1:Largestep"}, false},
        {"ArgeMove", "Arge|Die", Slot(12), false, "R", 0, false, {"1:Largestep"}, true},
        {"ArgeMove", "Arge|Die", Slot(3), true, "R", 0, false, {}, true},
        {"ArgeMove", "Arge|Die-", Slot(3), true, "", 0, false, {"0:Arge1|Arge2|Arge3|Arge4"}, false},
    });

    // Rising locks the stick, standing reared up does not.
    for (const auto& [state, z] : {std::pair{"Arge|ToRise", 0.0f}, std::pair{"Arge|RiseIdle", 20.0f},
                                   std::pair{"Arge|ToIdle2A", 20.0f}, std::pair{"Arge|EatA", 0.0f}})
        EXPECT_NEAR(StickForceZ("ArgeMove", state, 0, 1), z, 1e-4f) << state;

    // Dead: "Move" 0 and "Idle" -1, "Attack" and OnAttack as they were.
    ArgeMove* arge = Make<ArgeMove>({"Arge|IdleA"});
    arge->Health = 0;
    // "Attack" and "Move" both start with values that a dead creature might be expected to lose.
    // Only "Move" is reset, which puts Arge with Brach and Para among the classes without an
    // attack of their own.
    arge->anm->SetBool("Attack", true);
    arge->anm->SetInteger("Move", 2);
    arge->OnAttack = true;
    Step(*arge);
    EXPECT_TRUE(arge->anm->GetBool("Attack"));
    EXPECT_EQ(arge->anm->GetInteger("Move"), 0);
    EXPECT_EQ(arge->anm->GetInteger("Idle"), -1);
    EXPECT_TRUE(arge->OnAttack) << "not one of its per-step flags";

    // The forefeet's landing sounds louder than the death.
    for (const auto& [state, slot, volume] : {std::tuple{"Arge|ToRise-", 4, 1.5f}, std::tuple{"Arge|Die", 12, 1.0f}}) {
        ArgeMove* a = Make<ArgeMove>({state}, 150);
        Play(*a, state, Slot(slot));
        AudioRecorder::Current().Clear();
        Step(*a);
        const auto& plays = AudioRecorder::Current().Plays();
        // Stops the test unless there is exactly one play, since its clip and volume are read by
        // index next.
        ASSERT_EQ(plays.size(), 1u) << state;
        EXPECT_EQ(plays[0].clip, "Largestep") << state;
        // An exact comparison, because these volumes are fixed and not drawn: 1.5 for the forefeet
        // at slot 4 and 1.0 for the fall at slot 12.
        EXPECT_FLOAT_EQ(plays[0].volume, volume) << state;
        DestroyImmediate(&a->Object());
    }
}

// None of Dime's rows leans or turns, not even the run. After its window a step attack is handled
// as a plain step: at 0.71 StepAtk1 has no flag left. The two ways into sleep differ as well, with
// ToSleep1 setting OnReset and ToSleep2 setting nothing.
TEST_F(PlayerDispatchTest, SprawlerDime) {
    Run({
        // The bites act below 0.7 only; the step row takes ToSleep2, ToSleep1 eases without a cue.
        {"DimeMove", "Dime|StepAtk1", 0.69f, false, "A", 0, false, {}, false},
        {"DimeMove", "Dime|StepAtk1", 0.71f, false, "", 0, false, {}, false},
        // The float nearest 0.7 lies below 0.7: still inside the window.
        {"DimeMove", "Dime|StepAtk1", 0.7f, false, "A", 0, false, {}, false},
        {"DimeMove", "Dime|StepAtk2", Slot(4), false, "A", 0, false, {"1:Bite"}, false},
        {"DimeMove", "Dime|StepAtk1", Slot(2), false, "A", 0, false, {"0:Dime2"}, false},
        {"DimeMove", "Dime|Step1", Slot(8), false, "", 0, false, {"1:Medstep"}, false},
        {"DimeMove", "Dime|Step2", 0.71f, false, "", 0, false, {}, false},
        {"DimeMove", "Dime|WalkAtk", Slot(4), false, "A", 0, false, {"1:Bite"}, false},
        {"DimeMove", "Dime|ToSleep2", Slot(8), false, "", 0, false, {"1:Medstep"}, false},
        {"DimeMove", "Dime|ToSleep1", Slot(8), false, "R", 0, false, {}, false},
        {"DimeMove", "Dime|ToSleep-", Slot(2), false, "C", 0, false, {"0:Sniff2"}, false},
        {"DimeMove", "Dime|EatA", Slot(4), false, "RC", 0, false, {"0:Swallow"}, false},
        {"DimeMove", "Dime|Sleep", Slot(2), false, "RC", 0, false, {"0:Idlecarn"}, false},
        {"DimeMove", "Dime|Idle1C", Slot(7), false, "", 0, false, {"0:Sniff2"}, false},
        {"DimeMove", "Dime|Run", Slot(13), false, "", 0, false, {"1:Medstep"}, false},
        {"DimeMove", "Dime|Die1", Slot(1), false, "R", 0, false, {"0:Dime2"}, false},
        {"DimeMove", "Dime|Die2", Slot(12), false, "R", 0, false, {"1:Largestep"}, true},
    });
    // Full stick, so the zero is a lock and not a small force. The walk below uses Y 0.3 instead
    // and gives Dime's slow factor: 20 x 0.3 = 6.
    EXPECT_NEAR(StickForceZ("DimeMove", "Dime|EatA", 0, 1), 0.0f, 1e-4f) << "the meal locks the stick";
    EXPECT_NEAR(StickForceZ("DimeMove", "Dime|Walk", 0, 0.3f), 6.0f, 1e-4f);

    // A growl's first draw sounds two voices in the one step.
    EXPECT_EQ(DrawnClips("DimeMove", "Dime|Idle1B", 1), (std::set<std::string>{"Dime1+Dime4", "Dime3", "Dime4"}));
}

} // namespace
