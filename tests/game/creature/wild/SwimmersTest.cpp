// The swimmers: the swimmer medium step by class, medium, life, "Move" and
// inversion; the dispatch tables of each class, the windowed rows included;
// the "Swim" cue by where the swimmer is; the channel, pitch and volume of the
// other cues by class.
#include "engine/audio/AudioRecorder.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/creature/wild/WildBehavior.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::Slot;
using primeval::testing::WildSceneTest;
using Case = WildSceneTest::DispatchCase;

// Zero vector for the expected-push column of the dispatch rows. The rows are positional, so it
// also fills the vector after the push wherever a later field has to be given.
const Vector3 kNone = Vector3::Zero();

// Ready() prepares a creature, the test then sets medium, life and animator values, and Medium()
// runs the step and hands back the motion it queued. Anything Ready() sets can be overridden
// between the two calls.
class SwimmersTest : public WildSceneTest {
protected:
    // The species ready for its medium step: able to swim, facing +z, its
    // head turned so the thrust axis, the head's axes and the body's differ.
    WildSpecies* Ready(const std::string& code) {
        WildSpecies* c = Place(code);
        c->CanSwim = true;
        c->Head->SetLocalRotation(Quaternion::Euler(0, 70, 30));
        // With normAng equal to the present rotation the body has nothing to turn toward, so axes
        // read before the step still hold after it. Tests about turning set another normAng
        // afterwards.
        c->normAng = c->Object().Rotation();
        c->posY = c->Object().Position().y;
        return c;
    }
    // The flags the step clears, the axis read, then the medium step.
    static Rigidbody::Motion Medium(WildSpecies& c) {
        Rigidbody::Motion m;
        // Takes whatever was queued while the creature was placed and set up, so that the second
        // reading, after the step, holds the step's own motion.
        c.body->TakePending(m);
        const wild::WildBehavior& kind = *c.Def().behavior;
        c.IsOnLevitation = c.OnJump = false;
        // The order matters: the two flag hooks run first because Medium() pushes along the axis
        // they leave in the species. The jet test below likewise calls AfterFlags before it reads
        // thrustAxis.
        kind.BeforeFlags(c);
        kind.AfterFlags(c);
        kind.Medium(c);
        c.body->TakePending(m);
        return m;
    }
};

// Each value becomes three flags, in the order IsInWater, IsOnWater, IsOnGround: Under is 1 0 0,
// Surface 1 1 0, Ground 0 0 1 and Air 0 0 0. Failure messages print the value as a number, so 0 is
// Under and 3 is Air.
enum class Where { Under, Surface, Ground, Air };
// The expected direction of the push. A is the row's own axis, taken from axisBone and axisRight;
// Right and HeadUp are axes of the head, whichever bone the row names.
enum class Push { None, PlusA, MinusA, PlusRight, MinusRight, PlusHeadUp, MinusHeadUp };

