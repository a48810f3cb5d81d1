// The rearing plant-eaters and the sauropods: their chains, the Para patches,
// the Brach patches, and that none of them attacks.
#include "engine/animation/AnimatorController.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::Flags;
using primeval::testing::Plays;
using primeval::testing::Slot;
using primeval::testing::WildSceneTest;
using Case = WildSceneTest::DispatchCase;

// Checks the chains of species that push, pin and sound but do not attack. Two table tests go
// through CheckDispatch, with Pins building the rows for states that hold the animal in place. The
// last two tests look at the species data directly: which states exist, which flags are cleared,
// and what a step does to a dead creature.
class RearingQuadrupedsTest : public WildSceneTest {};

// The expected push where a state leaves the body where it is.
const Vector3 kNone = Vector3::Zero();

// Builds a row for a state that holds the body still. Push and attack are fixed at none, so a row
// made this way also fails if the state starts to move the animal or opens an attack.
Case Pins(const char* species, const char* state, float nt, bool reset, bool constrained,
          std::vector<std::string> clips = {}) {
    return Flags(species, state, nt, kNone, false, reset, constrained, std::move(clips));
}

// The strafe signs differ from the swipers': "+" goes right and "-" left for both strafes, where
// Kent swaps them between the first and the second. Olorotitan resets on coming down as Para does,
// while Oura keeps Igua's behaviour, so a change to the shared rows has to keep both outcomes.
TEST_F(RearingQuadrupedsTest, RearingChains) {
    // Para's rows pin down which half of its voice goes where: "Idle1C" and "Rise1Growl" use clips
    // 3 and 4, "Idle2B" and "Rise2Growl" clips 1 and 2. Igua draws on the same three clips in its
    // matching calls, so it could not reveal a mix-up.
    const Case cases[] = {
        Pins("Igua", "Die1", Slot(12), true, false, {"Largestep"}),
        Plays("Igua", "Step1", 0.3f, kNone),
        Plays("Igua", "Step2", 0.8f, kNone),
        Plays("Igua", "Step2", 0.79999995f, {0, 0, 15}),
        Plays("Igua", "ToIdle1D", Slot(9), {0, 0, 15}, {"Medstep"}),
        Plays("Igua", "Run", Slot(12), {0, 0, 80}, {"Medstep"}),
        Plays("Igua", "ToSit1", 0.3f, {0, 0, -15}),
        // Here "+" strafes right and "-" left.
        Plays("Igua", "Strafe1+", 0.3f, {8, 0, 0}),
        Plays("Igua", "Strafe2+", Slot(5), {8, 0, 0}, {"Medstep"}),
        Plays("Igua", "Strafe1-", 0.3f, {-8, 0, 0}),
        Plays("Igua", "Strafe2-", 0.3f, {-8, 0, 0}),
        Plays("Igua", "EatB", Slot(12), kNone, {"Chew"}),
        Pins("Igua", "Sleep", Slot(2), true, true, {"Idleherb"}),
        Plays("Igua", "Idle1C", Slot(1), kNone, {"Igua1|Igua2|Igua3"}),
        Pins("Igua", "Idle1D", Slot(1), true, false, {"Sniff2"}),
        Pins("Igua", "ToRise2", Slot(3), true, false, {"Sniff2"}),
        // Coming down hits the ground without resetting the pose (Para resets it).
        Pins("Igua", "ToRise1-", Slot(7), false, false, {"Largestep"}),
        Pins("Oura", "ToRise2-", Slot(7), false, false, {"Largestep"}),
        Pins("Para", "ToRise1-", Slot(7), true, false, {"Largestep"}),
        Pins("Olorotitan", "ToRise2-", Slot(7), true, false, {"Largestep"}),
        Pins("Igua", "Rise2Growl", Slot(1), true, false, {"Igua1|Igua2|Igua3"}),
        Plays("Igua", "Die2-", Slot(3), kNone, {"Igua1|Igua2|Igua3"}),
        Plays("Oura", "Idle2C", Slot(2), kNone, {"Oura1|Oura2|Oura3"}),
        // Para's split rows bring its call.
        Plays("Para", "Idle1C", Slot(1), kNone, {"Para3|Para4"}),
        Plays("Para", "Idle2B", Slot(2), kNone, {"Para1|Para2"}),
        Plays("Para", "Idle2C", Slot(2), kNone, {"Para3|Para4"}),
        Pins("Para", "Rise1Growl", Slot(1), true, false, {"Para3|Para4"}),
        Pins("Para", "Rise2Growl", Slot(1), true, false, {"Para1|Para2"}),
        Plays("Olorotitan", "Walk", 0.3f, {0, 0, 15}),
    };
    for (const Case& k : cases) CheckDispatch(k);
}

