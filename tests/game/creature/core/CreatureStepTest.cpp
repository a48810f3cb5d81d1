// The fixed order of work that species classes run. The operations it calls
// that are still to be built record their calls (CallLog), which is how these
// tests see the order; the status update shows itself by the state it
// refreshes (OnAnm, which the dispatch records) and by the needs counter it
// advances.
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "tests/support/CallLog.h"
#include "game/creature/core/Creature.h"
#include "tests/game/creature/core/WalkerFixture.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// A species as small as the order allows: its step is its plan, its dispatch
// and its bends only record that they ran.
class StepWalker : public Creature {
    ENGINE_TYPE(StepWalker, Creature)
public:
    StepPlan plan;
    LegPlan legs;
    void FixedUpdate() override {
        RunPhysicsStep(plan, [this] { CallLog::Record("StepWalker.Dispatch", OnAnm.Name()); });
    }
    void LateUpdate() override {
        RunAfterAnimation(legs, [] { CallLog::Record("StepWalker.Bends"); });
    }
    static void Reflect(TypeBuilder<StepWalker>&) {}
};
ENGINE_REGISTER(StepWalker)

class CreatureStepTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "game";
    }
    void SetUp() override {
        WorldTest::SetUp();
        World().Scenes().LoadNow("Field");
        walker = primeval::testing::SwapCreature<StepWalker>(
            Instantiate(*Resources::Load<Template>("Dinos/Walker")), [](StepWalker&) {});
        walker->plan.idles = {1, 2, 3, 4, 5, 6, 7, 9};
        walker->plan.gravityMultiplier = 0.5f;
        walker->plan.pose = {Creature::IkType::SmBiped, 60.0f, 0.0f, true, 0.5f};
        walker->IsActive = true; // as the status update would find it
        CallLog::Clear();
    }
    std::vector<std::string> Calls() const {
        std::vector<std::string> out;
        for (const CallLog::Call& c : CallLog::Calls())
            out.push_back(c.arguments.empty() ? c.operation : c.operation + "(" + c.arguments + ")");
        return out;
    }

    // What the body was given in the step, by mode.
    Rigidbody::Motion Pending() const {
        Rigidbody::Motion m;
        walker->body->TakePending(m);
        return m;
    }

    StepWalker* walker = nullptr;
};

TEST_F(CreatureStepTest, APhysicsStepRunsStatusDecisionMediumDispatchAndPosingInOrder) {
    walker->UseAI = true;
    walker->body->SetDrag(1);
    walker->lastHit = 3.0f;
    walker->loop = 7;
    walker->FixedUpdate();
    EXPECT_EQ(walker->loop, 8); // the status update ran, with the needs counter
    EXPECT_EQ(Calls(), (std::vector<std::string>{"StepWalker.Dispatch(Walker|Idle)"}));
    EXPECT_FLOAT_EQ(walker->behaviorCount, 4000.0f) << "the AI chose a goal";
    // The medium step: airborne, the creature's own gravity with the plan's multiplier.
    EXPECT_FLOAT_EQ(Pending().acceleration.y, walker->size * -50.0f * 0.5f);
    EXPECT_EQ(walker->lastHit, 2.0f) << "the posing ran once";
}

TEST_F(CreatureStepTest, AnInactiveOrHaltedCreatureOnlyUpdatesItsStatusAndSleeps) {
    // Inactive: the paused game; halted: AnimSpeed 0 on a visible, active creature,
    // whose status update still runs its needs.
    struct Case {
        bool paused;
        float animSpeed;
        int loopAfter;
    };
    World().StepSeconds(0.1); // the body joins the simulation and the walker is seen
    for (const Case c : {Case{true, 1.0f, 7}, Case{false, 0.0f, 8}}) {
        CallLog::Clear();
        walker->main->IsPause = c.paused;
        walker->AnimSpeed = c.animSpeed;
        walker->loop = 7;
        walker->OnAttack = true;
        walker->body->WakeUp();
        walker->body->SetVelocity(Vector3(3, 0, 0));
        walker->FixedUpdate();
        EXPECT_EQ(walker->IsActive, !c.paused);
        EXPECT_EQ(walker->loop, c.loopAfter) << c.paused;
        EXPECT_TRUE(Calls().empty()) << c.paused;
        EXPECT_TRUE(walker->body->IsSleeping()) << c.paused;
        EXPECT_EQ(walker->body->Velocity(), Vector3::Zero()) << c.paused;
        EXPECT_TRUE(walker->OnAttack) << c.paused; // the flags wait for a running step
    }
}