TEST_F(SwimmersTest, MediumStepByClassMediumLifeMoveAndInversion) {
    // One row holds the setup, from species to invert, and then what the step must leave behind.
    // The rows are positional, so a new field has to go at the end or be added to each row.
    struct MediumCase {
        const char* species;
        const char* axisBone; // "Head" or a bone field
        bool axisRight;       // its right axis, else its up axis
        Where where;
        bool alive;
        int move;
        bool invert;
        Push push;
        // Force before scaling by drag: the acceleration is force times drag over 4. Xena's 30 at
        // drag 1 gives 7.5, Leed's 100 gives 25.
        float force;
        float pitchSign; // 0: the pitch is left as it was
        bool onGround;   // "OnGround" afterwards (it starts the other way round in water and air)
        bool gravity;
        bool levitation;
        float drag;
    };
    // In these rows "Move" 1, 2 and 3 drive forward, -1 back, 10 and -10 to the sides, and 0 gives
    // no push. The force belongs to the class and the gait: Leed gets 20 for -1, 10 and -10, but
    // 100 for 2. Rows that differ in one field only, such as alive or dead, show what that field
    // changes.
    const MediumCase cases[] = {
        // Fish: forward is minus the thrust axis, back along it, sideways along the head's right axis.
        {"Xena", "Root", false, Where::Under, true, 1, false, Push::MinusA, 30, 1, false, false, true, 1},
        {"Xena", "Root", false, Where::Under, true, -1, false, Push::PlusA, 30, 1, false, false, true, 1},
        {"Leed", "Root", false, Where::Under, true, -1, false, Push::PlusA, 20, 1, false, false, true, 1},
        {"Leed", "Root", false, Where::Under, true, 10, false, Push::PlusRight, 20, 1, false, false, true, 1},
        {"Leed", "Root", false, Where::Under, true, -10, false, Push::MinusRight, 20, 1, false, false, true, 1},
        {"Leed", "Root", false, Where::Under, true, 2, false, Push::MinusA, 100, 1, false, false, true, 1},
        {"Heli", "Root", false, Where::Under, true, 3, false, Push::MinusA, 120, 1, false, false, true, 1},
        {"Heli", "Root", false, Where::Under, true, 0, false, Push::None, 0, 1, false, false, true, 1},
        {"Dunk", "Head", false, Where::Under, true, 1, false, Push::MinusA, 40, 1, false, false, true, 1},
        {"Arche", "Root", false, Where::Under, true, 2, false, Push::MinusA, 50, 1, false, false, true, 1},
        // At the surface it thrusts and falls; dead it only falls, keeping "OnGround" and its pitch.
        {"Xena", "Root", false, Where::Surface, true, 1, false, Push::MinusA, 30, 1, false, true, true, 1},
        {"Xena", "Root", false, Where::Surface, false, 1, false, Push::None, 0, 0, true, true, false, 1},
        {"Xena", "Root", false, Where::Under, false, 1, false, Push::None, 0, 0, true, false, false, 1},
        // Stranded: ground drag, "OnGround", no push; in the air: its air drag, gravity, the pitch eased.
        {"Xena", "Root", false, Where::Ground, true, 1, false, Push::None, 0, 0, true, false, false, 4},
        {"Xena", "Root", false, Where::Air, true, 1, false, Push::None, 0, 1, true, true, false, 0.5f},
        {"Leed", "Root", false, Where::Air, false, 1, false, Push::None, 0, 0, true, true, false, 1},
        {"Heli", "Root", false, Where::Air, true, 1, false, Push::None, 0, 1, true, true, false, 0.75f},
        // Reptiles: along the first neck bone; Mega along its right axis, its fast swim weaker than its slow one.
        {"Mosa", "Neck0", false, Where::Under, true, 2, false, Push::MinusA, 150, 1, false, false, true, 1},
        {"Mega", "Neck0", true, Where::Under, true, 1, false, Push::MinusA, 30, 1, false, false, true, 1},
        {"Mega", "Neck0", true, Where::Under, true, 2, false, Push::MinusA, 20, 1, false, false, true, 1},
        {"Mega", "Neck0", true, Where::Under, true, -10, false, Push::MinusRight, 20, 1, false, false, true, 1},
        {"Ichthy", "Neck0", false, Where::Under, true, 1, false, Push::MinusA, 50, 1, false, false, true, 1},
        {"Plesio", "Neck0", false, Where::Air, true, 1, false, Push::None, 0, 1, true, true, false, 1},
        {"Anom", "Neck0", false, Where::Under, true, -1, false, Push::PlusA, 30, 1, false, false, true, 1},
        // Tentacled: inverted, thrust, side pushes and the pitch flip in water only; "OnGround" false dead too.
        {"Ammo", "Root", false, Where::Under, true, 1, false, Push::MinusA, 25, 1, false, false, true, 1},
        {"Ammo", "Root", false, Where::Under, true, 1, true, Push::PlusA, 25, -1, false, false, true, 1},
        {"Ammo", "Root", false, Where::Under, true, -1, true, Push::MinusA, 25, -1, false, false, true, 1},
        {"Ammo", "Root", false, Where::Under, true, 10, true, Push::MinusRight, 25, -1, false, false, true, 1},
        {"Came", "Root", false, Where::Under, true, -10, true, Push::PlusRight, 25, -1, false, false, true, 1},
        {"Came", "Root", false, Where::Under, true, 2, true, Push::PlusA, 50, -1, false, false, true, 1},
        {"Ammo", "Root", false, Where::Surface, false, 1, true, Push::None, 0, 0, false, true, false, 1},
        {"Ammo", "Root", false, Where::Air, true, 1, true, Push::None, 0, 1, false, true, false, 0.5f},
        {"Came", "Root", false, Where::Ground, true, 1, true, Push::None, 0, 0, true, false, false, 4},
        // Sarco: forward along its Root's right axis, sideways along the head's up axis; held at the
        // surface instead of gravity; in water IsOnLevitation dead or alive; the land drag in the air.
        {"Sarco", "Root", true, Where::Under, true, 1, false, Push::PlusA, 40, 1, false, false, true, 1},
        {"Sarco", "Root", true, Where::Under, true, -1, false, Push::MinusA, 20, 1, false, false, true, 1},
        {"Sarco", "Root", true, Where::Under, true, 10, false, Push::MinusHeadUp, 20, 1, false, false, true, 1},
        {"Sarco", "Root", true, Where::Under, true, -10, false, Push::PlusHeadUp, 20, 1, false, false, true, 1},
        {"Sarco", "Root", true, Where::Surface, true, 3, false, Push::PlusA, 100, 1, false, false, true, 1},
        {"Sarco", "Root", true, Where::Surface, false, 1, false, Push::None, 0, 0, false, false, true, 1},
        {"Sarco", "Root", true, Where::Ground, true, 1, false, Push::None, 0, 0, true, false, false, 4},
        {"Sarco", "Root", true, Where::Air, true, 1, false, Push::None, 0, 0, true, true, false, 4},
    };
    for (const MediumCase& k : cases) {
        const std::string what = std::string(k.species) + " where " + std::to_string(static_cast<int>(k.where)) +
                                 (k.alive ? " alive" : " dead") + " move " + std::to_string(k.move) +
                                 (k.invert ? " inverted" : "");
        WildSpecies* c = Ready(k.species);
        c->IsInWater = k.where == Where::Under || k.where == Where::Surface;
        c->IsOnWater = k.where == Where::Surface;
        c->IsOnGround = k.where == Where::Ground;
        // Life is set through Health alone; IsDead is left as it was placed, so the dead rows show
        // that the step goes by Health.
        c->Health = k.alive ? 100.0f : 0.0f;
        c->OnInvert = k.invert;
        c->anm->SetInteger("Move", k.move);
        // "Pitch" 0.5 with Ang_T 0.5 takes pitch from 0 to 22.5 in one step. A row with pitchSign
        // 1 expects 22.5, one with -1 expects -22.5, and one with 0 expects the starting 0.
        c->anm->SetFloat("Pitch", 0.5f);
        // Starts opposite to what a live swimmer ends with: true in water, where it must be
        // cleared, and false on the ground, where it must be set. A step that left the parameter
        // alone would fail those rows.
        c->anm->SetBool("OnGround", k.where != Where::Ground);
        c->Ang_T = 0.5f;
        c->pitch = 0.0f;
        const Creature::Bone& bone = std::string(k.axisBone) == "Head" ? c->Head : c->BoneNamed(k.axisBone);
        // The axes are read before the step, so the expected direction comes from the pose the
        // step starts with and not from anything it changes.
        const Vector3 a = k.axisRight ? bone->Right() : bone->Up();
        const Vector3 right = c->Head->Right().Normalized();
        const Vector3 headUp = c->Head->Up().Normalized();
        // If the row's axis lay close to the head's right axis, a push along the wrong one could
        // still pass. The head's turn in Ready() keeps them apart, and this stops the test if a
        // changed skeleton brings them together.
        ASSERT_GT(Vector3::Angle(a, right), 45.0f) << what;
        // The same guard for the sideways rows of Sarco, which push along the head's up axis. The
        // limit is lower here, 20 degrees instead of 45.
        if (k.push == Push::PlusHeadUp || k.push == Push::MinusHeadUp) {
            ASSERT_GT(Vector3::Angle(a, headUp), 20.0f) << what;
        }
        const Rigidbody::Motion m = Medium(*c);

        Vector3 dir = Vector3::Zero();
        if (k.push == Push::PlusA) dir = a;
        if (k.push == Push::MinusA) dir = -a;
        if (k.push == Push::PlusRight) dir = right;
        if (k.push == Push::MinusRight) dir = -right;
        if (k.push == Push::PlusHeadUp) dir = headUp;
        if (k.push == Push::MinusHeadUp) dir = -headUp;
        // A push of f with drag d is an acceleration of f d / 4; gravity falls by 50 size d.
        Vector3 want = dir * (k.force * k.drag / 4.0f);
        // Added to the push and not put in its place: Xena alive at the surface gets both. At drag
        // 1 the fall is 50 times size, for Xena in the air at drag 0.5 it is 25 times size, for
        // Heli at 0.75 it is 37.5 times size.
        if (k.gravity) want += Vector3(0, -50.0f * c->size * k.drag, 0);
        ExpectNear(m.acceleration, want, what);
        EXPECT_FLOAT_EQ(c->body->Drag(), k.drag) << what;
        EXPECT_FLOAT_EQ(c->pitch, k.pitchSign * 22.5f) << what;
        EXPECT_EQ(c->anm->GetBool("OnGround"), k.onGround) << what;
        EXPECT_EQ(c->IsOnLevitation, k.levitation) << what;
        // Being in the air sets OnJump for the living and the dead alike, as the dead Leed row
        // shows; Sarco is the one species here that stays without it.
        EXPECT_EQ(c->OnJump, k.where == Where::Air && std::string(k.species) != "Sarco") << what;
        // Switched off so that this creature does not stay active in the scene while the later
        // rows place theirs.
        c->Object().SetActive(false);
    }
}

