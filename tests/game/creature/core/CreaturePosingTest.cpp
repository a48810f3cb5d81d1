// Bone posing at the end of a physics step: the speed factor, the leg angles,
// the hit crouch, the reset, the avoidance heading, the look target and the
// spine, head and body angles.
#include "engine/core/Error.h"
#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/creature/core/Creature.h"
#include "tests/game/creature/core/PoserFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

using namespace engine;
using IkType = Creature::IkType;

namespace {

class CreaturePosingTest : public primeval::testing::PoserTest {
protected:
    void SetUp() override {
        PoserTest::SetUp();
        c = creature;
        c->loop = 7; // not a needs tick, unless a test says so
        Face(0.0f, 0.0f);
    }
    // The body's yaw and the heading "Turn".
    void Face(float yaw, float turn) {
        c->Object().SetRotation(Quaternion::Euler(0, yaw, 0));
        c->anm->SetFloat("Turn", turn);
    }
    // A walker's posing (the head logic) or a swimmer's (the spine logic).
    void Pose(IkType type = IkType::None, bool canMoveHead = true, float t = 0.5f) {
        c->RotateBone(type, 60.0f, 30.0f, canMoveHead, t);
    }

    Creature* c = nullptr;
};

TEST_F(CreaturePosingTest, AHaltedCreatureIsNotPosedAtAll) {
    c->AnimSpeed = 0.0f;
    c->lastHit = 3.0f;
    c->speed = 7.0f;
    c->spineX = c->headX = c->crouch = 2.0f;
    c->avoidDelta = 1.0f;
    Face(0, 90);
    Pose(IkType::Quad);
    EXPECT_EQ(c->lastHit, 3.0f);
    EXPECT_EQ(c->speed, 7.0f);
    EXPECT_EQ(c->spineX, 2.0f);
    EXPECT_EQ(c->headX, 2.0f);
    EXPECT_EQ(c->crouch, 2.0f);
    EXPECT_EQ(c->avoidAdd, 0.0f);
}

TEST_F(CreaturePosingTest, TheSpeedFactorFallsWithTheTurnStillToMake) {
    struct Case {
        float yaw, turn;
        bool attack, jump;
        float speed; // size 2, playback speed 1.5
    };
    const Case cases[] = {
        {0, 0, false, false, 3.0f},
        {0, 90, false, false, 1.0f},
        {0, 135, false, false, 0.0f},
        {0, 180, false, false, -1.0f}, // a half turn: minus a third
        {350, 10, false, false, 3.0f * (1.0f - 20.0f / 135.0f)},
        {10, -10, false, false, 3.0f * (1.0f - 20.0f / 135.0f)},
        {0, 90, true, false, 7.0f}, // attacking and jumping keep the factor
        {0, 90, false, true, 7.0f},
    };
    c->size = 2.0f;
    c->anm->SetSpeed(1.5f);
    for (const Case& k : cases) {
        c->speed = 7.0f;
        c->OnAttack = k.attack;
        c->OnJump = k.jump;
        Face(k.yaw, k.turn);
        Pose();
        EXPECT_NEAR(c->speed, k.speed, 1e-4f) << k.yaw << " to " << k.turn;
    }
}

// Every limb starts bent -10, tilted 6 and 4 with a correction of 4; the foot
// placement measured the reach errors 80, 30, -20, 200 and the tilts b 10..16, c -6.
TEST_F(CreaturePosingTest, LegAnglesEaseTowardTheMeasuredPoseWhilePlantedAndRelaxOtherwise) {
    enum Result { Frozen, Planted, Relaxed };
    struct Case {
        const char* what;
        IkType type;
        bool useIK, constrained, dead, inWater, levitating;
        Result result;
        float rate, front, back; // the easing rate and the bend limits of the front and back limbs
    };
    const Case cases[] = {
        {"four-legged", IkType::Quad, true, false, false, false, false, Planted, 0.1f, -50, -50},
        {"four-legged, asleep", IkType::Quad, true, true, false, false, false, Relaxed, 0.1f, 0, 0},
        {"sprawling", IkType::Convex, true, false, false, false, false, Planted, 0.1f, -55, -55},
        {"sprawling, swimming", IkType::Convex, true, false, false, true, false, Relaxed, 0.1f, 0, 0},
        {"flyer", IkType::Flying, true, false, false, false, false, Planted, 0.25f, -100, -60},
        {"flyer, levitating", IkType::Flying, true, false, false, false, true, Relaxed, 0.25f, 0, 0},
        {"small biped", IkType::SmBiped, true, false, false, false, false, Planted, 0.25f, 0, -60},
        {"small biped, asleep", IkType::SmBiped, true, true, false, false, false, Relaxed, 0.25f, 0, 0},
        {"large biped, asleep", IkType::LgBiped, true, true, false, false, false, Planted, 0.25f, 0, -55},
        {"large biped, dead", IkType::LgBiped, true, false, true, false, false, Relaxed, 0.25f, 0, 0},
        {"four-legged without foot placement", IkType::Quad, false, false, false, false, false, Frozen, 0, 0,
         0},
        {"swimmer", IkType::None, true, false, false, false, false, Frozen, 0, 0, 0},
    };
    for (const Case& k : cases) {
        float* bend[] = {&c->FR1, &c->FL1, &c->BR1, &c->BL1};
        float* side[] = {&c->FR2, &c->FL2, &c->BR2, &c->BL2};
        float* fwd[] = {&c->FR3, &c->FL3, &c->BR3, &c->BL3};
        float* add[] = {&c->FR_Add, &c->FL_Add, &c->BR_Add, &c->BL_Add};
        for (int i = 0; i < 4; ++i) {
            *bend[i] = -10;
            *side[i] = 6;
            *fwd[i] = 4;
            *add[i] = 4;
        }
        c->alt1 = 80, c->alt2 = 30, c->alt3 = -20, c->alt4 = 200;
        c->b1 = 10, c->b2 = 12, c->b3 = 14, c->b4 = 16;
        c->c1 = c->c2 = c->c3 = c->c4 = -6;
        manager->UseIK = k.useIK;
        c->IsConstrained = k.constrained;
        c->IsDead = k.dead;
        c->IsInWater = k.inWater;
        c->IsOnLevitation = k.levitating;
        c->IsOnGround = true;
        Pose(k.type);

        const float alt[] = {c->alt1, c->alt2, c->alt3, c->alt4};
        const float b[] = {c->b1, c->b2, c->b3, c->b4};
        for (int i = 0; i < 4; ++i) {
            const std::string at = std::string(k.what) + ", limb " + std::to_string(i);
            // A biped's legs are the back limbs and take the first two measures.
            const bool biped = k.type == IkType::SmBiped || k.type == IkType::LgBiped;
            const int m = biped ? i - 2 : i;
            if (k.result == Frozen || m < 0) {
                EXPECT_EQ(*bend[i], -10) << at;
                EXPECT_EQ(*side[i], 6) << at;
                EXPECT_EQ(*fwd[i], 4) << at;
                EXPECT_EQ(*add[i], 4) << at;
            } else if (k.result == Planted) {
                const float limit = i < 2 ? k.front : k.back;
                const float goal = Mathf::Clamp(-alt[m], limit, 0.0f);
                EXPECT_FLOAT_EQ(*bend[i], -10 + (goal + 10) * k.rate) << at;
                EXPECT_FLOAT_EQ(*side[i], 6 + (b[m] - 6) * k.rate) << at;
                EXPECT_FLOAT_EQ(*fwd[i], 4 + (-6 - 4) * k.rate) << at;
                EXPECT_EQ(*add[i], 4) << at;
            } else {
                EXPECT_FLOAT_EQ(*bend[i], -10 * (1 - k.rate)) << at;
                EXPECT_FLOAT_EQ(*side[i], 6 * (1 - k.rate)) << at;
                EXPECT_FLOAT_EQ(*fwd[i], 4 * (1 - k.rate)) << at;
                EXPECT_FLOAT_EQ(*add[i], 4 * (1 - k.rate)) << at;
            }
        }
    }
}

TEST_F(CreaturePosingTest, AHitCrouchesALivingWalkerWhileTheRecoilCountsDown) {
    struct Case {
        bool dead, canWalk, headLogic;
        float lastHit;
        float crouch, lastHitAfter;
    };
    // Crouch_Max 0.5 at size 2: a hit crouch of 0.5; the head logic then eases it by t/10.
    const Case cases[] = {
        {false, true, true, 2, 0.5f * 0.95f, 1},
        {false, true, false, 2, 0.5f, 1},
        {false, true, true, 1, 0.5f * 0.95f, 0},
        {true, true, true, 2, 0.1f * 0.95f, 1}, // the dead and the walkless only count down
        {false, false, true, 2, 0.1f * 0.95f, 1},
        {false, true, true, 0, 0.1f * 0.95f, 0}, // no recoil: nothing below 0
    };
    c->size = 2.0f;
    for (const Case& k : cases) {
        c->IsDead = k.dead;
        c->CanWalk = k.canWalk;
        c->lastHit = k.lastHit;
        c->crouch = 0.1f;
        Pose(IkType::None, k.headLogic);
        EXPECT_FLOAT_EQ(c->crouch, k.crouch) << k.dead << k.canWalk << k.headLogic << k.lastHit;
        EXPECT_EQ(c->lastHit, k.lastHitAfter);
    }
}

TEST_F(CreaturePosingTest, AResetEasesThePoseToRestAndEndsThePosing) {
    c->OnReset = true;
    c->pitch = 10, c->roll = -10, c->headX = 350, c->headY = 20, c->crouch = 1, c->spineX = 20,
    c->spineY = -20;
    c->avoidDelta = 1;
    c->avoidAdd = 50;
    Face(0, 90);
    Pose(IkType::None, true, 1.0f); // rate 0.1
    EXPECT_FLOAT_EQ(c->pitch, 9);
    EXPECT_FLOAT_EQ(c->roll, -9);
    EXPECT_FLOAT_EQ(c->headX, 351); // the short way round to 0, not wrapped
    EXPECT_FLOAT_EQ(c->headY, 18);
    EXPECT_FLOAT_EQ(c->crouch, 0.9f);
    EXPECT_FLOAT_EQ(c->spineX, 18);
    EXPECT_FLOAT_EQ(c->spineY, -18);
    EXPECT_EQ(c->avoidAdd, 50) << "nothing after the reset";
}

TEST_F(CreaturePosingTest, AResetComesAfterTheSpeedTheLegsAndTheHitCrouch) {
    c->OnReset = true;
    c->size = 2.0f;
    c->anm->SetSpeed(1.5f);
    c->lastHit = 2;
    c->crouch = 1;
    c->FR1 = -10;
    c->alt1 = 0;
    manager->UseIK = true;
    c->IsOnGround = true;
    Face(0, 90);
    Pose(IkType::Quad, true, 1.0f);
    EXPECT_FLOAT_EQ(c->speed, 1.0f);
    EXPECT_FLOAT_EQ(c->FR1, -9.0f);
    EXPECT_EQ(c->lastHit, 1);
    EXPECT_FLOAT_EQ(c->crouch, 0.5f * 0.9f) << "the hit crouch, then eased by the reset";
}

// A missing animator or Manager ends the posing where it is first read; what was
// written before stays.
TEST_F(CreaturePosingTest, AMissingAnimatorOrManagerEndsThePosingWhereItIsNeeded) {
    SceneObject* prey = SceneObject::Create("Prey");
    const Vector3 food(1, 2, 3), kept(9, 9, 9);
    struct Case {
        const char* what;
        bool noAnimator, noManager, attacking;
        IkType type;
        float speed, lastHit, avoidAdd;
        Vector3 look;
    };
    const float turning = 2.0f * 1.5f / 3.0f; // size 2, playback 1.5, a turn of 90
    const Case cases[] = {
        {"no animator, attacking: up to the look target", true, false, true, IkType::Quad, 7, 1, 10.5f, food},
        {"no animator: at the speed", true, false, false, IkType::None, 7, 2, 10, kept},
        {"no Manager: at the legs", false, true, false, IkType::Quad, turning, 2, 10, kept},
    };
    c->size = 2.0f;
    c->anm->SetSpeed(1.5f);
    manager->UseIK = true;
    Face(0, 90);
    const Ref<Animator> animator = c->anm;
    const Ref<Manager> scene = c->main;
    for (const Case& k : cases) {
        c->anm = k.noAnimator ? nullptr : animator;
        c->main = k.noManager ? nullptr : scene;
        c->OnAttack = k.attacking;
        c->speed = 7;
        c->lastHit = 2;
        c->avoidDelta = 1;
        c->avoidAdd = 10;
        c->objTGT = prey;
        c->Herbivorous = true;
        c->behavior = "Food";
        c->posTGT = food;
        c->lookTGT = kept;
        c->spineX = 3;
        EXPECT_THROW(Pose(k.type), MissingReferenceError) << k.what;
        EXPECT_NEAR(c->speed, k.speed, 1e-5f) << k.what;
        EXPECT_EQ(c->lastHit, k.lastHit) << k.what;
        EXPECT_FLOAT_EQ(c->avoidAdd, k.avoidAdd) << k.what;
        EXPECT_EQ(c->lookTGT, k.look) << k.what;
        EXPECT_EQ(c->spineX, 3) << k.what;
    }
}

TEST_F(CreaturePosingTest, AvoidanceSwingsTheHeadingOffsetOutAndBack) {
    struct Case {
        float delta, add;
        float deltaAfter, addAfter; // step 0.5
    };
    const Case cases[] = {
        {0, 10, 0, 9.5f},   // no contact: back toward 0
        {0, 0.2f, 0, 0},    // within a step: there
        {1, 10, 1, 10.5f},  // a contact on the right: out toward 135
        {-1, 10, -1, 9.5f}, // on the left: toward -135
        // Past 90 the avoidance gives up: this step toward -135, the short way round
        // through 180, later steps toward 0.
        {1, 95, 0, 95.5f},
        {0, 95.5f, 0, 95.0f},
        {-1, -95, 0, -95.5f},
        {1, 90, 1, 90.5f}, // at 90 it goes on
    };
    for (const Case& k : cases) {
        c->avoidDelta = k.delta;
        c->avoidAdd = k.add;
        Pose();
        EXPECT_EQ(c->avoidDelta, k.deltaAfter) << k.delta << ", " << k.add;
        EXPECT_FLOAT_EQ(c->avoidAdd, k.addAfter) << k.delta << ", " << k.add;
    }
}

TEST_F(CreaturePosingTest, TheLookTargetIsTheGoalsObjectOrAnHerbivoresFood) {
    SceneObject* prey = SceneObject::Create("Prey");
    prey->SetPosition(Vector3(5, 0, 5));
    const Vector3 food(1, 2, 3), kept(9, 9, 9), none;
    struct Case {
        const char* behavior;
        bool target, herbivore;
        int loop;
        Vector3 look;
    };
    const Case cases[] = {
        {"Hunt", true, false, 7, prey->Position()},
        {"ToHunt", true, false, 7, prey->Position()},
        {"Battle", true, true, 7, prey->Position()},
        {"ToContest", true, false, 7, prey->Position()},
        {"Hunt", false, false, 7, kept}, // no target object: kept between needs ticks
        {"Hunt", false, false, 0, none}, // and cleared on one
        {"Food", true, true, 7, food},
        {"Food", false, true, 7, kept},
        {"Food", true, false, 7, kept}, // a carnivore eating has no look target from its goal
        {"Food", true, false, 0, none},
        {"ToFood", true, true, 7, kept},
        {"Battles", true, false, 7, kept},
    };
    c->OnHeadMove = true; // the head itself does not matter here
    for (const Case& k : cases) {
        c->behavior = k.behavior;
        c->objTGT = k.target ? prey : nullptr;
        c->Herbivorous = k.herbivore;
        c->loop = k.loop;
        c->posTGT = food;
        c->lookTGT = kept;
        Pose();
        EXPECT_EQ(c->lookTGT, k.look) << k.behavior << ", target " << k.target << ", loop " << k.loop;
    }
}

// The head is at (0, 2, 0), the body at the origin facing +z; Yaw_Max 40 and
// Pitch_Max 20 spread the look over the 140 and 70 degrees the head cannot take.
TEST_F(CreaturePosingTest, TheHeadTurnsTowardAFarLookTarget) {
    SceneObject* other = SceneObject::Create("Other");
    other->SetTag(Creature::kTag);
    auto* otherBody = other->AddComponent<Rigidbody>();
    otherBody->SetCenterOfMass(Vector3(0, 2, 0));
    other->SetPosition(Vector3(10, 0, 0));
    SceneObject* rock = SceneObject::Create("Rock");
    rock->SetPosition(Vector3(10, 0, 0));
    struct Case {
        const char* what;
        Vector3 look;
        SceneObject* target;
        float yawMax, pitchMax;
        float headX, headY;
    };
    const float down = std::atan2(2.0f, 10.0f) * Mathf::Rad2Deg; // from the head to (10, 0, 0)
    const Case cases[] = {
        {"to the right, level", Vector3(10, 2, 0), nullptr, 40, 20, 40 * -90.0f / 140, 0},
        {"ahead, 45 up", Vector3(0, 12, 10), nullptr, 40, 20, 0, 20 * 45.0f / 70},
        {"a creature: its centre of mass", Vector3(10, 0, 0), other, 40, 20, 40 * -90.0f / 140, 0},
        {"another object: the point", Vector3(10, 0, 0), rock, 40, 20, 40 * -90.0f / 140, 20 * -down / 70},
        // No part of the turn left to the body: the head keeps its angle (7 and -3).
        {"a full yaw range", Vector3(10, 0, 0), rock, 180, 20, 7, 20 * -down / 70},
        {"a full pitch range", Vector3(10, 0, 0), rock, 40, 90, 40 * -90.0f / 140, -3},
    };
    c->HeadPos = Vector3(0, 2, 0);
    for (const Case& k : cases) {
        c->lookTGT = k.look;
        c->objTGT = k.target;
        c->behavior = "Hunt";
        c->Yaw_Max = k.yawMax;
        c->Pitch_Max = k.pitchMax;
        c->headX = 7;
        c->headY = -3;
        Pose(IkType::None, true, 1000.0f); // a step large enough to reach the goal
        EXPECT_NEAR(c->headX, k.headX, 1e-3f) << k.what;
        EXPECT_NEAR(c->headY, k.headY, 1e-3f) << k.what;
    }
}

TEST_F(CreaturePosingTest, IdleGlancesDrawNewTargetsOnlyOnceTheHeadHasReachedTheLastOnes) {
    struct Case {
        const char* what;
        bool player;
        int loop;
        float turn, headX, rndX; // rndY and headY are 0
        int draws;
        float headXAfter; // t/10 = 0.05 toward the glance (forced 12 when drawn)
    };
    const Case cases[] = {
        {"reached", false, 0, 0, 5, 5, 2, 5 + (12 - 5) * 0.05f},
        {"reached within a hundredth", false, 0, 0, 4.996f, 5, 2, 4.996f + (12 - 4.996f) * 0.05f},
        {"the player's, reached", true, 0, 0, 5, 5, 2, 5 + (12 - 5) * 0.05f},
        {"not yet reached", false, 0, 0, 4.99f, 5, 0, 4.99f + (5 - 4.99f) * 0.05f},
        {"between needs ticks", false, 7, 0, 5, 5, 0, 5},
        {"facing almost the heading", false, 0, 0.4f, 5, 5, 2, 5 + (12 - 5) * 0.05f},
        // Still turning: the head follows the spine (bent to 60 x -0.6 / 360 in this step).
        {"still turning", false, 0, 0.6f, 5, 5, 0, 5 + (-0.1f - 5) * 0.05f},
    };
    c->Yaw_Max = 37.9f;
    c->Pitch_Max = 21.5f;
    c->anm->SetInteger("Move", 1);
    c->UseAI = true;
    c->IsOnGround = true;
    Random::StartRecording();
    for (const Case& k : cases) {
        Random::ClearDraws();
        Random::ClearForced();
        Random::Force(12);
        Random::Force(-3);
        c->IsPlayer = k.player;
        c->loop = k.loop;
        c->headX = k.headX;
        c->rndX = static_cast<int>(k.rndX);
        c->headY = 0;
        c->rndY = 0;
        c->spineX = 0;
        Face(0, k.turn);
        Pose();
        ASSERT_EQ(Random::Draws().size(), static_cast<std::size_t>(k.draws)) << k.what;
        EXPECT_NEAR(c->headX, k.headXAfter, 1e-4f) << k.what;
        if (k.draws) {
            // Whole degrees, toward zero: 37 and 21 over 5 for the player, over 2 for others.
            const double x = k.player ? 7 : 18, y = k.player ? 4 : 10;
            EXPECT_EQ(Random::Draws()[0].lo, -x) << k.what;
            EXPECT_EQ(Random::Draws()[0].hi, x) << k.what;
            EXPECT_EQ(Random::Draws()[1].lo, -y) << k.what;
            EXPECT_EQ(Random::Draws()[1].hi, y) << k.what;
            EXPECT_EQ(c->rndX, 12);
            EXPECT_EQ(c->rndY, -3);
            EXPECT_FLOAT_EQ(c->headY, -3 * 0.05f) << k.what;
        }
    }
    Random::StopRecording();
}

TEST_F(CreaturePosingTest, ATargetWithinTheBodyIsNotLookedAt) {
    SceneObject* prey = SceneObject::Create("Prey");
    prey->SetPosition(Vector3(0.5f, 0, 0.5f)); // nearer than the half depth 1 of the body
    c->objTGT = prey;
    c->behavior = "Hunt";
    c->Yaw_Max = 40;
    c->Pitch_Max = 20;
    c->loop = 0;
    c->HeadPos = Vector3(0, 2, 0);
    c->headX = 3;
    c->rndX = 3;
    Random::Force(-4);
    Random::Force(2);
    Pose(IkType::None, true, 1000.0f);
    EXPECT_EQ(c->lookTGT, prey->Position());
    EXPECT_FLOAT_EQ(c->headX, -4) << "an idle glance instead";
    EXPECT_FLOAT_EQ(c->headY, 2);
}

TEST_F(CreaturePosingTest, WithHeadLogicTheSpineBendsTowardTheHeadingOnlyForAMovingAICreature) {
    struct Case {
        const char* what;
        int move;
        bool tail, player;
        float spineX; // from 3: toward -15 by t 0.5, or toward 0 by 0.05
    };
    const Case cases[] = {
        {"moving", 1, false, false, 2.5f},
        {"at rest", 0, false, false, 2.95f},
        {"swinging its tail", 1, true, false, 2.95f},
        {"the player's", 1, false, true, 2.95f},
    };
    c->OnHeadMove = true;
    Face(0, 90); // the heading to the right: a bend of 60 x -90 / 360
    for (const Case& k : cases) {
        c->anm->SetInteger("Move", k.move);
        c->OnTailAttack = k.tail;
        c->IsPlayer = k.player;
        c->spineX = 3;
        c->spineY = 2;
        Pose();
        EXPECT_FLOAT_EQ(c->spineX, k.spineX) << k.what;
        EXPECT_FLOAT_EQ(c->spineY, 1.9f) << k.what;
    }
}

TEST_F(CreaturePosingTest, WithHeadLogicAWalkersRollSettlesUnlessItRunsOnTheGround) {
    struct Case {
        bool fly, swim;
        int move;
        bool ground;
        bool settles;
    };
    const Case cases[] = {
        {false, false, 1, true, true}, {false, false, 2, true, false}, {false, false, 2, false, true},
        {true, false, 1, true, false}, {true, false, 2, false, true},  {false, true, 0, true, false},
        {false, true, 1, false, true},
    };
    c->OnHeadMove = true;
    for (const Case& k : cases) {
        c->CanFly = k.fly;
        c->CanSwim = k.swim;
        c->anm->SetInteger("Move", k.move);
        c->IsOnGround = k.ground;
        c->roll = 10;
        Pose();
        EXPECT_FLOAT_EQ(c->roll, k.settles ? 10 * (1 - 0.025f) : 10) << k.fly << k.swim << k.move << k.ground;
    }
}

// The spine logic of swimmers: maxX 60, maxY 30, Ang_T 0.025, t 0.5.
TEST_F(CreaturePosingTest, WithoutHeadLogicTheHeadFollowsTheSpineThatFollowsTurnAndPitch) {
    struct Case {
        const char* what;
        bool ground, inWater, fly;
        int move;
        bool player;
        float spineY, roll, pitch;
    };
    // Heading to the right: spineX goes toward 60 x -90 / 360 = -15 by 0.025;
    // "Pitch" 1 (90 degrees) against a body pitch of 8: spineY toward 30 x -82 / 180.
    const float sx = -15 * 0.025f, sy = 30 * -82.0f / 180 * 0.025f;
    const Case cases[] = {
        {"swimming", false, true, false, 1, false, sy, 4 + (-sx - 4) * 0.05f, 8},
        {"the player's, swimming", false, true, false, 1, true, sy, 4 + (-sx - 4) * 0.05f, 8},
        {"on the ground, dry", true, false, false, 1, false, 2 * 0.95f, 4 * 0.95f, 8 * 0.95f},
        {"on the ground, in water", true, true, false, 1, false, sy, 4 + (-sx - 4) * 0.05f, 8},
        {"flying", false, false, true, 2, false, sy, 4 + (-sx - 4) * 0.05f, 8},
        {"a flyer gliding", false, false, true, 1, false, 2, 4 + (-sx - 4) * 0.05f, 8},
    };
    Face(0, 90);
    c->anm->SetFloat("Pitch", 1);
    for (const Case& k : cases) {
        c->IsOnGround = k.ground;
        c->IsInWater = k.inWater;
        c->CanFly = k.fly;
        c->anm->SetInteger("Move", k.move);
        c->IsPlayer = k.player;
        c->spineX = 0;
        c->spineY = k.fly && k.move != 2 ? 2 : (k.ground && !k.inWater ? 2 : 0);
        c->roll = 4;
        c->pitch = 8;
        c->headX = c->headY = 0;
        Pose(IkType::None, false);
        const float spineY = k.spineY;
        EXPECT_NEAR(c->roll, k.roll, 1e-5f) << k.what;
        EXPECT_NEAR(c->pitch, k.pitch, 1e-5f) << k.what;
        EXPECT_NEAR(c->headX, sx * 0.5f, 1e-5f) << k.what;
        EXPECT_NEAR(c->headY, spineY * 0.5f, 1e-5f) << k.what;
        EXPECT_NEAR(c->spineX, k.player ? 0 : sx, 1e-5f) << k.what;
        EXPECT_NEAR(c->spineY, k.player ? 0 : spineY, 1e-5f) << k.what;
    }
}

} // namespace
