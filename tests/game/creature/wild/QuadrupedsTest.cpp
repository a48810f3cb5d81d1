// The four-legged armoured and horned species: the swipers' chain, turn and
// "Delta", the chargers' pushed charges and Proto's own chain, Dime's chain.
#include "engine/audio/AudioRecorder.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/creature/wild/WildBehavior.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::Flags;
using primeval::testing::Plays;
using primeval::testing::Slot;
using primeval::testing::WildSceneTest;
using Case = WildSceneTest::DispatchCase;

// Checks what one dispatch of an animation state does to a placed creature. The chain tests hand
// CheckDispatch tables of species, state and clip time, with the push, flags and sounds expected.
// The other tests place a creature themselves, run DispatchIn, a behavior hook or whole World
// steps, then read back heading, flags and recorded audio. Loops that place several creatures
// deactivate each one before placing the next, so an earlier animal is not still active in the
// scene.
class QuadrupedsTest : public WildSceneTest {};

// The expected push of a row in which the state must not move the body.
const Vector3 kNone = Vector3::Zero();


// Times next to a limit are neighbouring floats. 0.8f is really 0.80000001, just past 0.8, so
// "Step2" no longer pushes there, while 0.79999995f still does; a single-precision test of nt <=
// 0.8f would fail the row. 0.9f is 0.89999998, so "ToEatC" still pushes at it and stops one float
// later.
TEST_F(QuadrupedsTest, SwiperChains) {
    // After the push, a Flags row gives attack, reset and constrained in that order, then the
    // clips. A Slot time lands on a sound cue; plain times such as 0.3 are used where only push or
    // flags matter. The row at 1.0f + Slot(10) lies in the second pass of the clip: the attack is
    // over, yet the cue must still sound, so cues follow the wrapped time and the attack window
    // does not.
    const Case cases[] = {
        Flags("Kent", "Die1", Slot(12), kNone, false, true, false, {"Largestep"}),
        Flags("Kent", "Die2", Slot(2), kNone, false, true, false, {"Kent1|Kent2|Kent3"}),
        // "Step1" only sounds; "Step2" pushes up to and including 0.8 (the float nearest it is above).
        Plays("Kent", "Step1", 0.3f, kNone),
        Plays("Kent", "Step1", Slot(9), kNone, {"Medstep"}),
        Plays("Kent", "Step2", 0.79999995f, {0, 0, 15}),
        Plays("Kent", "Step2", 0.8f, kNone),
        Plays("Kent", "Walk", Slot(13), {0, 0, 15}, {"Medstep"}),
        Plays("Kent", "WalkGrowl", Slot(1), {0, 0, 15}, {"Kent1|Kent2|Kent3"}),
        Plays("Kent", "ToEatA", Slot(9), {0, 0, 15}, {"Medstep"}),
        // "ToEatC" acts below 0.9 only (the float nearest 0.9 is below).
        Plays("Kent", "ToEatC", 0.9f, {0, 0, 15}),
        Plays("Kent", "ToEatC", 0.90000004f, kNone),
        Plays("Kent", "Run", Slot(3), {0, 0, 60}, {"Medstep"}),
        Plays("Kent", "RunGrowl", Slot(2), {0, 0, 60}, {"Kent1|Kent2|Kent3"}),
        Plays("Kent", "ToSit1", Slot(9), {0, 0, -15}, {"Medstep"}),
        // Strafes: "-1" and "2+" go right, "1+" and "2-" left.
        Plays("Kent", "Strafe1-", Slot(5), {8, 0, 0}, {"Medstep"}),
        Plays("Kent", "Strafe2+", 0.3f, {8, 0, 0}),
        Plays("Kent", "Strafe1+", 0.3f, {-8, 0, 0}),
        Plays("Kent", "Strafe2-", Slot(12), {-8, 0, 0}, {"Medstep"}),
        Flags("Kent", "AtkA", Slot(3), kNone, true, false, false, {"Sniff1"}),
        Flags("Kent", "AtkGrowl", Slot(2), kNone, false, false, false, {"Kent1|Kent2|Kent3"}),
        Flags("Kent", "AtkGrowl", Slot(7), kNone, false, false, false),
        Flags("Kent", "AtkB-", Slot(8), kNone, true, false, false, {"Largestep"}),
        // The swipe's cues are not windowed.
        Flags("Kent", "AtkB+", 1.0f + Slot(10), kNone, false, false, false, {"Largestep"}),
        Plays("Kent", "EatB", Slot(8), kNone, {"Chew"}),
        Flags("Kent", "EatC", 0.3f, kNone, false, true, false),
        Flags("Kent", "SitGrowl", Slot(8), kNone, false, false, true, {"Medstep"}),
        Flags("Kent", "Sleep", Slot(2), kNone, false, true, true, {"Idleherb"}),
        Plays("Kent", "Idle1C", Slot(2), kNone, {"Kent1|Kent2|Kent3"}),
        Flags("Kent", "Idle2C", Slot(1), kNone, false, true, false, {"Sniff1"}),
        Plays("Kent", "Die2-", Slot(3), kNone, {"Kent1|Kent2|Kent3"}),
        // Anky's growling swipe stance bites and hits; Steg only differs in clips.
        Flags("Anky", "AtkGrowl", Slot(7), kNone, true, false, false, {"Largestep"}),
        Flags("Anky", "AtkGrowl", Slot(2), kNone, true, false, false, {"Anky1|Anky2|Anky3|Anky4"}),
        Plays("Anky", "Step2", 0.5f, {0, 0, 15}),
        Plays("Steg", "Idle1B", Slot(2), kNone, {"Steg1|Steg2|Steg3"}),
        Flags("Steg", "AtkGrowl", Slot(7), kNone, false, false, false),
    };
    for (const Case& k : cases) CheckDispatch(k);
}

