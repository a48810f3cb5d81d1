// The small bipeds: the dispatch of Troo's chain and of every patch and own
// chain of the family, the jump, the lean and the bends.
#include "engine/core/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::WildSceneTest;

using Case = WildSceneTest::DispatchCase;
using primeval::testing::Slot;

// Checks Troo's chain in full and then only the points where related species depart from it or
// follow a chain of their own. The rows are written out field by field because jumps need more
// than the short row helpers take: a lift, a jump flag, and the vertical speed before and after. A
// final sweep shows that two of the species never attack at the sampled times.
class SmallBipedsTest : public WildSceneTest {};

// Stands for no push as well as for no lift, since both fields are vectors.
const Vector3 kNone = Vector3::Zero();
// The upward part of Troo's take-off, kept apart from the push along the ground so that a row can
// demand either one alone.
const Vector3 kLift3(0, 3, 0);

// Jump pushes are expected on x and walking pushes on z, so mistaking the heading for the body's
// own direction fails a row. The limits are again tested with neighbouring floats: 0.4f is just
// above 0.4 and already lifts, while 0.39999998f still belongs to the first part, where the jump
// flag is raised and there is no lift.
TEST_F(SmallBipedsTest, TrooChain) {
    // The number after the time scales the jump: "IdleJumpStart" pushes 32 at 1, "RunJumpStart"
    // 160 at 2, and "JumpIdle" nothing at 0. The two numbers before the clips are the vertical
    // speed before and after: -5 to 0 is a fall stopped, 2 to 2 a rise left alone, -5 to -5 no
    // change. Fields left off the end take their defaults, so a row that names a clip has to fill
    // in everything before it.
    const Case cases[] = {
        {"Troo", "IdleA", 0.3f, 0, kNone},
        {"Troo", "Die", 0.8f, 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Smallstep"}},
        // Take-off: OnJump in its first 0.4, then the lift; along the heading in both.
        {"Troo", "IdleJumpStart", 0.4f, 0, kNone, kLift3},
        {"Troo", "IdleJumpStart", 0.39999998f, 1, {32, 0, 0}, kNone, false, false, false, false, true},
        {"Troo", "RunJumpStart", 0.5f, 2, {160, 0, 0}, kLift3},
        {"Troo", "RunJumpStart", Slot(1), 0, kNone, kNone, false, false, false, false, true, -5, -5, {"Smallstep"}},
        // The jumping bite holds the body up; a rising body keeps rising.
        {"Troo", "JumpAtk", Slot(9), 2, {80, 0, 0}, kNone, true, false, false, true, true, -5, 0, {"Bite"}},
        {"Troo", "JumpAtk", 0.3f, 0, kNone, kNone, true, false, false, true, true, 2, 2},
        {"Troo", "JumpIdle", 0.3f, 1, {80, 0, 0}, kNone, false, false, false, true, true},
        {"Troo", "JumpIdle", 0.3f, 0, kNone, kNone, false, false, false, true, true},
        // Landing: the fall stops, the jump ends; a running landing pushes on.
        {"Troo", "RunJumpEnd", Slot(3), 0, {160, 0, 0}, kNone, false, false, false, true, false, -5, 0, {"Smallstep"}},
        {"Troo", "IdleJumpEnd", 0.5f, 2, kNone, kNone, false, false, false, true, false, -5, 0},
        {"Troo", "Walk", Slot(6), 0, {0, 0, 32}, kNone, false, false, false, false, false, -5, -5, {"Smallstep"}},
        {"Troo", "WalkGrowl", Slot(2), 0, {0, 0, 32}, kNone, false, false, false, false, false, -5, -5, {"Troo5|Troo6"}},
        {"Troo", "Run", Slot(4), 0, {0, 0, 160}, kNone, false, false, false, false, false, -5, -5, {"Smallstep"}},
        {"Troo", "RunGrowl", Slot(2), 0, {0, 0, 160}, kNone, false, false, false, false, false, -5, -5, {"Troo1|Troo4|Troo6"}},
        {"Troo", "RunAtk1", Slot(12), 0, {0, 0, 160}, kNone, true, false, false, false, false, -5, -5, {"Smallstep"}},
        {"Troo", "RunAtk2", Slot(2), 0, {0, 0, 160}, kNone, true, false, false, false, false, -5, -5, {"Troo2|Troo3"}},
        {"Troo", "RunAtk2", 0.9f, 0, {0, 0, 160}, kNone, true},
        {"Troo", "RunAtk2", 0.90000004f, 0, kNone},
        // "IdleAtk3" runs inside (0.5, 0.9); otherwise it stands and bites.
        {"Troo", "IdleAtk3", 0.5f, 0, kNone, kNone, true},
        {"Troo", "IdleAtk3", 0.50000006f, 0, {0, 0, 160}, kNone, true},
        {"Troo", "IdleAtk3", Slot(9), 0, {0, 0, 160}, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Troo", "IdleAtk3", 0.9f, 0, {0, 0, 160}, kNone, true},
        {"Troo", "IdleAtk3", Slot(1), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Troo1|Troo4|Troo6"}},
        {"Troo", "IdleAtk3", 0.95f, 0, kNone, kNone, true},
        // The backward walk pushes only inside (0.25, 0.45) and (0.75, 0.9).
        {"Troo", "Walk-", 0.25f, 0, kNone},
        {"Troo", "Walk-", 0.25000003f, 0, {0, 0, -32}},
        {"Troo", "Walk-", 0.45f, 0, {0, 0, -32}},
        {"Troo", "Walk-", 0.45000002f, 0, kNone},
        {"Troo", "Walk-", 0.75f, 0, kNone},
        {"Troo", "Walk-", 0.8f, 0, {0, 0, -32}},
        {"Troo", "WalkGrowl-", 0.9f, 0, {0, 0, -32}},
        {"Troo", "WalkGrowl-", 0.90000004f, 0, kNone},
        {"Troo", "WalkGrowl-", Slot(1), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Troo5|Troo6"}},
        {"Troo", "Strafe-", 0.3f, 0, {16, 0, 0}},
        {"Troo", "Strafe+", Slot(14), 0, {-16, 0, 0}, kNone, false, false, false, false, false, -5, -5, {"Smallstep"}},
        {"Troo", "GroundAtk", Slot(4), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Troo", "IdleAtk2", Slot(2), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Troo1|Troo4|Troo6"}},
        {"Troo", "ToSleep", 0.3f, 0, kNone, kNone, false, true, true},
        {"Troo", "Sleep", Slot(1), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Idlecarn"}},
        {"Troo", "EatA", Slot(1), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Swallow"}},
        {"Troo", "EatB", Slot(3), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Bite"}},
        {"Troo", "EatC", 0.3f, 0, kNone, kNone, false, true},
        {"Troo", "IdleC", Slot(1), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Troo5|Troo6"}},
        {"Troo", "IdleD", Slot(8), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Troo4"}},
        {"Troo", "IdleE", Slot(7), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Bite"}},
        {"Troo", "Die-", Slot(1), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Troo2|Troo3"}},
    };
    // The rows cover both sides of the open windows. 0.25, 0.5 and 0.75 are exact in binary and
    // fall outside; 0.45f and 0.9f are slightly below their decimals and fall inside. Sound
    // ignores these windows: "WalkGrowl-" calls at slot 1 without any push.
    for (const Case& k : cases) CheckDispatch(k);
}

// A patched species is tested only where it differs from Troo, plus a few rows that must stay as
// they were, such as Ovi's sleeping sound.
TEST_F(SmallBipedsTest, PatchesOverTroo) {
    // The silent rows guard against leaks. Troo's "IdleB" at slot 1 must not pick up the call that
    // Ovi has there, and Dilo's "IdleD" at slot 4 must have no sound although the same state calls
    // at slot 1.
    const Case cases[] = {
        // Rap: row 11 cues "AtkA" at 1.
        {"Rap", "IdleAtk3", Slot(1), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Rap2|Rap3"}},
        {"Rap", "IdleAtk1", Slot(2), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Rap1|Rap4|Rap6"}},
        // Ovi: an "IdleB" row after "EatC"; its own "AtkB" clips.
        {"Ovi", "IdleB", Slot(11), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Bite"}},
        {"Ovi", "IdleB", Slot(1), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Ovi1|Ovi6"}},
        {"Ovi", "Sleep", Slot(1), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Idlecarn"}},
        // Dilo: five cue swaps and no "Call".
        {"Dilo", "WalkGrowl", Slot(2), 0, {0, 0, 32}, kNone, false, false, false, false, false, -5, -5, {"Dilo4|Dilo5"}},
        {"Dilo", "RunAtk2", Slot(2), 0, {0, 0, 160}, kNone, true, false, false, false, false, -5, -5, {"Dilo1|Dilo2"}},
        {"Dilo", "IdleAtk3", Slot(1), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Dilo4|Dilo5"}},
        {"Dilo", "IdleAtk1", Slot(2), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Dilo4|Dilo5"}},
        {"Dilo", "RunGrowl", Slot(2), 0, {0, 0, 160}, kNone, false, false, false, false, false, -5, -5, {"Dilo3|Dilo6"}},
        {"Dilo", "IdleD", Slot(1), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Dilo1|Dilo2"}},
        {"Dilo", "IdleD", Slot(4), 0, kNone},
        {"Troo", "IdleB", Slot(1), 0, kNone},
    };
    for (const Case& k : cases) CheckDispatch(k);
}

// Comp and Galli differ from Troo in flags and windows as well as in numbers. Comp's backward walk
// pushes 16 throughout, so it moves at 0.25 and 0.7, where Troo stands still. Galli keeps the gap:
// -32 at 0.3 and nothing at 0.5.
TEST_F(SmallBipedsTest, CompAndGalliChains) {
    // Half of Troo's lift; Comp's running take-off is likewise half as strong along the ground, 80
    // against 160.
    const Vector3 kLift15(0, 1.5f, 0);
    // Rows at a slot with no clip named are deliberate: Comp sleeps and eats silently at slot 1,
    // where Troo makes a sound. Dryo's row expects Galli's clips, so the two species share a voice
    // there. "ToSit" of Galli constrains without resetting, and both flags are checked because
    // they are set independently.
    const Case cases[] = {
        {"Comp", "RunJumpStart", 0.5f, 2, {80, 0, 0}, kLift15},
        {"Comp", "JumpAtk", Slot(1), 1, {40, 0, 0}, kNone, true, false, false, true, true, -5, 0},
        {"Comp", "RunJumpEnd", 0.5f, 0, {80, 0, 0}, kNone, false, false, false, true, false, -5, 0},
        {"Comp", "Walk", Slot(8), 0, {0, 0, 20}, kNone, false, false, false, false, false, -5, -5, {"Smallstep"}},
        {"Comp", "Walk-", 0.7f, 0, {0, 0, -16}}, // no windows
        {"Comp", "Walk-", 0.25f, 0, {0, 0, -16}},
        {"Comp", "RunGrowl", Slot(2), 0, {0, 0, 80}, kNone, false, false, false, false, false, -5, -5, {"Comp2|Comp3|Comp5"}},
        {"Comp", "RunAtk2", 0.9f, 0, {0, 0, 80}, kNone, true},
        {"Comp", "IdleAtk3", 0.95f, 0, kNone, kNone, true},
        {"Comp", "Sleep", Slot(1), 0, kNone, kNone, false, true, true}, // no sound
        {"Comp", "EatA", Slot(1), 0, kNone, kNone, false, true, true},
        {"Comp", "IdleB", Slot(1), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Comp2|Comp3|Comp5"}},
        {"Comp", "IdleC", Slot(2), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Smallstep"}},
        {"Comp", "IdleE", Slot(4), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Comp4"}},
        {"Comp", "Die", Slot(2), 0, kNone, kNone, false, true},
        {"Galli", "Die", Slot(2), 0, kNone, kNone, false, true},
        {"Galli", "IdleJumpEnd", 0.5f, 0, kNone, kNone, false, false, false, true, false, -5, 0},
        {"Galli", "Run", Slot(4), 0, {0, 0, 160}, kNone, false, false, false, false, false, -5, -5, {"Smallstep"}},
        {"Galli", "RunGrowl", Slot(2), 0, {0, 0, 160}, kNone, false, false, false, false, false, -5, -5, {"Galli3|Galli4"}},
        {"Galli", "Walk-", 0.5f, 0, kNone},
        {"Galli", "Walk-", 0.3f, 0, {0, 0, -32}},
        {"Galli", "ToSit", 0.3f, 0, kNone, kNone, false, false, true}, // pinned, not reset
        {"Galli", "SitGrowl", Slot(3), 0, kNone, kNone, false, false, true, false, false, -5, -5, {"Galli3|Galli4"}},
        {"Galli", "EatA", Slot(7), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Chew"}},
        {"Galli", "IdleC", Slot(3), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Bite"}},
        {"Galli", "IdleD", Slot(4), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Galli1|Galli2"}},
        {"Dryo", "SitIdle", 0.3f, 0, kNone, kNone, false, false, true},
        {"Dryo", "Die-", Slot(1), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Galli3|Galli4"}},
    };
    for (const Case& k : cases) CheckDispatch(k);
}

// Sweeps the state names of both species, so a state added later is covered without a new row.
TEST_F(SmallBipedsTest, NeitherGalliNorDryoEverOpensAnAttackWindow) {
    for (const char* code : {"Galli", "Dryo"}) {
        WildSpecies* c = Place(code);
        for (const std::string& state : c->Def().StateNames()) {
            // The samples fall in different parts of the clip, including 0.7, which lies inside
            // the stretch where Troo's "IdleAtk3" runs and bites.
            for (float nt : {0.1f, 0.45f, 0.7f}) {
                // The name is cut after the bar because DispatchIn takes it without the species.
                // The trailing 2 is the value that gives the strongest push in the jump rows, so
                // the sweep covers the jumping states while they are moving.
                const Outcome o = DispatchIn(*c, state.substr(state.find('|') + 1), nt, 2);
                EXPECT_FALSE(o.attack) << code << " " << state;
            }
        }
    }
}

} // namespace
