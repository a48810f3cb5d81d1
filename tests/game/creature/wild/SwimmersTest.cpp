// The swimmers: the swimmer medium step by class, medium, life, "Move" and
// inversion; the dispatch tables of each class, the windowed rows included;
// the "Swim" cue by where the swimmer is.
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

const Vector3 kNone = Vector3::Zero();

class SwimmersTest : public WildSceneTest {
protected:
    // The species ready for its medium step: able to swim, facing +z, its
    // head turned so the thrust axis, the head's axes and the body's differ.
    WildSpecies* Ready(const std::string& code) {
        WildSpecies* c = Place(code);
        c->CanSwim = true;
        c->Head->SetLocalRotation(Quaternion::Euler(0, 40, 0));
        c->normAng = c->Object().Rotation();
        c->posY = c->Object().Position().y;
        return c;
    }
    // The flags the step clears, the axis read, then the medium step.
    static Rigidbody::Motion Medium(WildSpecies& c) {
        Rigidbody::Motion m;
        c.body->TakePending(m);
        const wild::WildBehavior& kind = *c.Def().behavior;
        c.IsOnLevitation = c.OnJump = false;
        kind.AfterFlags(c);
        kind.Medium(c);
        c.body->TakePending(m);
        return m;
    }
};

enum class Where { Under, Surface, Ground, Air };
enum class Push { None, PlusA, MinusA, PlusRight, MinusRight };

TEST_F(SwimmersTest, MediumStepByClassMediumLifeMoveAndInversion) {
    struct MediumCase {
        const char* species;
        const char* axisBone; // "Head" or a bone field
        bool axisRight;       // its right axis, else its up axis
        Where where;
        bool alive;
        int move;
        bool invert;
        Push push;
        float force;
        float pitchSign; // 0: the pitch is left as it was
        bool onGround;   // "OnGround" afterwards (it starts the other way round in water and air)
        bool gravity;
        bool levitation;
        float drag;
    };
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
    };
    for (const MediumCase& k : cases) {
        const std::string what = std::string(k.species) + " where " + std::to_string(static_cast<int>(k.where)) +
                                 (k.alive ? " alive" : " dead") + " move " + std::to_string(k.move) +
                                 (k.invert ? " inverted" : "");
        WildSpecies* c = Ready(k.species);
        c->IsInWater = k.where == Where::Under || k.where == Where::Surface;
        c->IsOnWater = k.where == Where::Surface;
        c->IsOnGround = k.where == Where::Ground;
        c->Health = k.alive ? 100.0f : 0.0f;
        c->OnInvert = k.invert;
        c->anm->SetInteger("Move", k.move);
        c->anm->SetFloat("Pitch", 0.5f);
        c->anm->SetBool("OnGround", k.where != Where::Ground);
        c->Ang_T = 0.5f;
        c->pitch = 0.0f;
        const Creature::Bone& bone = std::string(k.axisBone) == "Head" ? c->Head : c->BoneNamed(k.axisBone);
        const Vector3 a = k.axisRight ? bone->Right() : bone->Up();
        const Vector3 right = c->Head->Right().Normalized();
        ASSERT_GT(Vector3::Angle(a, right), 45.0f) << what;
        const Rigidbody::Motion m = Medium(*c);

        Vector3 dir = Vector3::Zero();
        if (k.push == Push::PlusA) dir = a;
        if (k.push == Push::MinusA) dir = -a;
        if (k.push == Push::PlusRight) dir = right;
        if (k.push == Push::MinusRight) dir = -right;
        // A push of f with drag d is an acceleration of f d / 4; gravity falls by 50 size d.
        Vector3 want = dir * (k.force * k.drag / 4.0f);
        if (k.gravity) want += Vector3(0, -50.0f * c->size * k.drag, 0);
        ExpectNear(m.acceleration, want, what);
        EXPECT_FLOAT_EQ(c->body->Drag(), k.drag) << what;
        EXPECT_FLOAT_EQ(c->pitch, k.pitchSign * 22.5f) << what;
        EXPECT_EQ(c->anm->GetBool("OnGround"), k.onGround) << what;
        EXPECT_EQ(c->IsOnLevitation, k.levitation) << what;
        EXPECT_EQ(c->OnJump, k.where == Where::Air) << what;
        c->Object().SetActive(false);
    }
}

TEST_F(SwimmersTest, ArcheHidingInWaterNeitherThrustsNorPitches) {
    WildSpecies* c = Ready("Arche");
    c->IsInWater = true;
    c->IsOnGround = false;
    c->anm->SetInteger("Move", 1);
    c->anm->SetFloat("Pitch", 0.5f);
    c->anm->SetBool("OnGround", true);
    c->pitch = 3.0f;
    for (const char* state : {"ToHide", "ToHide-"}) {
        c->anm->Play(std::string("Arche|") + state, 0, 0.2f);
        c->OnAnm = c->anm->GetCurrentAnimatorStateInfo(0);
        const Rigidbody::Motion m = Medium(*c);
        ExpectNear(m.acceleration, Vector3::Zero(), state);
        EXPECT_FLOAT_EQ(c->pitch, 3.0f) << state;
        EXPECT_TRUE(c->anm->GetBool("OnGround")) << state;
        EXPECT_FALSE(c->IsOnLevitation) << state;
    }
}

TEST_F(SwimmersTest, FishDispatch) {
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

TEST_F(SwimmersTest, SwimCueByWhereTheSwimmerIsAndDeathMarksDead) {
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
        EXPECT_EQ(c->lastframe, 6.0f) << what;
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
    EXPECT_TRUE(DispatchIn(*c, "Die", Slot(2)).clips.empty());
}

} // namespace