// The swipe adds 5 degrees per dispatch while its window is open, to the body and to "Turn" alike.
// The test first drives single dispatches by hand, then repeats the turn through the full step,
// where other code also touches the heading.
TEST_F(QuadrupedsTest, SwipeTurnsTheBodyOnTheSpotUntilPointNine) {
    WildSpecies* c = Place("Kent");
    c->Ang_T = 0.1f;
    for (int i = 0; i < 20; ++i) {
        // The heading follows "Turn", as the posing does between steps.
        c->normAng = Quaternion::Euler(0, c->anm->GetFloat("Turn"), 0);
        // Lowered by hand before the dispatch, so that finding it raised afterwards proves this
        // dispatch set it and not an earlier one.
        c->OnTailAttack = false;
        // The times run from 0.2 to 0.74 for the first nineteen passes, and the twentieth sits on
        // 0.9f, the last float inside the window. A limit that excluded it would leave the turn at
        // 95 degrees.
        const auto o = DispatchIn(*c, "AtkB+", i == 19 ? 0.9f : 0.2f + 0.03f * static_cast<float>(i));
        EXPECT_TRUE(o.attack) << i;
        EXPECT_TRUE(c->OnTailAttack) << i;
    }
    // Twenty dispatches of 5 degrees make 100. "Turn" has to gain the same amount as the body,
    // because normAng is rebuilt from it on the next pass.
    EXPECT_NEAR(c->Object().EulerAngles().y, 100.0f, 1e-3f);
    EXPECT_NEAR(c->anm->GetFloat("Turn"), 100.0f, 1e-3f);
    // Past 0.9 the attack closes and the heading stays at 100, but the tail-attack flag is still
    // raised: it belongs to the whole state, not to the window. 1.5 shows that the limit is held
    // against the unwrapped time, since its fraction of 0.5 would otherwise reopen the window.
    for (float nt : {0.90000004f, 0.91f, 1.5f}) {
        c->normAng = Quaternion::Euler(0, c->anm->GetFloat("Turn"), 0);
        c->OnTailAttack = false;
        const auto o = DispatchIn(*c, "AtkB+", nt);
        EXPECT_FALSE(o.attack) << nt;
        EXPECT_TRUE(c->OnTailAttack) << nt;
        EXPECT_NEAR(c->Object().EulerAngles().y, 100.0f, 1e-3f) << nt;
    }
    // The other side turns the other way.
    c->normAng = Quaternion::Euler(0, c->anm->GetFloat("Turn"), 0);
    // One dispatch of the opposite swipe takes 5 degrees off again, from 100 to 95.
    DispatchIn(*c, "AtkB-", 0.5f);
    EXPECT_NEAR(c->Object().EulerAngles().y, 95.0f, 1e-3f);
    EXPECT_NEAR(c->anm->GetFloat("Turn"), 95.0f, 1e-3f);
    // Taken out of the scene before whole steps are run with other creatures.
    c->Object().SetActive(false);

    // Through whole physics steps, under the AI and on the player's path alike:
    // the decision, the medium step and the posing do not turn the body back.
    for (const bool ai : {true, false}) {
        WildSpecies* k = Place("Kent");
        k->UseAI = ai;
        // One step passes before the heading is read, so whatever the first step does to a newly
        // placed creature is not counted as part of the swipe.
        World().Step();
        const float yaw0 = k->Object().EulerAngles().y;
        k->anm->Play("Kent|AtkB+", 0, 0.0f); // a second of swipe, 0.02 of it per step
        // Twenty steps of 0.02 reach about 0.4 of the clip, well short of 0.9, so the whole run
        // stays inside the turning window and must again yield 20 times 5 degrees.
        for (int i = 0; i < 20; ++i) World().Step();
        // Confirms that the decision did not switch to another state during the run; the yaw check
        // below would mean little if it had.
        EXPECT_TRUE(k->OnAnm.IsName("Kent|AtkB+")) << ai;
        // DeltaAngle takes the shortest way round, so the result holds for any starting heading:
        // from 300 to 40 it gives 100, where plain subtraction gives -260.
        EXPECT_NEAR(Mathf::DeltaAngle(yaw0, k->Object().EulerAngles().y), 100.0f, 1e-2f) << (ai ? "AI" : "input");
        EXPECT_NEAR(k->anm->GetFloat("Turn"), k->Object().EulerAngles().y, 1e-3f) << ai;
        k->Object().SetActive(false);
    }
}