// Arge's backward growl pushes with 11 although its forward walk pushes with 12, so the two are
// not one number with the sign turned.
TEST_F(RearingQuadrupedsTest, SauropodChains) {
    // The silent Brach rows matter as much as the sounding ones. "SitGrowl" must call at slot 7
    // and stay quiet at slot 2, where Arge calls, which shows that the cue was moved and not
    // merely added. "Sleep" at slot 1 is quiet for the same reason.
    const Case cases[] = {
        Pins("Arge", "Die", Slot(3), true, false, {"Arge1|Arge2|Arge3|Arge4"}),
        Pins("Arge", "Die", Slot(12), true, false, {"Largestep"}),
        Plays("Arge", "Walk", Slot(5), {0, 0, 12}, {"Largestep"}),
        Plays("Arge", "RunGrowl", Slot(2), {0, 0, 30}, {"Arge1|Arge2|Arge3|Arge4"}),
        Plays("Arge", "WalkGrowl-", Slot(4), {0, 0, -11}, {"Arge1|Arge2|Arge3|Arge4"}),
        Plays("Arge", "Strafe-", 0.3f, {5, 0, 0}),
        Plays("Arge", "Strafe+", 0.3f, {-5, 0, 0}),
        Pins("Arge", "EatB", 0.3f, true, false),
        Pins("Arge", "EatC", Slot(8), true, false, {"Chew"}),
        Pins("Arge", "ToSit-", 0.3f, true, true),
        Pins("Arge", "Sleep", Slot(1), true, true, {"Idleherb"}),
        Pins("Arge", "SitGrowl", Slot(2), true, true, {"Arge1|Arge2|Arge3|Arge4"}),
        Pins("Arge", "ToRise", Slot(5), true, false, {"Arge1|Arge2|Arge3|Arge4"}),
        Pins("Arge", "ToRise-", Slot(4), true, false, {"Largestep"}),
        Plays("Arge", "Die-", Slot(3), kNone, {"Arge1|Arge2|Arge3|Arge4"}),
        // Brach: its forces; sitting only pins; it goes to sleep and snores at 2.
        Plays("Brach", "Walk", 0.3f, {0, 0, 15}),
        Plays("Brach", "Walk-", 0.3f, {0, 0, -15}),
        Pins("Brach", "ToSit", 0.3f, false, true),
        Pins("Brach", "ToSleep", Slot(2), true, true, {"Idleherb"}),
        Pins("Brach", "Sleep", Slot(1), true, true),
        Pins("Brach", "SitGrowl", Slot(7), false, true, {"Brach1|Brach2|Brach3|Brach4"}),
        Pins("Brach", "SitGrowl", Slot(2), false, true),
    };
    for (const Case& k : cases) CheckDispatch(k);
}

TEST_F(RearingQuadrupedsTest, ArgeHasNoSleepingApproach) {
    WildSpecies* c = Place("Arge");
    // States are looked up by the hash of the full name, species and bar included. Brach does have
    // this state, as its row in the sauropod table shows.
    EXPECT_FALSE(c->anm->HasState(0, AnimatorController::StringToHash("Arge|ToSleep")));
    // Playing a state no row names does nothing.
    c->OnReset = c->IsConstrained = false;
    // OnReset and IsConstrained were lowered just before, so a reset found afterwards could only
    // come from this call.
    c->Dispatch();
    EXPECT_FALSE(c->OnReset);
}

// Combines the data that keeps these species peaceful with a sweep over their states, then tests
// death through a real step.
TEST_F(RearingQuadrupedsTest, NoneAttacksAndDeathLeavesTheAttackRequest) {
    for (const char* code : {"Igua", "Oura", "Para", "Olorotitan", "Arge", "Brach"}) {
        WildSpecies* c = Place(code);
        EXPECT_FALSE(c->Def().plan.attackOffAtDeath) << code;
        // An exact comparison, not a mask: a further flag added to the clearing, such as the tail
        // attack of the swipers, fails here.
        EXPECT_EQ(c->Def().plan.clearFlags, Creature::ClearReset | Creature::ClearConstrained) << code;
        EXPECT_EQ(c->Def().plan.idles.rise, 4) << code;
        // No row of the species opens an attack window, in any state at any slot.
        for (const std::string& full : c->Def().StateNames()) {
            // StateNames gives full names such as "Igua|Die1", while DispatchIn wants the part
            // after the bar, here "Die1".
            const std::string state = full.substr(full.find('|') + 1);
            // An early, a middle and a late time, so a window limited to one part of the clip has
            // a chance to show.
            for (float nt : {0.1f, 0.5f, 0.95f}) {
                // The sweep passes through death states too, so the creature is marked alive again
                // before each dispatch.
                c->IsDead = false;
                EXPECT_FALSE(DispatchIn(*c, state, nt).attack) << code << " " << state;
            }
        }
        // Dead, the decision keeps "Attack" as it was.
        c->UseAI = false;
        // Set before the death so that the check has something to lose: had it started out false,
        // a decision that switches it off would go unnoticed.
        c->anm->SetBool("Attack", true);
        // Zero health has to be in place before the step, as the decision runs inside it. "Idle"
        // at -1 confirms that the step really handled the creature as dead.
        c->Health = 0.0f;
        World().Step();
        EXPECT_TRUE(c->anm->GetBool("Attack")) << code;
        EXPECT_EQ(c->anm->GetInteger("Idle"), -1) << code;
        c->Object().SetActive(false);
    }
}

} // namespace