// Sets up everything that would normally thrust, pitch and turn a live swimmer in water, then
// plays a hiding state and expects none of it to happen.
TEST_F(SwimmersTest, HidingInWaterNeitherThrustsNorPitchesNorTurns) {
    // A fish leaves "OnGround" as it was; a tentacled swimmer still clears it.
    const std::pair<const char*, bool> cases[] = {{"Arche", true}, {"Ammo", false}, {"Came", false}};
    for (const auto& [code, onGround] : cases) {
        WildSpecies* c = Ready(code);
        c->IsInWater = true;
        c->IsOnGround = false;
        c->OnInvert = false;
        c->anm->SetInteger("Move", 1);
        c->anm->SetFloat("Pitch", 0.5f);
        // A heading 90 degrees off, with Ang_T 0.5, would visibly turn the body; "Move" 1 and
        // "Pitch" 0.5 would likewise push and pitch it. Without these the zero results below would
        // prove nothing.
        c->normAng = Quaternion::Euler(0, 90, 0);
        c->Ang_T = 0.5f;
        const Quaternion facing = c->Object().Rotation();
        for (const char* state : {"ToHide", "ToHide-"}) {
            const std::string what = std::string(code) + " " + state;
            // "OnGround" and pitch are set again for each state, since the pass before may have
            // changed them. The pitch starts at 3 and not 0, so easing toward any other value
            // would show.
            c->anm->SetBool("OnGround", true);
            c->pitch = 3.0f;
            c->anm->Play(std::string(code) + "|" + state, 0, 0.2f);
            // Medium() runs the behaviour hooks alone, so OnAnm is filled by hand from the state
            // just played; otherwise the step could still see the earlier state.
            c->OnAnm = c->anm->GetCurrentAnimatorStateInfo(0);
            const Rigidbody::Motion m = Medium(*c);
            ExpectNear(m.acceleration, Vector3::Zero(), what);
            EXPECT_FLOAT_EQ(c->pitch, 3.0f) << what;
            EXPECT_LT(Quaternion::Angle(c->Object().Rotation(), facing), 1e-3f) << what;
            EXPECT_EQ(c->anm->GetBool("OnGround"), onGround) << what;
            // The same Ammo, alive and submerged with "Move" 1, does levitate in the medium table,
            // so this false comes from the hiding state.
            EXPECT_FALSE(c->IsOnLevitation) << what;
        }
        c->Object().SetActive(false);
    }
}