// The swipers' behavior hook copies the signed angle in delta to the integer parameter "Delta".
// Styra has a null behavior, so code that calls the hook for species in general has to check the
// pointer first.
TEST_F(QuadrupedsTest, SwipersTellTheSideOfTheTargetAndClearTheTailAttack) {
    for (const char* code : {"Kent", "Anky", "Steg"}) {
        WildSpecies* c = Place(code);
        // The fraction is cut toward zero, not rounded down: 2.9 gives 2, -2.9 gives -2, 0.4 gives
        // 0 and -179.5 gives -179. Flooring would give -3 and -180 for the negative ones.
        for (float delta : {2.9f, -2.9f, 0.4f, -179.5f}) {
            c->delta = delta;
            // Called directly, without a step, so no other code can change delta between setting
            // it and reading the parameter.
            c->Def().behavior->BeforeFlags(*c);
            EXPECT_EQ(c->anm->GetInteger("Delta"), static_cast<int>(delta)) << code << " " << delta;
        }
        // The mask leaves a swiper free to clear other flags too; only the tail-attack bit is
        // required here.
        EXPECT_EQ(c->Def().plan.clearFlags & Creature::ClearTailAttack, Creature::ClearTailAttack) << code;
        c->Object().SetActive(false);
    }
    // The chargers have no swipe.
    EXPECT_EQ(Place("Styra")->Def().behavior, nullptr);
}