TEST_F(CreatureStepTest, TheDecisionIsTheAIThePlayersInputOrTheDeathParameters) {
    // The walker is not the player's creature, so the player's input only clears
    // its parameters ("Idle" 0), where the death parameters set "Idle" -1.
    struct Case {
        bool useAI;
        float health;
        bool attackOffAtDeath;
        bool aiCalled;
        int move, idle; // kAny: the AI's own choice
        bool attackAfter;
    };
    constexpr int kAny = -99;
    const Case cases[] = {
        {true, 100, true, true, kAny, kAny, true}, {false, 100, true, false, 0, 0, false},
        {false, 0.5f, true, false, 0, 0, false},   {true, 0, true, false, 0, -1, false},
        {false, 0, false, false, 0, -1, true}, // a species without attacks leaves "Attack" alone
    };
    for (const Case& c : cases) {
        CallLog::Clear();
        walker->UseAI = c.useAI;
        walker->Health = c.health;
        walker->plan.attackOffAtDeath = c.attackOffAtDeath;
        walker->anm->SetInteger("Move", 2);
        walker->anm->SetInteger("Idle", 3);
        walker->anm->SetBool("Attack", true);
        walker->behaviorCount = 0;
        walker->posTGT = Vector3::Zero();
        walker->FixedUpdate();
        // The AI's decision shows in the goal it chose (at Health 0 the countdown
        // counts the corpse's steps instead).
        if (c.aiCalled) {
            EXPECT_FLOAT_EQ(walker->behaviorCount, 4000.0f) << c.useAI << ", " << c.health;
        } else {
            EXPECT_NE(walker->behaviorCount, 4000.0f) << c.useAI << ", " << c.health;
        }
        if (c.move != kAny) {
            EXPECT_EQ(walker->anm->GetInteger("Move"), c.move) << c.useAI << ", " << c.health;
            EXPECT_EQ(walker->anm->GetInteger("Idle"), c.idle) << c.useAI << ", " << c.health;
        }
        EXPECT_EQ(walker->anm->GetBool("Attack"), c.attackAfter) << c.useAI << ", " << c.health;
    }
}

TEST_F(CreatureStepTest, TheLandMediumStepHoldsOnGroundAndWaterAndElseFalls) {
    struct Case {
        bool ground, inWater, onWater;
        bool holds; // else falls
        float drag;
    };
    const Case cases[] = {
        {true, false, false, true, 4}, {true, true, false, true, 4},        {false, true, false, true, 1},
        {false, false, true, true, 1}, {false, false, false, false, 0.25f},
    };
    walker->UseAI = true;
    for (const Case& c : cases) {
        walker->IsOnGround = c.ground;
        walker->IsInWater = c.inWater;
        walker->IsOnWater = c.onWater;
        walker->posY = walker->Object().Position().y - 0.5f;
        walker->body->SetDrag(0.25f);
        walker->body->SetAngularDrag(0.25f);
        walker->FixedUpdate();
        const Rigidbody::Motion m = Pending();
        if (c.holds) {
            EXPECT_FLOAT_EQ(m.velocityChange.y, -0.5f) << c.ground << c.inWater << c.onWater;
            EXPECT_EQ(m.acceleration, Vector3::Zero()) << c.ground << c.inWater << c.onWater;
        } else {
            EXPECT_EQ(m.velocityChange, Vector3::Zero());
            EXPECT_FLOAT_EQ(m.acceleration.y, walker->size * -50.0f * 0.25f * 0.5f);
        }
        EXPECT_FLOAT_EQ(walker->body->Drag(), c.drag);
        EXPECT_FLOAT_EQ(walker->body->AngularDrag(), c.drag);
    }
}

TEST_F(CreatureStepTest, EachFamilyClearsItsOwnPerStepFlags) {
    using W = StepWalker;
    struct Case {
        unsigned flags;
        bool reset, attack, constrained, tail, levitation, jump; // held after the step
    };
    const Case cases[] = {
        {W::kLandStepFlags, false, false, false, true, true, true},
        {W::ClearReset | W::ClearConstrained, false, true, false, true, true, true},
        {W::kLandStepFlags | W::ClearTailAttack, false, false, false, false, true, true},
        {W::kLandStepFlags | W::ClearLevitation | W::ClearJump, false, false, false, true, false, false},
    };
    walker->UseAI = true;
    for (const Case& c : cases) {
        walker->plan.clearFlags = c.flags;
        walker->OnReset = walker->OnAttack = walker->IsConstrained = true;
        walker->OnTailAttack = walker->IsOnLevitation = walker->OnJump = true;
        walker->FixedUpdate();
        EXPECT_EQ(walker->OnReset, c.reset) << c.flags;
        EXPECT_EQ(walker->OnAttack, c.attack) << c.flags;
        EXPECT_EQ(walker->IsConstrained, c.constrained) << c.flags;
        EXPECT_EQ(walker->OnTailAttack, c.tail) << c.flags;
        EXPECT_EQ(walker->IsOnLevitation, c.levitation) << c.flags;
        EXPECT_EQ(walker->OnJump, c.jump) << c.flags;
    }
}

TEST_F(CreatureStepTest, AfterAnimationTheHeadPositionTheBendsAndTheGroundSensingRunWhileActive) {
    // The walker's rig has no legs: it senses the ground with the body alone (the
    // foot plans have their own tests on full rigs).
    walker->legs.ikType = Creature::IkType::None;
    walker->IsActive = false;
    walker->posY = -1234.0f;
    walker->LateUpdate();
    EXPECT_TRUE(CallLog::Calls().empty());
    EXPECT_EQ(walker->HeadPos, Vector3::Zero());
    EXPECT_EQ(walker->posY, -1234.0f);

    walker->IsActive = true;
    walker->LateUpdate();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"StepWalker.Bends"}));
    EXPECT_TRUE(ApproxEqual(walker->HeadPos,
                            walker->Object().Find("Walker/Spine0/Neck/Head/Jaw/HeadTip")->Position()));
    EXPECT_NE(walker->posY, -1234.0f) << "the ground sensing ran after the bends";
}

} // namespace