TEST_F(SwimmersTest, AStopStillTurnsTheBodyTowardItsHeading) {
    // "Move" 0 in water, and a beached Plesio outside its heaving window:
    // no force, but the body turns toward normAng.
    struct StopCase {
        // The state chooses the route: an empty one goes through Medium() with the creature in
        // water, any other through DispatchIn() at time nt. Both give an acceleration, so the
        // checks after the branch are shared.
        const char* species;
        const char* state; // "" the medium step in water
        float nt;
    };
    // The two Plesio times lie on either side of its heaving window, 0.4 to 0.9: 0.3 comes before
    // it and 0.95 after it.
    const StopCase cases[] = {{"Heli", "", 0}, {"Plesio", "OnGround", 0.3f}, {"Plesio", "OnGround", 0.95f}};
    for (const StopCase& k : cases) {
        const std::string what = std::string(k.species) + " " + k.state + " " + std::to_string(k.nt);
        WildSpecies* c = Ready(k.species);
        // Replaces the heading from Ready(), which matched the facing and would have left nothing
        // to turn.
        c->normAng = Quaternion::Euler(0, 90, 0);
        c->Ang_T = 0.5f;
        const Quaternion facing = c->Object().Rotation();
        Vector3 push;
        if (*k.state == 0) {
            c->IsInWater = true;
            c->IsOnGround = false;
            c->anm->SetInteger("Move", 0);
            push = Medium(*c).acceleration;
        } else {
            push = DispatchIn(*c, k.state, k.nt).acceleration;
        }
        ExpectNear(push, Vector3::Zero(), what);
        // Asks only that the body turned by more than a degree, not how far; the exact easing may
        // change without breaking this test.
        EXPECT_GT(Quaternion::Angle(c->Object().Rotation(), facing), 1.0f) << what;
        c->Object().SetActive(false);
    }
}