// The two kinds of lunge end differently. "StepAtk1" stops pushing at 0.3f, which is just above
// 0.3, but goes on attacking, whereas "RunAtk2" loses push and attack together at 0.5. As 0.5 is
// exact in binary, that limit is strict, and 0.49999997f is the last time that still acts.
// "RunAtk1" has no such limit and charges on at 1.7.
TEST_F(QuadrupedsTest, ChargerChains) {
    // Some cue rows also expect a push, which ties the slots to the windows: Slot(3) must stay
    // below 0.3 for "StepAtk2" and Slot(6) below 0.5 for "RunAtk2". Proto differs in numbers and
    // flags as well as in sounds: it charges with 80 instead of 100, and its death both resets and
    // constrains where Styra's only resets.
    const Case cases[] = {
        // A stepping lunge pushes up to 0.3 (the float nearest it is above), then holds still attacking.
        Flags("Styra", "StepAtk1", 0.29f, {0, 0, 100}, true, false, false),
        Flags("Styra", "StepAtk1", 0.3f, kNone, true, false, false),
        Flags("Styra", "StepAtk2", 0.31f, kNone, true, false, false),
        Flags("Styra", "StepAtk2", Slot(3), {0, 0, 100}, true, false, false, {"Medstep"}),
        Flags("Styra", "RunAtk1", 1.7f, {0, 0, 100}, true, false, false),
        // The second charge acts in its first half only.
        Flags("Styra", "RunAtk2", 0.49999997f, {0, 0, 100}, true, false, false),
        Flags("Styra", "RunAtk2", 0.5f, kNone, false, false, false),
        Flags("Styra", "RunAtk2", Slot(6), {0, 0, 100}, true, false, false, {"Slip"}),
        Plays("Styra", "Run", Slot(6), {0, 0, 100}, {"Medstep"}),
        Plays("Styra", "Step2", 0.8f, kNone),
        Plays("Styra", "Step1", 0.2f, kNone),
        Plays("Styra", "ToEatC", 0.95f, {0, 0, 15}),
        Plays("Styra", "ToIdle1D", Slot(9), {0, 0, -10}, {"Medstep"}),
        Plays("Styra", "Strafe2+", 0.3f, {8, 0, 0}),
        Plays("Styra", "Strafe1+", 0.3f, {-8, 0, 0}),
        Plays("Styra", "Idle2B", Slot(3), kNone, {"Slip"}),
        Plays("Styra", "Idle1D", Slot(11), kNone, {"Medstep"}),
        Flags("Styra", "IdleAtk2", Slot(2), kNone, true, false, false, {"Styra1|Styra2|Styra3|Styra4"}),
        Flags("Styra", "Sleep", Slot(2), kNone, false, true, true, {"Idleherb"}),
        Flags("Styra", "Die1", Slot(12), kNone, false, true, false, {"Largestep"}),
        Plays("Styra", "Die1-", Slot(3), kNone, {"Styra1|Styra2|Styra3|Styra4"}),
        // Tric walks harder and has its own voice.
        Plays("Tric", "Walk", 0.3f, {0, 0, 18}),
        Plays("Tric", "Run", 0.3f, {0, 0, 100}),
        Plays("Tric", "Idle1B", Slot(2), kNone, {"Tric1|Tric2|Tric3|Tric4"}),
        // Proto's own chain.
        Flags("Proto", "Die", Slot(12), kNone, false, true, true, {"Smallstep"}),
        Flags("Proto", "Die", Slot(2), kNone, false, true, true, {"Proto1|Proto2|Proto3|Proto4"}),
        Plays("Proto", "Walk", Slot(6), {0, 0, 15}, {"Smallstep"}),
        Flags("Proto", "RunAtk1", 0.3f, {0, 0, 80}, true, false, false),
        Flags("Proto", "RunAtk2", 0.5f, kNone, false, false, false),
        Plays("Proto", "WalkGrowl-", Slot(11), {0, 0, -15}, {"Smallstep"}),
        Plays("Proto", "Strafe-", 0.3f, {8, 0, 0}),
        Plays("Proto", "Strafe+", 0.3f, {-8, 0, 0}),
        Flags("Proto", "ToSit-", 0.3f, kNone, false, false, true),
        Flags("Proto", "IdleB", Slot(8), kNone, false, true, true, {"Sniff2"}),
        Plays("Proto", "IdleD", Slot(3), kNone, {"Slip"}),
        Flags("Proto", "IdleAtk", 0.3f, kNone, true, false, false),
        Flags("Proto", "Die-", Slot(3), kNone, false, false, true, {"Proto1|Proto2|Proto3|Proto4"}),
    };
    for (const Case& k : cases) CheckDispatch(k);
}

