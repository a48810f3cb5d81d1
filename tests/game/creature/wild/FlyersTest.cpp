// The flyers: their dispatch, the flyer step's medium, the thrust and hover
// pushes by "Pitch" and "Move", the "Atk" draw, the fall's cry and the wind.
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/creature/core/Manager.h"
#include "game/creature/wild/WildBehavior.h"
#include "tests/game/creature/wild/WildFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine;

namespace {

using primeval::testing::Flags;
using primeval::testing::Plays;
using primeval::testing::Slot;
using primeval::testing::WildSceneTest;
using Case = WildSceneTest::DispatchCase;

// Each test places a creature of one species, sets the state it needs by hand and compares the
// outcome with literal numbers. The table tests go through CheckDispatch or DispatchIn, which put
// the animator into a named state at a given phase and report the push, the clips and the flags of
// that one step. The medium, wind and late-step tests call their hook directly instead, so they
// must first set the fields a full step would have left behind. Values stay on a creature between
// calls, and loops that place one creature per row deactivate it before placing the next.
class FlyersTest : public WildSceneTest {};

// Stands for no push in the tables, and for no velocity change in the medium test.
const Vector3 kNone = Vector3::Zero();


// A phase given as Slot(n) lands on cue slot n and pins the sound due there; a bare phase such as
// 0.3 mostly pins the push alone. Species share state names but not numbers: "Walk" pushes Quet by
// 20 and Ptera by 10. Rows without a clip matter too: at Slot(8) of "IdleB" Quet sounds "Bigstep"
// while the Ptera row lists nothing, which keeps the cues of the two apart.
TEST_F(FlyersTest, GroundStatesAndCues) {
    // "Takeoff" is probed on both sides of its half: no lift at 0.5, 50 upward at 0.6. The row at
    // 1 + Slot(8) is a whole loop further on and still expects both the lift and the cue, so a
    // phase above 1 must still find its slot.
    const Case cases[] = {
        Plays("Quet", "Walk", Slot(5), {0, 0, 20}, {"Medstep"}),
        Plays("Ptera", "Walk", Slot(12), {0, 0, 10}, {"Smallstep"}),
        Plays("Dimo", "Run", 0.3f, {0, 0, 40}),
        Plays("Quet", "RunToFlight", Slot(7), {0, 0, 100}, {"Sniff2"}),
        Plays("Quet", "Walk-", 0.3f, {0, 0, -10}),
        Plays("Quet", "Strafe+", 0.3f, {16, 0, 0}),
        Plays("Ptera", "Strafe-", 0.3f, {-8, 0, 0}),
        // The take-off lifts in its second half only.
        Plays("Quet", "Takeoff", 0.5f, kNone, {"Sniff2"}),
        {"Quet", "Takeoff", 0.6f, 0, {0, 50, 0}, kNone, false, false, false, false, true},
        {"Quet", "Takeoff", 1.0f + Slot(8), 0, {0, 50, 0}, kNone, false, false, false, false, true, -5, -5, {"Sniff2"}},
        Flags("Quet", "Die1", Slot(1), kNone, false, true, false, {"Quet2"}),
        {"Quet", "Die2", Slot(0), 0, kNone, kNone, false, true, false, false, false, -5, 0, {"Bigstep"}},
        Flags("Dimo", "Die1", Slot(11), kNone, false, true, false, {"Medstep"}),
        Plays("Quet", "GlideGrowl", Slot(2), kNone, {"Quet2"}),
        Plays("Dimo", "GlideGrowl", Slot(2), kNone, {"Dimo1|Dimo3"}),
        // The hover attack on the ground lifts by 50; the per-species bite slot.
        Flags("Quet", "FlyAtk", Slot(7), {0, 50, 0}, true, false, false, {"Bigstep"}),
        Flags("Ptera", "FlyAtk", Slot(8), {0, 50, 0}, true, false, false, {"Bite"}),
        Flags("Dimo", "FlyAtk", Slot(7), {0, 50, 0}, true, false, false),
        Plays("Quet", "Landing", Slot(3), kNone, {"Medstep"}),
        Plays("Quet", "IdleB", Slot(8), kNone, {"Bigstep"}),
        Plays("Ptera", "IdleB", Slot(8), kNone),
        Plays("Quet", "IdleD", Slot(10), kNone, {"Medstep"}),
        Flags("Quet", "IdleC", 0.3f, kNone, false, true, true),
        Flags("Ptera", "ToSleep", 0.3f, kNone, false, true, true),
        Flags("Quet", "EatA", Slot(1), kNone, false, true, true, {"Swallow"}),
        Flags("Quet", "EatB", Slot(0), kNone, false, true, true, {"Medstep"}),
        Flags("Ptera", "EatB", Slot(0), kNone, false, true, true, {"Bite"}),
        Flags("Dimo", "Sleep", Slot(1), kNone, false, true, true, {"Idlecarn"}),
        Flags("Quet", "EatC", 0.3f, kNone, false, true, false),
        Flags("Quet", "Die-", 0.5f, kNone, false, false, true),
    };
    for (const Case& k : cases) CheckDispatch(k);
}

// Checks that the thrust grows with the size of "Pitch", whichever its sign, while the body's nose
// angle is limited differently up and down. Each row gets a fresh creature, so no easing carries
// over from the row before.
TEST_F(FlyersTest, FlightThrustAlongTheBodyAndPitchTargetWithinLimits) {
    struct FlightCase {
        const char* species;
        float pitch;
        float thrust, pitchTarget;
        bool inverted = false; // a flyer never turns its thrust about
    };
    // Quet and Ptera fit 200 + 100 * |pitch|: 0 gives 200, -1 gives 300, 2 gives 400. Dimo fits
    // 100 + 50 * |pitch|: -0.5 gives 125 and 2 gives 200. The nose target is pitch * 90 kept
    // within -67.5 and 90, so -0.5 gives -45, -1 stops at -67.5 and 2 stops at 90.
    const FlightCase cases[] = {
        {"Quet", 0, 200, 0},  {"Quet", 1, 300, 90},      {"Quet", 2, 400, 90},
        {"Ptera", -1, 300, -67.5f}, {"Ptera", -2, 400, -67.5f}, {"Dimo", 2, 200, 90}, {"Dimo", -0.5f, 125, -45},
        {"Ptera", 1, 300, 90, true},
    };
    for (const FlightCase& k : cases) {
        WildSpecies* c = Place(k.species);
        // Root is turned before the axis is taken, and the expected axis is read from the posed
        // bone. AfterFlags has to follow this rotation, or the dispatch would thrust along the
        // axis of the earlier pose.
        c->BoneNamed("Root")->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        const Vector3 axis = -c->BoneNamed("Root")->Right();
        c->Def().behavior->AfterFlags(*c); // the step reads the axis off the pose
        c->anm->SetFloat("Pitch", k.pitch);
        // With an easing factor of 1 a single dispatch goes the whole way, so pitch and roll can
        // be compared with their targets directly. A spineX of 2 must then end as a roll of -20.
        c->Ang_T = 1.0f;
        c->spineX = 2.0f;
        c->OnInvert = k.inverted;
        const auto o = DispatchIn(*c, "Glide", 0.3f);
        const std::string what = std::string(k.species) + " pitch " + std::to_string(k.pitch);
        ExpectNear(o.acceleration, axis * k.thrust, what);
        EXPECT_NEAR(c->pitch, k.pitchTarget, 1e-3f) << what;
        EXPECT_NEAR(c->roll, -20.0f, 1e-3f) << what;
        EXPECT_TRUE(c->IsOnLevitation) << what;
        c->Object().SetActive(false);
    }
}

// The vertical part depends on "Pitch" with its sign turned round: -1 lifts by 100 and 1 sinks by
// 100. "Move" adds a horizontal push of a fixed 100, so 1, 2 and 3 give the same result, and the
// value 5 gives none.
TEST_F(FlyersTest, HoverLiftsByPitchAndPushesByMove) {
    struct HoverCase {
        int move;
        Vector3 push;
    };
    // Facing +z: "Move" -10 (turn left in place) pushes right, 10 left.
    const HoverCase cases[] = {{0, kNone},         {1, {0, 0, 100}},  {2, {0, 0, 100}}, {3, {0, 0, 100}},
                               {-1, {0, 0, -100}}, {-10, {100, 0, 0}}, {10, {-100, 0, 0}}, {5, kNone}};
    WildSpecies* c = Place("Ptera");
    c->IsOnGround = false;
    c->CanFly = true; // airborne, its pushes grip the air
    c->anm->SetFloat("Pitch", -1.0f);
    // Each dispatch halves what is left of the roll, and the loop makes eight of them on this one
    // creature: 10 / 2^8 = 10 / 256, about 0.039. Adding or removing a row above therefore changes
    // the roll expected after the loop.
    c->roll = c->pitch = 10.0f;
    c->Ang_T = 0.5f;
    for (const HoverCase& k : cases) {
        const auto o = DispatchIn(*c, "Statio", 0.3f, k.move);
        ExpectNear(o.acceleration, k.push + Vector3(0, 100, 0), "move " + std::to_string(k.move));
    }
    // Hovering levels the body.
    EXPECT_NEAR(c->roll, 10.0f / 256.0f, 1e-4f);
    c->anm->SetFloat("Pitch", 1.0f);
    // The growling hover follows the same rule for "Pitch". No "Move" is passed here, and the
    // expected push is purely vertical.
    ExpectNear(DispatchIn(*c, "StatioGrowl", 0.3f).acceleration, {0, -100, 0}, "sinking");
}

// Runs the medium hook by itself, with no dispatch, so whatever force is pending afterwards comes
// from the medium alone.
class FlyerMediumTest : public WildSceneTest {
protected:
    // Returns the forces queued by one call of the hook. The first TakePending empties the body of
    // anything queued earlier, and its result is thrown away by resetting m; without that, forces
    // from placing the creature or from an earlier call could be counted as this one's.
    Rigidbody::Motion Medium(WildSpecies& c) {
        Rigidbody::Motion m;
        c.body->TakePending(m);
        m = {};
        c.Def().behavior->Medium(c);
        c.body->TakePending(m);
        return m;
    }
};

TEST_F(FlyerMediumTest, WaterGroundAirAndDeath) {
    WildSpecies* c = Place("Quet");
    // In water: held at the water height, drag 4, and "Move" forced to 1.
    c->IsInWater = true;
    // Starts from a turning value so that the forced 1 can be told from a "Move" that was simply
    // left alone.
    c->anm->SetInteger("Move", -10);
    Medium(*c);
    EXPECT_EQ(c->anm->GetInteger("Move"), 1);
    EXPECT_FLOAT_EQ(c->body->Drag(), 4.0f);
    // On the ground the bank and nose settle by a tenth.
    c->IsInWater = false;
    // One step goes a tenth of the way to zero from either side: 20 becomes 18 and -10 becomes -9.
    // The 18 is then used again below, where the airborne step must leave the roll unchanged.
    c->roll = 20.0f;
    c->pitch = -10.0f;
    Medium(*c);
    EXPECT_FLOAT_EQ(c->roll, 18.0f);
    EXPECT_FLOAT_EQ(c->pitch, -9.0f);
    EXPECT_FLOAT_EQ(c->body->Drag(), 4.0f);
    // Alive in the air: drag 1 and no gravity.
    c->IsOnGround = false;
    Rigidbody::Motion m = Medium(*c);
    // Neither an acceleration nor a velocity change may be pending: gravity would show in the
    // first, and a hold at a height in the second.
    EXPECT_FLOAT_EQ(c->body->Drag(), 1.0f);
    ExpectNear(m.acceleration, kNone, "airborne");
    ExpectNear(m.velocityChange, kNone, "airborne");
    EXPECT_FLOAT_EQ(c->roll, 18.0f);
    // Dead in the air: it falls.
    c->Health = 0.0f;
    // Only Health has changed since the airborne check, so the downward pull comes from death
    // alone. The test pins its direction and not its size.
    m = Medium(*c);
    EXPECT_LT(m.acceleration.y, 0.0f);
}

// Quet and Ptera lose all their velocity in "Die2", while Dimo keeps moving. The starting velocity
// is non-zero on all three axes, so a stop that cleared only some of them would not pass.
TEST_F(FlyersTest, DyingInTheSecondStateStopsQuetAndPteraDead) {
    for (const char* code : {"Quet", "Ptera", "Dimo"}) {
        WildSpecies* c = Place(code);
        c->body->SetVelocity(Vector3(3, -2, 5));
        DispatchIn(*c, "Die2", 0.3f);
        const bool stops = std::string(code) != "Dimo";
        EXPECT_EQ(c->body->Velocity() == Vector3::Zero(), stops) << code;
        c->Object().SetActive(false);
    }
}

// The cry depends on the phase being below 0.1, so repeating the same 0.05 must sound exactly once
// in every dispatch. The check at 0.1 pins the upper end as excluded.
TEST_F(FlyersTest, FallCriesOnEveryStepOfItsFirstTenthAndStandsInWater) {
    WildSpecies* c = Place("Quet");
    c->IsInWater = true;
    // Set to false first, so that finding it true after the loop proves that falling in water set
    // it. The last part repeats this out of water, where it must stay false.
    c->anm->SetBool("OnGround", false);
    for (int step = 0; step < 3; ++step) {
        const auto o = DispatchIn(*c, "Fall", 0.05f);
        ASSERT_EQ(o.clips.size(), 1u) << step;
        EXPECT_EQ(o.clips[0], "Quet2");
        EXPECT_TRUE(o.reset);
        EXPECT_TRUE(c->IsOnLevitation);
    }
    EXPECT_TRUE(c->anm->GetBool("OnGround"));
    // The float nearest 0.1 is above it.
    EXPECT_TRUE(DispatchIn(*c, "Fall", 0.1f).clips.empty());
    c->IsInWater = false;
    c->anm->SetBool("OnGround", false);
    DispatchIn(*c, "Fall", 0.5f);
    EXPECT_FALSE(c->anm->GetBool("OnGround"));
}

// The cue takes two random numbers, a pitch and then one of four outcomes, of which two play
// nothing. The test works out the outcome in advance by replaying the same two draws, so it can
// check every single dispatch and not just the frequencies.
TEST_F(FlyersTest, AtkDrawsFourWaysAndTwoAreSilent) {
    struct DrawCase {
        const char* species;
        const char* state;
        int slot;
        float pitchLo, pitchHi;
        const char* clips[4]; // by draw; "" silent
    };
    const DrawCase cases[] = {
        {"Quet", "StatioGrowl", 3, 1.0f, 1.25f, {"Quet1", "Quet3", "", ""}},
        {"Ptera", "FlightGrowl", 3, 1.5f, 1.75f, {"Ptera1", "Ptera3", "", ""}},
        {"Dimo", "IdleB", 2, 1.0f, 1.75f, {"Dimo1", "Dimo2", "", ""}},
    };
    for (const DrawCase& k : cases) {
        WildSpecies* c = Place(k.species);
        std::set<int> seen;
        // Repeats until all four outcomes have turned up. With an even draw, missing one of them
        // in 200 tries is practically impossible; the limit only keeps a broken draw from looping
        // forever.
        for (int i = 0; i < 200 && seen.size() < 4; ++i) {
            // What the draw after the pitch will be.
            const Random::State before = Random::GetState();
            // The pitch value is discarded, but it has to be drawn to move the generator on. The
            // integer range excludes its upper end, so the draw is 0 to 3 and indexes clips
            // directly.
            Random::Range(k.pitchLo, k.pitchHi);
            const int draw = Random::Range(0, 4);
            // Rewinds the generator so that the dispatch receives the very numbers just looked at.
            // Any extra draw inside the cue before these two would make the forecast wrong.
            Random::SetState(before);
            const auto o = DispatchIn(*c, k.state, Slot(k.slot));
            const std::string want = k.clips[draw];
            EXPECT_EQ(o.clips.size(), want.empty() ? 0u : 1u) << k.species << " draw " << draw;
            // A failed count above does not end the test, so both sides are checked before the
            // first clip is read.
            if (!want.empty() && !o.clips.empty()) {
                EXPECT_EQ(o.clips[0], want) << k.species;
            }
            // Silent or not, the slot is used.
            EXPECT_EQ(c->lastframe, static_cast<float>(k.slot)) << k.species;
            seen.insert(draw);
        }
        EXPECT_EQ(seen.size(), 4u) << k.species;
        c->Object().SetActive(false);
    }
}

// AfterDispatch is called without a dispatch, so IsOnLevitation, which flight states would set, is
// assigned by hand before each part.
TEST_F(FlyersTest, WindFollowsTheSpeedWhileAirborne) {
    WildSpecies* c = Place("Quet");
    c->size = 2.0f;
    AudioSource& wind = *c->source[2];
    const wild::WildBehavior& kind = *c->Def().behavior;
    struct WindCase {
        float speed, volume, pitch;
    };
    // At size 2 a speed of 80 gives 1 for both values. Doubling it to 160 doubles the pitch to 2,
    // while the volume stays at its limit of 1.
    const WindCase cases[] = {{0, 0, 0}, {80, 1, 1}, {160, 1, 2}};
    for (const WindCase& k : cases) {
        c->IsOnLevitation = true;
        c->body->SetVelocity(Vector3(0, 0, k.speed));
        kind.AfterDispatch(*c);
        EXPECT_TRUE(wind.IsPlaying()) << k.speed;
        EXPECT_NEAR(wind.Volume(), k.volume, 1e-5f) << k.speed;
        EXPECT_NEAR(wind.Pitch(), k.pitch, 1e-5f) << k.speed;
    }
    // A size of 0 gives silence, not a division by zero.
    c->size = 0.0f;
    // The speed is still 160 from the last row, so the zero results here come from the size and
    // not from a creature at rest.
    kind.AfterDispatch(*c);
    EXPECT_EQ(wind.Volume(), 0.0f);
    EXPECT_EQ(wind.Pitch(), 0.0f);
    // Landed: the wind pauses.
    c->IsOnLevitation = false;
    kind.AfterDispatch(*c);
    EXPECT_FALSE(wind.IsPlaying());
    // Airborne again: the paused source sounds the wind, and the next step
    // starts no further one.
    c->IsOnLevitation = true;
    kind.AfterDispatch(*c);
    EXPECT_TRUE(wind.IsPlaying());
    // Counting the sounds is needed because IsPlaying would also be true with a second wind laid
    // over the first.
    const int sounding = wind.OneShotCount();
    kind.AfterDispatch(*c);
    EXPECT_EQ(wind.OneShotCount(), sounding);
    // Dimo has no wind loop.
    EXPECT_FALSE(Place("Dimo")->Def().windLoop);
}

// The late step: Root banks and pitches, the wings, their first children, the
// hands, the neck and head and Dimo's tail bend in their own frames, the jaw
// recoils; "OnGround" follows the ground sensing.
TEST_F(FlyersTest, LateBendsByRollAndPitch) {
    // UseIK is switched off so that the bone rotations compared below hold the bends alone.
    Camera::Main()->Object().GetComponent<Manager>()->UseIK = false;
    const float r = 20, p = 30, hx = 10, hy = 6, sx = 5, hit = 7, yaw = 30;
    struct Case {
        const char* species;
        const char* bone; // "<field>/" the bone's first child, "@Head" the head
        Quaternion bend;
    };
    // With r = 20 and p = 30, Quet's right wing bends by (10, 0, -30) and its first child by 30 +
    // 10 = 40 about z. The neck's first angle is -(6 * 10 / 30) = -2. Left bones mirror the z sign
    // of the right ones. The -15 and 10 are written as plain numbers, so changing r or p means
    // checking those two rows again.
    const Case cases[] = {
        {"Quet", "Root", Quaternion::Euler(r, p, 0)},
        {"Quet", "Right_Wing0", Quaternion::Euler(r * 0.5f, 0, -p)},
        {"Quet", "Left_Wing0", Quaternion::Euler(r * 0.5f, 0, p)},
        {"Quet", "Right_Wing0/", Quaternion::Euler(0, -15, p + r * 0.5f)},
        {"Quet", "Left_Wing0/", Quaternion::Euler(0, 10, -p - r * 0.5f)},
        {"Ptera", "Right_Wing0", Quaternion::Euler(r * 0.5f, 0, -p)},
        {"Ptera", "Left_Wing0", Quaternion::Euler(r * 0.5f, -r, p)},
        {"Ptera", "Right_Wing0/", Quaternion::Euler(0, 0, p + r * 0.5f)},
        {"Dimo", "Left_Wing0/", Quaternion::Euler(0, 0, -p - r / 3)},
        {"Quet", "Right_Hand", Quaternion::Euler(0, 0, -p - r)},
        {"Ptera", "Left_Hand", Quaternion::Euler(0, 0, p + r)},
        {"Dimo", "Right_Hand", Quaternion::Euler(0, 0, -p - r * 0.5f)},
        {"Quet", "Neck6", Quaternion::Euler(-(hy * hx / yaw), -hy, hx)},
        {"Dimo", "@Head", Quaternion::Euler(-(hy * hx / yaw), -hy, hx)},
        {"Dimo", "Tail5", Quaternion::Euler(0, 0, -sx)},
        {"Ptera", "@Jaw", Quaternion::Euler(0, hit, 0)},
    };
    // A rest pose other than identity is what shows the order of multiplication: rest * bend turns
    // in the bone's own frame, while from identity bend * rest would look the same.
    const Quaternion rest = Quaternion::Euler(0, 30, 45);
    for (const Case& k : cases) {
        WildSpecies* c = Place(k.species);
        c->IsActive = true;
        c->roll = r;
        c->pitch = p;
        c->headX = hx;
        c->headY = hy;
        c->spineX = sx;
        c->lastHit = hit;
        c->Yaw_Max = yaw;
        std::string name = k.bone;
        SceneObject* bone = nullptr;
        // "@Jaw" means the first child of Head. The remaining names go to BoneNamed, with a
        // trailing slash cut off first.
        if (name == "@Jaw") {
            bone = c->Head->GetChild(0);
        } else if (name == "@Head") {
            bone = &*c->Head;
        } else if (name.back() == '/') {
            // The fixture's wing has no children: give it one.
            bone = SceneObject::Create("Wing1");
            bone->SetParent(&*c->BoneNamed(name.substr(0, name.size() - 1)), false);
        } else {
            bone = &*c->BoneNamed(name);
        }
        bone->SetLocalRotation(rest);
        c->anm->SetBool("OnGround", true);
        c->LateUpdate();
        const std::string what = std::string(k.species) + " " + k.bone;
        EXPECT_LT(Quaternion::Angle(bone->LocalRotation(), rest * k.bend), 0.05f) << what;
        EXPECT_EQ(c->anm->GetBool("OnGround"), c->IsOnGround) << what;
        c->Object().SetActive(false);
    }
    // Wings without children: the rest of the bends still run.
    WildSpecies* c = Place("Quet");
    c->IsActive = true;
    // Only the roll is set, so the right hand's bend of -p - r comes down to -20 about z.
    c->roll = r;
    c->BoneNamed("Right_Hand")->SetLocalRotation(Quaternion::Identity());
    c->LateUpdate();
    EXPECT_LT(Quaternion::Angle(c->BoneNamed("Right_Hand")->LocalRotation(), Quaternion::Euler(0, 0, -r)), 0.05f);
}

// "Sniff" tells only being in the water from everything else; "Step" goes by
// in water, on water, on the ground, and plays nothing in the air.
TEST_F(FlyersTest, SniffAndStepByPlace) {
    struct Case {
        const char* state;
        int slot;
        bool inWater, onWater, onGround;
        const char* clip; // "" nothing
    };
    // The "Walk" rows set onGround together with a water flag, which pins the order of choice:
    // being in water wins, then being on water, then the ground. "Landing" in the air is silent,
    // yet its slot must still count as used.
    const Case cases[] = {
        {"Flight", 5, true, false, false, "Waterflush"}, {"Flight", 5, false, true, false, "Sniff2"},
        {"Flight", 6, false, false, false, "Sniff2"},    {"Landing", 2, false, false, false, ""},
        {"Walk", 5, true, false, true, "Waterflush"},    {"Walk", 5, false, true, true, "Medsplash"},
        {"Walk", 12, false, false, true, "Medstep"},
    };
    for (const Case& k : cases) {
        WildSpecies* c = Place("Quet");
        c->IsInWater = k.inWater;
        c->IsOnWater = k.onWater;
        c->IsOnGround = k.onGround;
        const auto o = DispatchIn(*c, k.state, Slot(k.slot));
        const std::string what = std::string(k.state) + " " + std::to_string(k.slot);
        ASSERT_EQ(o.clips.size(), std::string(k.clip).empty() ? 0u : 1u) << what;
        if (!o.clips.empty()) {
            EXPECT_EQ(o.clips[0], k.clip) << what;
        }
        EXPECT_EQ(c->lastframe, static_cast<float>(k.slot)) << what;
        c->Object().SetActive(false);
    }
}

} // namespace