TEST_F(SwimmersTest, FishDispatch) {
    // A row names species, state and time, and the first vector is the expected push, with +z
    // forward. In the group of three flags that follows the vectors, the second is the reset and
    // the third the pin, as the eating rows show. A row that expects a sound must spell out each
    // field before the clip list, and a bar in a clip name separates alternatives. The times next
    // to 0.4 and 0.9 are neighbouring floats: 0.4f is slightly above 0.4 and 0.9f slightly below
    // 0.9, so both fall inside an exclusive window.
    const Case cases[] = {
        // Dying: reset, and the death cue while not yet dead.
        {"Xena", "Die", Slot(2), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Swallow"}},
        {"Dunk", "DieOnGround", Slot(2), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Swallow"}},
        // Swimming rows push nothing; stranded, "Swim" at the current slot plays the slip.
        {"Leed", "SwimFast", Slot(4), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Slip"}},
        {"Xena", "SwimAtk", Slot(8), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Dunk", "SwimAtk", Slot(5), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Heli", "SwimFastAtk", Slot(8), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        // Beached: forward by the class's force.
        {"Xena", "OnGround", 0.3f, 0, {0, 0, 15}},
        {"Leed", "OnGround", Slot(5), 0, {0, 0, 60}, kNone, false, false, false, false, false, -5, -5, {"Slip"}},
        {"Dunk", "OnGround", 0.3f, 0, {0, 0, 32}},
        // Eating: Xena pinned only, the others also reset; Dunk bites as it eats.
        {"Xena", "Eat", Slot(2), 0, kNone, kNone, false, false, true, false, false, -5, -5, {"Swallow"}},
        {"Heli", "Eat", Slot(2), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Swallow"}},
        {"Dunk", "Eat", Slot(6), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Bite"}},
        {"Xena", "Eat", Slot(6), 0, kNone, kNone, false, false, true},
        {"Dunk", "IdleC", Slot(9), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Bite"}},
        {"Heli", "Die-", 0.3f, 0, kNone},
        // Arche: its walk pushes inside (0.4, 0.9) only and stands still outside.
        {"Arche", "Walk", 0.4f, 0, {0, 0, 32}},
        {"Arche", "Walk", 0.39999998f, 0, kNone},
        {"Arche", "AtkOnGround", 0.89999998f, 0, {0, 0, 32}, kNone, true},
        // The float nearest 0.9 is below it: still inside.
        {"Arche", "AtkOnGround", 0.9f, 0, {0, 0, 32}, kNone, true},
        {"Arche", "AtkOnGround", 0.90000004f, 0, kNone, kNone, true},
        {"Arche", "Walk", Slot(7), 0, {0, 0, 32}, kNone, false, false, false, false, false, -5, -5, {"Slip"}},
        {"Arche", "AtkOnGround", Slot(10), 0, {0, 0, 32}, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Arche", "SwimAtk", Slot(2), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Arche1|Arche2"}},
        {"Arche", "SwimFastAtk", Slot(10), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        // The growl takes the slot; "Swim" sounds on the next one.
        {"Arche", "SwimGrowl", Slot(2), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Arche1|Arche2"}},
        {"Arche", "SwimGlide", Slot(2), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Slip"}},
        {"Arche", "Die", Slot(2), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Arche3"}},
        {"Arche", "EatA", Slot(2), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Swallow"}},
        {"Arche", "ToHide", 0.3f, 0, kNone, kNone, false, true},
        {"Arche", "Die-", Slot(2), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Arche1|Arche2"}},
    };
    for (const Case& k : cases) CheckDispatch(k);
}

TEST_F(SwimmersTest, ReptileTentacledAndSarcoDispatch) {
    // The rows read as in the fish table. The sign of the push gives its direction: Sarco's ToEatA
    // backs off with -20 along z, and its two strafes push 8 and -8 along x. Pairs of rows fix the
    // slot of a cue: Ammo's IdleC sounds on slot 5, its Die- on slot 1.
    const Case cases[] = {
        {"Mosa", "SwimAtk", Slot(9), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Mosa1|Mosa2"}},
        {"Mosa", "SwimFastAtk", Slot(10), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Mosa", "OnGround", 0.3f, 0, {0, 0, 60}},
        {"Mosa", "Die", Slot(2), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Mosa3|Mosa4"}},
        {"Mega", "IdleB", Slot(4), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Mosa3|Mosa4"}},
        {"Mega", "EatA", Slot(2), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Swallow"}},
        {"Oncho", "SwimFastAtk", Slot(10), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Ichthy", "SwimFastAtk", Slot(10), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Slip"}},
        {"Ichthy", "OnGround", 0.3f, 0, {0, 0, 32}},
        // Plesio heaves itself forward inside (0.4, 0.9) only.
        {"Plesio", "OnGround", 0.4f, 0, {0, 0, 60}},
        {"Plesio", "OnGround", 0.39999998f, 0, kNone},
        {"Plesio", "OnGround", 0.90000004f, 0, kNone},
        {"Plesio", "SwimAtk", Slot(12), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Plesio", "IdleC", Slot(2), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Plesio1|Plesio2|Plesio3"}},
        // Out of the water Anom's impulse does not push, nor flush.
        {"Anom", "SwimInpulse", Slot(2), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Slip"}},
        {"Anom", "Atk", Slot(1), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Waterflush"}},
        {"Anom", "OnGround", 0.3f, 0, {0, 0, 25}},
        {"Anom", "Eat", Slot(2), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Swallow"}},
        // Tentacled: the beached state resets and crawls; only Came pins in Eat.
        {"Ammo", "OnGround", 0.3f, 0, {0, 0, 40}, kNone, false, true},
        {"Ammo", "Eat", Slot(1), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Ammo1|Ammo2"}},
        {"Came", "Eat", Slot(1), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Ammo1|Ammo2"}},
        {"Came", "DieGround", Slot(2), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Ammo3"}},
        {"Ammo", "IdleC", 0.2f, 0, kNone},
        // "Atk" sounds on 5 in Atk and IdleC, on 1 in Eat and Die-.
        {"Ammo", "IdleC", Slot(5), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Ammo1|Ammo2"}},
        {"Came", "Atk", Slot(5), 0, kNone, kNone, true, false, false, false, false, -5, -5, {"Ammo1|Ammo2"}},
        {"Ammo", "Atk", Slot(1), 0, kNone, kNone, true},
        {"Ammo", "Die-", Slot(1), 0, kNone, kNone, false, false, false, false, false, -5, -5, {"Ammo1|Ammo2"}},
        {"Came", "Die-", Slot(5), 0, kNone},
        // Sarco: the steps and lunges act below 0.7 only; the float nearest 0.7 is below it.
        {"Sarco", "Step1", 0.69f, 0, {0, 0, 30}},
        {"Sarco", "Step1", 0.7f, 0, {0, 0, 30}},
        {"Sarco", "Step1", 0.71f, 0, kNone},
        {"Sarco", "StepAtk2", 0.71f, 0, kNone},
        {"Sarco", "StepAtk1", Slot(4), 0, {0, 0, 30}, kNone, true, false, false, false, false, -5, -5, {"Bite"}},
        {"Sarco", "ToIdle1C", Slot(9), 0, {0, 0, 30}, kNone, false, false, false, false, false, -5, -5, {"Medstep"}},
        {"Sarco", "Run", Slot(13), 0, {0, 0, 75}, kNone, false, false, false, false, false, -5, -5, {"Medstep"}},
        {"Sarco", "ToEatA", Slot(8), 0, {0, 0, -20}, kNone, false, false, false, false, false, -5, -5, {"Medstep"}},
        {"Sarco", "Strafe2+", 0.3f, 0, {8, 0, 0}},
        {"Sarco", "Strafe2-", 0.3f, 0, {-8, 0, 0}},
        {"Sarco", "Idle2C", Slot(1), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Sniff2"}},
        {"Sarco", "Die1-", Slot(3), 0, kNone, kNone, false, false, true, false, false, -5, -5, {"Sarco3"}},
        {"Sarco", "Die2", Slot(12), 0, kNone, kNone, false, true, false, false, false, -5, -5, {"Largestep"}},
        {"Sarco", "SwimEat", Slot(2), 0, kNone, kNone, false, true, true, false, false, -5, -5, {"Swallow"}},
        // Stranded, "Swim" is silent for Sarco.
        {"Sarco", "Swim", Slot(3), 0, kNone},
    };
    for (const Case& k : cases) CheckDispatch(k);
}

TEST_F(SwimmersTest, InWaterWindowsOfAnomsImpulseAndTheTentacledJet) {
    // Along and forward are the two possible sources of the push, and each row uses at most one.
    // The numbers are accelerations as they stand, without the drag over 4 of the medium step.
    struct JetCase {
        const char* species;
        const char* state;
        float nt;
        bool inWater, invert;
        float along; // times minus the thrust axis; 0: along the body's forward
        float forward;
    };
    // Here the window ends at 0.4, so the float just below still pushes and 0.4f, slightly above
    // 0.4, does not. Inversion flips the jet: Ammo gets 60 along minus the axis, inverted Came 60
    // along plus the axis. The last row shows that the jet needs water.
    const JetCase cases[] = {
        {"Anom", "SwimInpulse", 0.39999998f, true, false, 0, 80},
        {"Anom", "SwimInpulse", 0.4f, true, false, 0, 0},
        {"Ammo", "IdleC", 0.39999998f, true, false, 60, 0},
        {"Came", "IdleC", 0.2f, true, true, -60, 0},
        {"Ammo", "IdleC", 0.4f, true, false, 0, 0},
        {"Ammo", "IdleC", 0.2f, false, false, 0, 0},
    };
    for (const JetCase& k : cases) {
        WildSpecies* c = Ready(k.species);
        c->IsInWater = k.inWater;
        c->IsOnGround = false;
        c->OnInvert = k.invert;
        wild::WildBehavior const& kind = *c->Def().behavior;
        // Has to run before thrustAxis is read, so that the expected push uses the axis of the
        // present pose.
        kind.AfterFlags(*c);
        const Vector3 a = c->thrustAxis;
        const auto o = DispatchIn(*c, k.state, k.nt);
        const Vector3 want = -a * k.along + c->Object().Forward() * k.forward;
        ExpectNear(o.acceleration, want, std::string(k.species) + " " + k.state);
        c->Object().SetActive(false);
    }
    // The impulse flushes inside its window, in water.
    WildSpecies* c = Ready("Anom");
    c->IsInWater = true;
    // The same state and slot play "Slip" when the creature is stranded, as the dispatch table has
    // it; IsInWater makes the difference.
    EXPECT_EQ(DispatchIn(*c, "SwimInpulse", Slot(2)).clips, std::vector<std::string>{"Waterflush"});
}

// Calls AfterDecision directly, without the AI choosing anything, so the behaviour name, UseAI and
// Health are the inputs under test.
TEST_F(SwimmersTest, TentacledInvertByBehaviourOnTheAiPathOnly) {
    WildSpecies* c = Ready("Ammo");
    const wild::WildBehavior& kind = *c->Def().behavior;
    c->UseAI = true;
    // "Battle" inverts while "Battle2" does not, so the name has to match as a whole and not by
    // its beginning. The empty name counts as not inverted.
    const std::pair<const char*, bool> cases[] = {{"ToHunt", true},  {"Hunt", true},     {"Food", true},
                                                  {"ToFood", true},  {"Battle", true},   {"Contest", false},
                                                  {"ToFlee", false}, {"Battle2", false}, {"", false}};
    for (const auto& [behavior, inverted] : cases) {
        c->behavior = behavior;
        // Starts from the opposite value, so AfterDecision has to write the flag in both
        // directions; a hook that only ever set it would fail on "Contest".
        c->OnInvert = !inverted;
        kind.AfterDecision(*c);
        EXPECT_EQ(c->OnInvert, inverted) << behavior;
    }
    // The player's path and the dead leave it.
    c->behavior = "Hunt";
    // With "Hunt" the AI path would turn this true, so a flag still false shows that the hook left
    // it alone.
    c->OnInvert = false;
    c->UseAI = false;
    kind.AfterDecision(*c);
    EXPECT_FALSE(c->OnInvert);
    // UseAI goes back on so that zero Health is the only thing left to hold the inversion back.
    c->UseAI = true;
    c->Health = 0.0f;
    kind.AfterDecision(*c);
    EXPECT_FALSE(c->OnInvert);
    // Came drops the inversion when it gets up.
    WildSpecies* came = Ready("Came");
    came->OnInvert = true;
    DispatchIn(*came, "Die-", 0.3f);
    EXPECT_FALSE(came->OnInvert);
}

TEST_F(SwimmersTest, TentacledSwingEasesAndTurnsRootOnTheFreshPoseAndFlipsTheTentacleBend) {
    WildSpecies* c = Ready("Ammo");
    const wild::WildBehavior& kind = *c->Def().behavior;
    const Creature::Bone& root = c->BoneNamed("Root");
    const Quaternion rest = root->Rotation();
    const Vector3 restPos = root->Position();
    c->Ang_T = 0.5f;
    c->OnInvert = true;
    // With Ang_T 0.5 each call goes half of the remaining way to 180: from 0 to 90, then from 90
    // to 135.
    const float wanted[] = {90.0f, 135.0f};
    for (float angle : wanted) {
        // BeforeBends turns the bone from whatever pose it finds. Without putting the rest pose
        // back, the second pass would add 135 degrees to the 90 already there.
        root->SetRotation(rest); // the animation's fresh pose
        root->SetPosition(restPos);
        kind.BeforeBends(*c);
        EXPECT_FLOAT_EQ(c->reverse, angle);
        // The turn multiplies from the left, so it goes about the world's up axis and not the
        // bone's own.
        EXPECT_NEAR(Quaternion::Angle(root->Rotation(), Quaternion::AngleAxis(angle, Vector3::Up()) * rest), 0.0f,
                    0.05f);
        // About the creature's position: the bone's offset from it turns too.
        const Vector3 offset = Quaternion::AngleAxis(angle, Vector3::Up()) * (restPos - c->Object().Position());
        ExpectNear(root->Position(), c->Object().Position() + offset, "root position");
    }
    c->OnInvert = false;
    kind.BeforeBends(*c);
    // The way back eases too, halfway from 135 to 0. The angle is carried from call to call in
    // reverse, so this value depends on the loop having run exactly twice.
    EXPECT_FLOAT_EQ(c->reverse, 67.5f);
    for (bool inverted : {false, true}) {
        c->OnInvert = inverted;
        // Set again for each pass because AfterPose changes it in place: 12 stays 12 upright and
        // becomes -12 inverted.
        c->spineY = 12.0f;
        kind.AfterPose(*c);
        EXPECT_FLOAT_EQ(c->spineY, inverted ? -12.0f : 12.0f);
    }
}

TEST_F(SwimmersTest, MegaTakesItsHeadPositionFromTheHeadsSecondChild) {
    WildSpecies* c = Ready("Mega");
    c->IsActive = true;
    c->LateUpdate();
    // Children count from 0, so GetChild(1) is the second. It is read after LateUpdate, which puts
    // both positions in the same pose.
    ExpectNear(c->HeadPos, c->Head->GetChild(1)->Position(), "Mega head position");
    EXPECT_FALSE(c->Def().hasTrigger);
}

TEST_F(SwimmersTest, SwimCueByWhereTheSwimmerIsAndDeathMarksDead) {
    // The three flags are given separately because their combinations decide the clip: all three
    // true give a splash that varies by class, the surface without ground gives "Waterflush",
    // ground alone gives "Slip", and submerged is silent with or without ground.
    struct SwimCase {
        const char* species;
        bool inWater, onWater, onGround;
        const char* clip; // "" silent
        float volume;
    };
    const SwimCase cases[] = {
        {"Xena", true, true, true, "Smallsplash", 0.1f}, {"Leed", true, true, true, "Largesplash", 0.1f},
        {"Xena", true, true, false, "Waterflush", 0.1f}, {"Xena", false, false, true, "Slip", 0.1f},
        {"Xena", true, false, false, "", 0},             {"Xena", true, false, true, "", 0},
        {"Arche", true, true, true, "Medsplash", 0.25f}, {"Arche", false, false, true, "Slip", 0.25f},
    };
    for (const SwimCase& k : cases) {
        WildSpecies* c = Place(k.species);
        c->IsInWater = k.inWater;
        c->IsOnWater = k.onWater;
        c->IsOnGround = k.onGround;
        const auto o = DispatchIn(*c, "Swim", Slot(6));
        const std::string what = std::string(k.species) + " " + k.clip;
        // Checked for the silent rows too: the slot counts as handled even when no clip plays.
        EXPECT_EQ(c->lastframe, 6.0f) << what;
        // Fatal, because the lines below index the first clip and read the last recorded play.
        ASSERT_EQ(o.clips.size(), k.clip[0] ? 1u : 0u) << what;
        if (k.clip[0]) {
            EXPECT_EQ(o.clips[0], k.clip) << what;
            EXPECT_FLOAT_EQ(AudioRecorder::Current().Last()->volume, k.volume) << what;
        }
        c->Object().SetActive(false);
    }
    // The death cue sounds once, then the creature counts as dead and it stays silent.
    WildSpecies* c = Place("Heli");
    EXPECT_EQ(DispatchIn(*c, "Die", Slot(2)).clips.size(), 1u);
    EXPECT_TRUE(c->IsDead);
    // Same state and same slot as the first call, so the silence comes from IsDead, which the
    // first cue set.
    EXPECT_TRUE(DispatchIn(*c, "Die", Slot(2)).clips.empty());
}

TEST_F(SwimmersTest, VoiceAndBodyCuesPlayOnTheirChannelWithTheirPitchAndVolume) {
    // Channel is an index into the creature's source array. The pitch is drawn at random between
    // pitchLo and pitchHi, while the volume is a fixed value.
    struct CueCase {
        const char* species;
        const char* cue;
        bool stranded; // else submerged
        const char* clips; // the alternatives, joined by '|'
        int channel;       // 0 voice, 1 body
        float pitchLo, pitchHi, volume;
    };
    // Species may share clips and differ in pitch alone: "Atk" plays the same two clips for Ammo
    // at 0.9 to 1.1 and for Came at 0.6 to 0.75. "Bite" moves between channels, on the voice for
    // Xena and on the body for Arche.
    const CueCase cases[] = {
        {"Xena", "Bite", false, "Bite", 0, 0.25f, 0.5f, 0.5f},
        {"Dunk", "Bite", false, "Bite", 0, 0.25f, 0.3f, 0.5f},
        {"Arche", "Bite", false, "Bite", 1, 0.25f, 0.5f, 0.1f},
        {"Arche", "Food", false, "Swallow", 0, 1.0f, 1.5f, 0.1f},
        {"Arche", "Die", false, "Arche3", 0, 1.0f, 1.5f, 0.5f},
        {"Mosa", "Bite", false, "Bite", 1, 0.25f, 0.4f, 0.5f},
        {"Mega", "Food", false, "Swallow", 0, 0.25f, 0.5f, 0.25f},
        {"Mosa", "Atk", false, "Mosa1|Mosa2", 0, 1.0f, 1.5f, 0.5f},
        {"Ichthy", "Bite", false, "Bite", 0, 0.25f, 0.5f, 0.5f},
        {"Oncho", "Food", false, "Swallow", 0, 0.25f, 0.5f, 0.1f},
        {"Plesio", "Bite", false, "Bite", 1, 0.25f, 0.5f, 0.5f},
        {"Plesio", "Food", false, "Swallow", 0, 0.5f, 0.75f, 0.25f},
        {"Plesio", "Growl", false, "Plesio1|Plesio2|Plesio3", 0, 0.5f, 0.75f, 0.5f},
        {"Anom", "Bite", false, "Bite", 0, 0.25f, 0.5f, 0.5f},
        {"Anom", "Flush", false, "Waterflush", 1, 1.25f, 1.5f, 0.25f},
        {"Ammo", "Atk", false, "Ammo1|Ammo2", 0, 0.9f, 1.1f, 0.1f},
        {"Came", "Atk", false, "Ammo1|Ammo2", 0, 0.6f, 0.75f, 0.1f},
        {"Came", "Swim", true, "Bigstep", 1, 0.5f, 0.75f, 0.5f},
        {"Ammo", "Die", false, "Ammo3", 0, 0.8f, 1.0f, 0.1f},
        {"Sarco", "Bite", false, "Bite", 1, 0.75f, 1.0f, 1.0f},
        {"Sarco", "Food", false, "Swallow", 0, 1.0f, 1.25f, 0.75f},
    };
    for (const CueCase& k : cases) {
        const std::string what = std::string(k.species) + " " + k.cue;
        WildSpecies* c = Place(k.species);
        c->IsInWater = !k.stranded;
        c->IsOnWater = false;
        c->IsOnGround = k.stranded;
        // Start values far outside any range in the table, so the first draw replaces both.
        float lo = 99.0f, hi = -99.0f;
        for (int draw = 0; draw < 60; ++draw) {
            // The "Die" cue marks the creature dead and would then stay silent, so each draw
            // begins with it living.
            c->IsDead = false;
            c->currframe = 4;
            // Playing a cue leaves its slot in lastframe. Setting it back to 3 makes slot 4 new
            // for each draw; otherwise the later draws could count as already played.
            c->lastframe = 3;
            // Emptied before each call, so the count of one below stands for this draw alone.
            AudioRecorder::Current().Clear();
            c->PlaySound(k.cue, 4);
            const auto& plays = AudioRecorder::Current().Plays();
            ASSERT_EQ(plays.size(), 1u) << what;
            // Bars around both sides make the search match whole names: a clip called "Ammo" would
            // not pass for "Ammo1|Ammo2".
            EXPECT_NE(("|" + std::string(k.clips) + "|").find("|" + plays[0].clip + "|"), std::string::npos)
                << what << " played " << plays[0].clip;
            EXPECT_EQ(plays[0].source.Get(), c->source[static_cast<std::size_t>(k.channel)].Get()) << what;
            EXPECT_FLOAT_EQ(plays[0].volume, k.volume) << what;
            // The EXPECT checks do not stop the test, so this ends it at the first bad draw
            // instead of reporting the same fault up to 60 times. HasFailure covers the whole
            // test, so a range check missed by an earlier row ends it here as well.
            if (HasFailure()) return;
            lo = std::min(lo, plays[0].pitch);
            hi = std::max(hi, plays[0].pitch);
        }
        // Drawn over the whole range, and only within it.
        EXPECT_GE(lo, k.pitchLo) << what;
        EXPECT_LE(hi, k.pitchHi) << what;
        // The spread must exceed half the range, which a fixed pitch cannot do: for Dunk's bite,
        // 0.25 to 0.3, more than 0.025, for Xena's, 0.25 to 0.5, more than 0.125. With 60 even
        // draws a smaller spread is practically impossible.
        EXPECT_GT(hi - lo, 0.5f * (k.pitchHi - k.pitchLo)) << what;
        c->Object().SetActive(false);
    }
}

} // namespace