// Unlike Styra's lunge, Dime's "StepAtk2" gives up the attack along with the push once its window
// is over, as the row at 0.8 shows. 0.7f is 0.69999999, still inside, and 0.70000005f is the next
// float and outside.
TEST_F(QuadrupedsTest, DimeChain) {
    // Slot(8) - 0.1f steps off the cue but stays in the window, so "ToIdle1C" must push without a
    // sound. The voice is split: "Dime2" belongs to the attack and "Die2" rows, while the running
    // growl and the rise from death use the other three clips.
    const Case cases[] = {
        Flags("Dime", "Die2", Slot(1), kNone, false, true, false, {"Dime2"}),
        Flags("Dime", "Die1", Slot(12), kNone, false, true, false, {"Largestep"}),
        // The steps and lunges act below 0.7 (the float nearest it is below), then get nothing.
        Plays("Dime", "Step1", 0.7f, {0, 0, 18}),
        Plays("Dime", "Step2", 0.70000005f, kNone),
        Plays("Dime", "Step2", Slot(8), {0, 0, 18}, {"Medstep"}),
        Plays("Dime", "ToIdle1C", Slot(8) - 0.1f, {0, 0, 18}),
        Flags("Dime", "StepAtk1", Slot(4), {0, 0, 18}, true, false, false, {"Bite"}),
        Flags("Dime", "StepAtk2", 0.8f, kNone, false, false, false),
        Flags("Dime", "WalkAtk", Slot(2), {0, 0, 60}, true, false, false, {"Dime2"}),
        Plays("Dime", "RunGrowl", Slot(2), {0, 0, 60}, {"Dime1|Dime3|Dime4"}),
        // Going to eat steps backward.
        Plays("Dime", "ToEatA", Slot(8), {0, 0, -15}, {"Medstep"}),
        Plays("Dime", "Strafe1-", Slot(13), {8, 0, 0}, {"Medstep"}),
        Plays("Dime", "Strafe2-", 0.3f, {-8, 0, 0}),
        Flags("Dime", "EatA", Slot(4), kNone, false, true, true, {"Swallow"}),
        Flags("Dime", "ToSleep1", 0.3f, kNone, false, true, false),
        Flags("Dime", "ToSleep-", Slot(2), kNone, false, false, true, {"Sniff2"}),
        Plays("Dime", "Idle1C", Slot(10), kNone, {"Sniff2"}),
        Flags("Dime", "Die1-", Slot(3), kNone, false, false, true, {"Dime1|Dime3|Dime4"}),
    };
    for (const Case& k : cases) CheckDispatch(k);
}

// Either water flag alone is enough to replace the dry clip, whether that was a heavy step or a
// slip. The pitch keeps to the species: Proto's splash plays at 2.0 to 2.25, the others at 1.0 to
// 1.25.
TEST_F(QuadrupedsTest, HitAndSlipPlayTheSplashInOrOnWater) {
    struct MediumCase {
        const char* species;
        const char* state;
        int slot;
        bool inWater, onWater;
        const char* clip;
        float pitchLo, pitchHi;
    };
    const MediumCase cases[] = {
        {"Kent", "AtkB-", 8, false, false, "Largestep", 1.0f, 1.25f},
        {"Kent", "AtkB-", 8, true, false, "Largesplash", 1.0f, 1.25f},
        {"Anky", "AtkGrowl", 7, false, true, "Largesplash", 1.0f, 1.25f},
        {"Styra", "Idle1B", 3, false, false, "Slip", 1.0f, 1.25f},
        {"Proto", "IdleD", 3, false, true, "Largesplash", 2.0f, 2.25f},
        {"Tric", "RunAtk2", 6, true, false, "Largesplash", 1.0f, 1.25f},
    };
    for (const MediumCase& k : cases) {
        WildSpecies* c = Place(k.species);
        c->IsInWater = k.inWater;
        c->IsOnWater = k.onWater;
        const auto o = DispatchIn(*c, k.state, Slot(k.slot));
        // Has to be fatal, because clips[0] is read next and an empty list has no first element.
        // It also makes sure that the last recorded play is the one this dispatch started.
        ASSERT_EQ(o.clips.size(), 1u) << k.species << " " << k.state;
        EXPECT_EQ(o.clips[0], k.clip) << k.species << " " << k.state;
        const AudioPlay* p = AudioRecorder::Current().Last();
        // The small margin absorbs float rounding at the ends of the range.
        EXPECT_GE(p->pitch, k.pitchLo - 1e-6f);
        EXPECT_LE(p->pitch, k.pitchHi + 1e-6f);
        c->Object().SetActive(false);
    }
}

// Pitch and volume may vary from play to play, so the test checks ranges over repeated dispatches
// instead of single values.
TEST_F(QuadrupedsTest, StepPitchAndDieVolumeOfTheChargers) {
    struct SoundCase {
        const char* species;
        const char* state;
        int slot;
        // Equal bounds demand a fixed value: 1.0 to 1.0 means full volume, give or take the 1e-6
        // margin. Styra's walk volume may lie anywhere from 0.25 to 0.5.
        float pitchLo, pitchHi, volumeLo, volumeHi;
    };
    const SoundCase cases[] = {
        {"Styra", "Walk", 6, 0.5f, 0.75f, 0.25f, 0.5f},   {"Tric", "Walk", 6, 0.75f, 1.25f, 0.25f, 0.5f},
        {"Styra", "Die2", 10, 1.5f, 1.75f, 1.0f, 1.0f},   {"Tric", "Die1", 12, 1.5f, 1.75f, 1.0f, 1.0f},
        {"Proto", "Die", 12, 1.0f, 1.25f, 0.5f, 0.75f},   {"Kent", "Die1", 12, 1.0f, 1.25f, 1.0f, 1.0f},
    };
    for (const SoundCase& k : cases) {
        WildSpecies* c = Place(k.species);
        // Ten plays per case give a value that strays outside its range more chances to show up
        // than a single play would.
        for (int i = 0; i < 10; ++i) {
            // Several cases are death states, so the creature is marked alive before each pass and
            // the repeats start from the same condition.
            c->IsDead = false;
            DispatchIn(*c, k.state, Slot(k.slot));
            const AudioPlay* p = AudioRecorder::Current().Last();
            // Stops the test before p is dereferenced if nothing has been recorded.
            ASSERT_NE(p, nullptr) << k.species;
            EXPECT_GE(p->pitch, k.pitchLo - 1e-6f) << k.species << " " << k.state;
            EXPECT_LE(p->pitch, k.pitchHi + 1e-6f) << k.species << " " << k.state;
            EXPECT_GE(p->volume, k.volumeLo - 1e-6f) << k.species << " " << k.state;
            EXPECT_LE(p->volume, k.volumeHi + 1e-6f) << k.species << " " << k.state;
        }
        c->Object().SetActive(false);
    }
}

} // namespace
