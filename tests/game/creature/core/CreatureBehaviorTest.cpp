// The AI's behaviour execution: the step of each behaviour string, and the
// routines that write the animator parameters.
#include "engine/core/math/Mathf.h"
#include "engine/scene/Objects.h"
#include "tests/game/creature/core/AIFixture.h"

#include <functional>

using namespace engine;
using primeval::testing::AITest;

namespace {

// The steps in these tests write small codes to "Move" and "Idle", so reading 77 back proves that
// the routine left that parameter alone. That is a different result from writing 0, which means
// stop.
constexpr int kUnchanged = 77; // "Move" and "Idle" before each step
// Marks a table cell as not checked, for results that depend on a variant or on whether a point is
// found. It must differ from the real values: kept uses 0 and 1, and the moves here reach down to
// -10.
constexpr int kNoCheck = -99;

// Adds shorthand for reading back the animator parameters to the shared AI fixture. The tests
// drive a creature either through Step, a whole behaviour step, or by calling one Anm routine
// directly after setting the targeting fields by hand.
class BehaviorTest : public AITest {
protected:
    // The idle codes of the Beast: variants 1 and 2, eat 5, drink 6, sleep 7.
    void Step(Creature& c) { c.ExecuteBehavior(1, 2, 0, 0, 5, 6, 7); }
    static int Move(const Creature& c) { return c.anm->GetInteger("Move"); }
    static int Idle(const Creature& c) { return c.anm->GetInteger("Idle"); }
    static bool Attacks(const Creature& c) { return c.anm->GetBool("Attack"); }
    static float Turn(const Creature& c) { return c.anm->GetFloat("Turn"); }
    static float Pitch(const Creature& c) { return c.anm->GetFloat("Pitch"); }
    // The Actor at the origin with a reach of 2, facing its Prey 10 ahead (centre of mass 1 up).
    Creature* SpawnHunter(Creature*& prey) {
        // The targeting fields are filled in by hand because the tests that use this helper call
        // AnmHunt and AnmBattle directly. In a full step ExecuteBehavior measures distTGT, delta
        // and actionDist itself, so values set here would not survive a call to Step.
        Creature* c = Spawn("Actor", Vector3::Zero());
        prey = Spawn("Prey", Vector3(0, 0, 10));
        c->objTGT = &prey->Object();
        c->posTGT = Vector3(0, 1, 10);
        c->distTGT = 10;
        c->actionDist = 2;
        c->delta = 0;
        return c;
    }
    // Puts the animator into a state that shows writes: 77 in both codes and "Attack" on, so a
    // routine that clears "Attack" is told apart from one that leaves it. Call it after the setup
    // and right before the routine under test.
    static void Mark(Creature& c) {
        c.anm->SetInteger("Move", kUnchanged);
        c.anm->SetInteger("Idle", kUnchanged);
        c.anm->SetBool("Attack", true);
    }
};

// The Actor stands at the origin facing +z with a reach (actionDist) of 2.26; the
// Other is a Beast whose centre of mass is 1 above its position.
struct Scene {
    // The two creatures of one row, held by reference so that a row's setup can change either of
    // them before the step. The loop spawns both and destroys them again.
    Creature& self;
    Creature& other;
    // Gives self a creature as its goal: the object, plus its centre of mass as the point, hence y
    // = 1. It returns the other creature so that a row can change its health or behaviour in the
    // same expression.
    Creature& Target(float z) {
        other.Object().SetPosition(Vector3(0, 0, z));
        self.objTGT = &other.Object();
        self.posTGT = Vector3(0, 1, z);
        return other;
    }
    // Gives self a bare point as its goal. The object is cleared, so the step finds no creature
    // there: this stands for grass, water, a resting point or a friend that is gone. Keep z off 0,
    // since a goal at the origin counts as no goal.
    void Point(float z) {
        self.objTGT.Reset();
        self.posTGT = Vector3(0, 0, z);
    }
};

// Runs each row as one single step on a fresh pair of creatures. A row starts from a behaviour
// string and a setup, and then checks the string, the goal, "Move" and the countdown. An ended
// goal shows as a cleared target, while the string often stays as it was.
TEST_F(BehaviorTest, EachBehaviourStringApproachesActsSwitchesOrEnds) {
    struct Row {
        const char* name;
        const char* behavior;
        std::function<void(Scene&)> setup;
        const char* after; // the behaviour string after the step
        // Rows write true and false here, which convert to 1 and 0. The field is an int so that it
        // can also hold kNoCheck.
        int kept;          // the goal still set: 1, 0, or kNoCheck
        int move;          // kNoCheck: not checked
        float count;       // the countdown after the step (100 before, unless set)
    };
    // Distances are chosen around the reach of about 2.26: a point at 2 is within it, and 4 is
    // within twice it (4.53). A count of 99 is the starting 100 less this step. A count of 4999
    // means that the step entered a new action with a fresh countdown of 5000 and already counted
    // it down once.
    const std::vector<Row> rows = {
        // arrival and wandering
        {"wanders to a far point", "ToPath", [](Scene& s) { s.Point(10); }, "ToPath", true, 1, 99},
        {"arrives within twice its reach", "ToPath", [](Scene& s) { s.Point(4); }, "ToPath", false, 0, 99},
        {"a walker in water wades out running", "ToPath",
         [](Scene& s) {
             // At 10 away on land the walker of the first row walks with Move 1. Being in water is
             // the one difference here, and it raises the pace to 2.
             s.Point(10);
             s.self.IsInWater = true;
         },
         "ToPath", true, 2, 99},
        {"a flyer far from its point flies", "ToPath",
         [](Scene& s) {
             s.Point(10);
             s.self.CanFly = true;
         },
         "ToPath", true, 2, 99},
        {"a flyer arrives in the air and flies on", "ToPath",
         [](Scene& s) {
             // 5 lies beyond twice the reach (about 4.53), yet the flyer counts as arrived, while
             // at 10 it still flies. In the air the arrival clears the goal without writing
             // "Move", so the flight animation goes on.
             s.Point(5);
             s.self.CanFly = true;
         },
         "ToPath", false, kUnchanged, 99},
        {"a flyer arrives on the ground and stops", "ToPath",
         [](Scene& s) {
             s.Point(5);
             s.self.CanFly = true;
             // Being on the ground is what separates this row from the one before it: the goal
             // ends in both, but here "Move" is set to 0.
             s.self.IsOnGround = true;
         },
         "ToPath", false, 0, 99},
        {"runs to a run waypoint", "ToWaypoint",
         [](Scene& s) {
             s.Point(10);
             // The waypoint's path type sets the pace. A Run entry gives Move 2 at a distance
             // where the plain "ToPath" walker gets 1.
             s.self.PathEditor = {{nullptr, Creature::PathType::Run, Creature::TargetAction::None, 50}};
         },
         "ToWaypoint", true, 2, 99},
        {"drinks at a drink waypoint", "ToWaypoint",
         [](Scene& s) {
             s.Point(2);
             // Water at 50 leaves the need of the Drink waypoint unmet, so the creature stands
             // there (Move 0) and keeps its goal. The next row has the same action with Water at
             // 100, and there the goal is dropped.
             s.self.Water = 50;
             s.self.PathEditor = {{nullptr, Creature::PathType::Walk, Creature::TargetAction::Drink, 50}};
         },
         "ToWaypoint", true, 0, 99},
        {"leaves a waypoint whose need is met", "ToWaypoint",
         [](Scene& s) {
             s.Point(2);
             s.self.Water = 100;
             // A second entry follows the drink stop, so the path has somewhere to go on to once
             // the need is met.
             s.self.PathEditor = {{nullptr, Creature::PathType::Walk, Creature::TargetAction::Drink, 50},
                                  {nullptr, Creature::PathType::Walk, Creature::TargetAction::None, 50}};
         },
         "ToWaypoint", false, 0, 99},
        // attack
        {"chases far prey", "ToHunt", [](Scene& s) { s.Target(20); }, "ToHunt", true, 2, 99},
        {"closes on near prey", "ToHunt", [](Scene& s) { s.Target(2); }, "Hunt", true, kUnchanged, 99},
        {"bites", "Hunt", [](Scene& s) { s.Target(2.5f); }, "Hunt", true, 1, 99},
        {"prey that got away is chased again", "Hunt", [](Scene& s) { s.Target(5); }, "ToHunt", true,
         kUnchanged, 99},
        {"dead prey is food", "Hunt", [](Scene& s) { s.Target(2.5f).Health = 0; }, "ToFood", true, 0, 99},
        {"prey fighting back is fought", "Hunt", [](Scene& s) { s.Target(2.5f).behavior = "Battle"; },
         "Battle", true, 0, 99},
        {"a hunter hunting it back is fought", "ToHunt", [](Scene& s) { s.Target(20).behavior = "ToHunt"; },
         "Battle", true, 0, 99},
        {"no hunt in water for a walker", "Hunt",
         [](Scene& s) {
             s.Target(2.5f);
             // On land, prey at 2.5 is bitten, as the "bites" row shows. Water alone ends the hunt
             // here: the string stays "Hunt" and the goal is cleared.
             s.self.IsInWater = true;
         },
         "Hunt", false, 0, 99},
        {"a hunt whose prey is gone ends", "Hunt",
         [](Scene& s) {
             s.Target(2.5f);
             // The prey goes after the goal was set, so posTGT still holds a valid point and the
             // step has to notice that the object itself is gone. The clean-up after the row must
             // therefore not count on "Other" still existing.
             DestroyImmediate(&s.other.Object());
         },
         "Hunt", false, 0, 99},
        {"fights", "Battle", [](Scene& s) { s.Target(2.5f); }, "Battle", true, 0, 99},
        {"an enemy beyond 50 is let go", "Battle", [](Scene& s) { s.Target(60); }, "Battle", false, 0, 99},
        {"a meat eater hunts a fleeing enemy", "Battle",
         [](Scene& s) {
             s.Target(10).behavior = "ToFlee";
             // Diet decides what a fleeing enemy means. This meat eater switches to "ToHunt" and
             // keeps its target, while the next row leaves the plant-eating default in place and
             // the fight simply ends.
             s.self.Herbivorous = false;
         },
         "ToHunt", true, 0, 99},
        {"a plant eater lets a fleeing enemy go", "Battle",
         [](Scene& s) { s.Target(10).behavior = "ToFlee"; }, "Battle", false, 0, 99},
        {"a meat eater eats a dead enemy", "Battle",
         [](Scene& s) {
             s.Target(10).Health = 0;
             s.self.Herbivorous = false;
         },
         "ToFood", true, 0, 99},
        // flight
        {"flees a near threat", "ToFlee",
         [](Scene& s) {
             s.Target(20);
             // Target has just put posTGT on the threat, so it must be overwritten afterwards. A
             // fleeing creature keeps two things apart: objTGT is what it runs from and posTGT is
             // where it runs to.
             s.self.posTGT = Vector3(0, 0, -30); // the flight point stays
         },
         "ToFlee", true, 2, 99},
        {"a threat 99 away still drives it on", "ToFlee",
         [](Scene& s) {
             // This row and the next bracket the limit: at 99 the flight goes on, at exactly 100
             // it ends. The flight point is 30 away in both, so the result can come only from the
             // distance to the threat.
             s.Target(99);
             s.self.posTGT = Vector3(0, 0, -30);
         },
         "ToFlee", true, 2, 99},
        {"a threat 100 away is safe", "ToFlee",
         [](Scene& s) {
             s.Target(100);
             s.self.posTGT = Vector3(0, 0, -30);
         },
         "ToFlee", false, 0, 99},
        // eating
        {"reaches its grass", "ToFood", [](Scene& s) { s.Point(2); }, "Food", true, 0, 4999},
        {"walks to its grass", "ToFood", [](Scene& s) { s.Point(10); }, "ToFood", true, 1, 99},
        {"a flyer flies to far food", "ToFood",
         [](Scene& s) {
             s.Point(10);
             s.self.CanFly = true;
         },
         "ToFood", true, 2, 99},
        {"a fed creature stops", "ToFood",
         [](Scene& s) {
             s.Point(2);
             // The food is within reach, so the full need alone keeps the creature from switching
             // to "Food".
             s.self.Food = 100;
         },
         "ToFood", false, 0, 99},
        {"a meat eater eats no live creature", "ToFood",
         [](Scene& s) {
             s.Target(2);
             s.self.Herbivorous = false;
         },
         "ToFood", false, 0, 99},
        {"a body below zero health is not food: only exactly 0 is", "Food",
         [](Scene& s) {
             s.Target(2.5f).Health = -5;
             s.self.Herbivorous = false;
             s.self.Food = 50;
         },
         "Food", false, 0, 99},
        {"a meat eater without a corpse", "ToFood",
         [](Scene& s) {
             s.Point(2);
             // Point leaves no target object. A plant eater at the same spot starts eating, but a
             // meat eater needs a body there and gives up its goal.
             s.self.Herbivorous = false;
         },
         "ToFood", false, 0, 99},
        {"a meat eater reaches its corpse", "ToFood",
         [](Scene& s) {
             // A corpse at 2.5 is accepted although that is slightly more than the reach of 2.26.
             s.Target(2.5f).Health = 0;
             s.self.Herbivorous = false;
         },
         "Food", true, 0, 4999},
        {"eats", "Food",
         [](Scene& s) {
             s.Point(2);
             s.self.Food = 50;
         },
         "Food", true, 0, 99},
        {"food out of reach is approached again", "Food", [](Scene& s) { s.Point(5); }, "ToFood", true,
         kUnchanged, 99},
        {"a meat eater eats its corpse", "Food",
         [](Scene& s) {
             s.Target(2.5f).Health = 0;
             s.self.Herbivorous = false;
             s.self.Food = 50;
         },
         "Food", true, 0, 99},
        {"food it touches", "Food",
         [](Scene& s) {
             s.Target(5).Health = 0;
             // Contact stands in for distance. Food at 5 without contact sends the creature back
             // to "ToFood", as an earlier row shows. With the target as the touched object it goes
             // on eating where it stands.
             s.self.objCOL = &s.other.Object();
             s.self.Food = 50;
         },
         "Food", true, 0, 99},
        // drinking
        {"reaches the water's edge", "ToWater",
         [](Scene& s) {
             s.Point(2);
             s.self.Water = 50;
             // The two flags together mark the water's edge, where a creature can stand and drink.
             // With neither set, the "Water" row further down goes back to "ToWater".
             s.self.IsOnWater = s.self.IsOnGround = true;
         },
         "Water", true, 0, 4999},
        {"a swimmer at the edge wanders on", "ToWater",
         [](Scene& s) {
             s.Point(2);
             s.self.Water = 50;
             s.self.IsOnWater = s.self.IsOnGround = true;
             // Being able to swim is the one change from the row before. Instead of stopping to
             // drink, the creature turns to "ToPath", and whether a goal is then set depends on
             // the search for a point, so goal and "Move" are left unchecked.
             s.self.CanSwim = true;
         },
         "ToPath", kNoCheck, kNoCheck, 99}, // wanders on if it finds a point
        {"walks to the water", "ToWater",
         [](Scene& s) {
             s.Point(30);
             s.self.Water = 50;
         },
         "ToWater", true, 1, 99},
        {"one in the water stops going", "ToWater",
         [](Scene& s) {
             s.Point(2);
             s.self.Water = 50;
             s.self.IsInWater = true;
         },
         "ToWater", false, 0, 99},
        {"drinks", "Water",
         [](Scene& s) {
             s.Point(2);
             s.self.Water = 50;
             s.self.IsOnWater = s.self.IsOnGround = true;
         },
         "Water", true, 0, 99},
        {"off the edge it goes back", "Water",
         [](Scene& s) {
             s.Point(2);
             // Neither edge flag is set, so the action falls back to the approach. It keeps its
             // goal and leaves "Move" unwritten in this step, and the next step will handle the
             // walking.
             s.self.Water = 50;
         },
         "ToWater", true, kUnchanged, 99},
        {"a full creature stops drinking", "Water",
         [](Scene& s) {
             s.Point(2);
             s.self.Water = 100;
             s.self.IsOnWater = s.self.IsOnGround = true;
         },
         "Water", false, 0, 99},
        // rest
        {"reaches its resting point", "ToRepose",
         [](Scene& s) {
             s.Point(1);
             s.self.Stamina = 50;
         },
         "Repose", true, 0, 4999},
        {"walks to its resting point", "ToRepose",
         [](Scene& s) {
             s.Point(5);
             s.self.Stamina = 50;
         },
         "ToRepose", true, 1, 99},
        {"a flyer flies to a far resting point", "ToRepose",
         [](Scene& s) {
             s.Point(10);
             s.self.Stamina = 50;
             s.self.CanFly = true;
         },
         "ToRepose", true, 2, 99},
        {"a flyer within five body lengths of its resting point comes down walking", "ToRepose",
         [](Scene& s) {
             // The same flyer flies (Move 2) at 10, walks (Move 1) at 5 and lies down at 1, so
             // these three rows step through its descent to the resting point.
             s.Point(5);
             s.self.Stamina = 50;
             s.self.CanFly = true;
         },
         "ToRepose", true, 1, 99},
        {"a flyer lands within one body length", "ToRepose",
         [](Scene& s) {
             s.Point(1);
             s.self.Stamina = 50;
             s.self.CanFly = true;
         },
         "Repose", true, 0, 4999},
        {"a rested creature does not go", "ToRepose",
         [](Scene& s) {
             s.Point(5);
             // At 5 a tired creature would walk to the point. Full stamina ends the goal before it
             // gets there.
             s.self.Stamina = 100;
         },
         "ToRepose", false, 0, 99},
        {"sleeps", "Repose",
         [](Scene& s) {
             s.Point(1);
             s.self.Stamina = 50;
         },
         "Repose", true, 0, 99},
        {"wakes rested", "Repose",
         [](Scene& s) {
             s.Point(1);
             s.self.Stamina = 100;
         },
         "Repose", false, 0, 99},
        // friends and custom enemies
        {"runs to a far friend", "ToFriend", [](Scene& s) { s.Target(10); }, "ToFriend", true, 2, 99},
        {"walks to a friend", "ToFriend", [](Scene& s) { s.Target(6); }, "ToFriend", true, 1, 99},
        {"a flyer flies to a friend", "ToFriend",
         [](Scene& s) {
             s.Target(6);
             // At 6 a walker walks to its friend, as the row before shows. A flyer covers the same
             // distance with Move 2.
             s.self.CanFly = true;
         },
         "ToFriend", true, 2, 99},
        {"reaches its friend", "ToFriend", [](Scene& s) { s.Target(4); }, "ToFriend", false, 0, 99},
        {"a friend that is gone", "ToFriend", [](Scene& s) { s.Point(10); }, "ToFriend", false, 0, 99},
        {"approaches a far enemy", "ToTarget", [](Scene& s) { s.Target(20); }, "ToTarget", true, 2, 99},
        // herd
        {"walks to its mate", "ToHerd", [](Scene& s) { s.Target(20); }, "ToHerd", true, 1, 99},
        {"keeps away from a contest", "ToHerd", [](Scene& s) { s.Target(3).behavior = "Contest"; }, "ToFlee",
         true, kNoCheck, 99},
        {"arrives at its mate", "ToHerd", [](Scene& s) { s.Target(3); }, "ToHerd", false, 0, 99},
        {"a dead mate", "ToHerd", [](Scene& s) { s.Target(3).Health = 0; }, "ToHerd", false, 0, 99},
        {"a contest goes on near", "Contest", [](Scene& s) { s.Target(3); }, "Contest", true, kNoCheck, 99},
        {"no contest in water", "Contest",
         [](Scene& s) {
             s.Target(3);
             s.self.IsInWater = true;
         },
         "Contest", false, 0, 99},
        // the countdown
        {"at countdown 0 the goal ends mid-action", "ToPath",
         [](Scene& s) {
             s.Point(10);
             // The step still writes its animation (Move 1) and then drops the goal. The countdown
             // stays at 0 and does not go to -1.
             s.self.behaviorCount = 0;
         },
         "ToPath", false, 1, 0},
        {"at countdown 1 the goal goes on", "ToPath",
         [](Scene& s) {
             s.Point(10);
             // 1 is counted down to 0 in this step, but the goal survives it. It would end in the
             // following step, which starts from 0 like the row above.
             s.self.behaviorCount = 1;
         },
         "ToPath", true, 1, 0},
        {"a string without a goal of its own", "Follower", [](Scene& s) { s.Point(10); }, "Follower", false,
         0, 99},
        {"no goal: nothing", "ToPath", [](Scene& s) { s.self.posTGT = Vector3::Zero(); }, "ToPath", false,
         kUnchanged, 100},
    };
    for (const Row& r : rows) {
        Creature* self = Spawn("Actor", Vector3::Zero());
        // Parked about 71 away, so that rows which aim at a bare point are not disturbed by a
        // creature next to them. Target moves it when a row needs it.
        Creature* other = Spawn("Other", Vector3(50, 0, 50));
        Scene scene{*self, *other};
        self->behavior = r.behavior;
        // These defaults are set before the row's setup runs, so that a row can override them.
        // Needs at 50 are unmet and let eating, drinking and resting go on; rows about a satisfied
        // creature set 100.
        self->behaviorCount = 100;
        self->Food = self->Water = self->Stamina = 50;
        r.setup(scene);
        // The setup may have moved or destroyed the other creature. The sync has to come after it
        // and before the step, so that physics works with the new positions.
        Physics::SyncTransforms();
        Mark(*self);
        Step(*self);
        EXPECT_EQ(self->behavior, r.after) << r.name;
        if (r.kept != kNoCheck) {
            // A goal is stored as a position other than the origin, so Vector3::Zero() stands for
            // "no goal".
            EXPECT_EQ(self->posTGT != Vector3::Zero(), r.kept == 1) << r.name;
        }
        // An ended goal must let go of the object as well as the point. The reverse is not
        // checked, since a goal that is a bare point is kept without an object.
        if (r.kept == 0) {
            EXPECT_EQ(self->objTGT.Get(), nullptr) << r.name;
        }
        if (r.move != kNoCheck) {
            EXPECT_EQ(Move(*self), r.move) << r.name;
        }
        EXPECT_FLOAT_EQ(self->behaviorCount, r.count) << r.name;
        if (self->Object().IsDestroying() == false) DestroyImmediate(&self->Object());
        // Looked up by name because a row may already have destroyed it. Both creatures have to go
        // before the next row: leftovers would stand in the same places, and this lookup could
        // find the wrong "Other".
        if (SceneObject* o = SceneObject::FindByName("Other")) DestroyImmediate(o);
    }
}

// Measures how much each action gives per step. One creature runs through all of them, so the
// needs add up from block to block and the order of the steps matters to the expected numbers.
TEST_F(BehaviorTest, ActionsRestoreTheNeeds) {
    Creature* c = Spawn("Actor", Vector3::Zero());
    // 2 is within the reach of about 2.26, so every action starts at once without an approach. The
    // long countdown below keeps the goal from running out during the test.
    c->posTGT = Vector3(0, 0, 2);
    c->behaviorCount = 1000;
    // Drinking.
    c->behavior = "Water";
    c->Water = 50;
    c->IsOnWater = c->IsOnGround = true;
    Step(*c);
    EXPECT_EQ(Idle(*c), 6);
    // One step of drinking adds 0.025.
    EXPECT_FLOAT_EQ(c->Water, 50.025f);
    // Sleeping, outside the sitting state: the sleep code.
    c->behavior = "Repose";
    c->Stamina = 50;
    Step(*c);
    EXPECT_EQ(Idle(*c), 7);
    EXPECT_FLOAT_EQ(c->Stamina, 50.01f);
    // Eating: the first step starts the animation, the next ones feed.
    c->behavior = "Food";
    c->Food = 50;
    c->Water = 24.99f;
    // Above 50 this variant picks eating; at 50 the creature pauses instead, as
    // EatingTurnsToTheFoodFirst shows. Setting "Idle" to 0 below makes the first step one that has
    // yet to start the animation.
    c->rndMove = 60;
    c->anm->SetInteger("Idle", 0);
    Step(*c);
    EXPECT_EQ(Idle(*c), 5);
    EXPECT_FLOAT_EQ(c->Food, 50.0f);
    Step(*c);
    // Food grows by 0.05 per step once "Idle" already holds the eating code when the step begins,
    // which was not so in the first step.
    EXPECT_FLOAT_EQ(c->Food, 50.05f);
    EXPECT_FLOAT_EQ(c->Water, 25.09f); // below 25 eating also waters
    Step(*c);
    EXPECT_FLOAT_EQ(c->Water, 25.09f);
    // A waypoint's action: sleep there.
    c->behavior = "ToWaypoint";
    c->PathEditor = {{nullptr, Creature::PathType::Walk, Creature::TargetAction::Sleep, 50}};
    Step(*c);
    EXPECT_EQ(Idle(*c), 7);
    // The second sleeping step: 50 + 2 * 0.01. The waypoint's action gives the same amount as
    // "Repose".
    EXPECT_FLOAT_EQ(c->Stamina, 50.02f);
    c->PathEditor[0]._TargetAction = Creature::TargetAction::Eat;
    // With the eating code already in place, this step feeds at once and has no starting step. It
    // is the third feeding, so Food is 50 + 3 * 0.05 = 50.15.
    c->anm->SetInteger("Idle", 5);
    Step(*c);
    EXPECT_FLOAT_EQ(c->Food, 50.15f);
    // Its need met, the creature stops there and heads for the next waypoint.
    c->Food = 100;
    Step(*c);
    EXPECT_EQ(c->nextPath, 1);
    EXPECT_EQ(c->posTGT, Vector3::Zero());
    // The step above cleared the goal, and without one the next step would do nothing, so the
    // target has to be set again.
    c->posTGT = Vector3(0, 0, 2);
    // Needs stop at 100.
    c->behavior = "Water";
    // One drink adds 0.025, which would give 100.015 without the limit. The water's edge flags are
    // still set from the first block.
    c->Water = 99.99f;
    Step(*c);
    EXPECT_FLOAT_EQ(c->Water, 100.0f);
}

// Checks which random numbers a step draws, and when. Draws supplies the values and Taken lists
// the ranges that were asked for, so an extra, a missing or a reordered draw fails the test.
TEST_F(BehaviorTest, VariantsAreRedrawnOnlyOnTheScanStep) {
    Creature* c = Spawn("Actor", Vector3::Zero());
    c->behavior = "ToPath";
    c->posTGT = Vector3(0, 0, 10);
    struct Case {
        int loop;
        int idle1, idle2, idle3, idle4;
        std::vector<std::string> taken;
    };
    // The second range is the number of idle codes that are not 0, plus one for the plain idle:
    // codes 1 and 2 give [0,3), while 3, 4 and 9 give [0,4). With no codes there is nothing to
    // choose and the second draw is skipped. At loop 5 neither is drawn.
    const Case cases[] = {
        {0, 1, 2, 0, 0, {"[0,100)", "[0,3)"}},
        {0, 0, 3, 4, 9, {"[0,100)", "[0,4)"}},
        {0, 0, 0, 0, 0, {"[0,100)"}},
        {5, 1, 2, 3, 4, {}},
    };
    for (const Case& k : cases) {
        c->loop = k.loop;
        c->behaviorCount = 100;
        Draws({42, 1});
        c->ExecuteBehavior(k.idle1, k.idle2, k.idle3, k.idle4, 5, 6, 7);
        Random::StopRecording();
        EXPECT_EQ(Taken(), k.taken) << k.loop;
    }
    // The last case draws nothing, so these are the values kept from the earlier ones. A variant
    // holds between scan steps.
    EXPECT_EQ(c->rndMove, 42);
    EXPECT_EQ(c->rndIdle, 1);
}

TEST_F(BehaviorTest, AContestNeedsTwoMatesCloseWithoutTailsAndALowVariant) {
    struct Case {
        const char* name;
        int rndMove;
        bool tail, attack;
        const char* otherBehavior;
        bool contest;
    };
    // The first case meets every condition, and each later one breaks a single condition. Variants
    // 10 and 11 mark the limit: 10 still starts a contest, 11 does not.
    const Case cases[] = {
        {"variant 10", 10, false, true, "ToHerd", true},
        {"variant 11", 11, false, true, "ToHerd", false},
        {"a tail fighter", 0, true, true, "ToHerd", false},
        {"one that cannot attack", 0, false, false, "ToHerd", false},
        {"a mate not coming", 0, false, true, "ToPath", false},
    };
    for (const Case& k : cases) {
        Creature* self = Spawn("Actor", Vector3::Zero());
        Creature* mate = Spawn("Mate", Vector3(0, 0, 3), 180);
        self->behavior = "ToHerd";
        self->behaviorCount = 100;
        self->objTGT = &mate->Object();
        self->posTGT = Vector3(0, 1, 3);
        self->rndMove = k.rndMove;
        self->CanTailAttack = k.tail;
        self->CanAttack = k.attack;
        mate->behavior = k.otherBehavior;
        // Well away from 500, so the check below shows that the contest gave the mate a new
        // countdown and did not merely leave the old one.
        mate->behaviorCount = 3000;
        Step(*self);
        EXPECT_EQ(self->behavior, k.contest ? "Contest" : "ToHerd") << k.name;
        EXPECT_EQ(mate->behavior, k.contest ? "Contest" : k.otherBehavior) << k.name;
        if (k.contest) {
            // Both countdowns are set to 500, but only the creature that was stepped has counted
            // down, so it stands at 499.
            EXPECT_FLOAT_EQ(self->behaviorCount, 499.0f); // counted down this step
            EXPECT_FLOAT_EQ(mate->behaviorCount, 500.0f);
            // The one that starts the contest also changes its mate: behaviour, countdown and
            // target. The two then aim at each other without the mate having run a step.
            EXPECT_EQ(mate->objTGT.Get(), &self->Object());
            EXPECT_EQ(Move(*self), 0);
        } else {
            // Without a contest, a distance of 3 simply counts as reaching the mate, and the goal
            // ends.
            EXPECT_EQ(self->posTGT, Vector3::Zero()) << k.name; // arrived
        }
        DestroyImmediate(&self->Object());
        DestroyImmediate(&mate->Object());
    }
}

TEST_F(BehaviorTest, HeadingDifferenceAndAvoidanceAreMeasuredFromTheBody) {
    // delta: the body's yaw minus the target's, positive with the target counter-clockwise.
    Creature* c = Spawn("Actor", Vector3::Zero(), 10);
    c->behavior = "ToPath";
    struct Case {
        Vector3 target;
        float delta;
    };
    // Body yaw is 10. A target on +x has yaw 90, so delta is 10 - 90 = -80. Straight behind gives
    // 10 - 180 = -170, and the diagonal behind to the left, at yaw -135, gives 10 + 135 = 145.
    const Case cases[] = {{Vector3(0, 0, 10), 10},
                          {Vector3(10, 0, 0), -80},
                          {Vector3(-10, 0, 0), 100},
                          {Vector3(0, 0, -10), -170},
                          {Vector3(-10, 0, -10), 145}};
    for (const Case& k : cases) {
        c->posTGT = k.target;
        c->behaviorCount = 100;
        Step(*c);
        EXPECT_NEAR(c->delta, k.delta, 1e-3f) << k.target.x << ", " << k.target.z;
        // The diagonal target lies 10 along both axes, so its distance is 10 * sqrt(2), and the
        // others are 10 away.
        EXPECT_NEAR(c->distTGT, 10.0f * (k.target.x != 0 && k.target.z != 0 ? Mathf::Sqrt(2.0f) : 1.0f),
                    1e-3f);
        // The reach is the distance from the creature's origin to its mouth at (0, 1.6, 1.6),
        // about 2.26. It belongs to the body and is the same for every target.
        EXPECT_NEAR(c->actionDist, Vector3(0, 1.6f, 1.6f).Magnitude(), 1e-4f);
    }
    // A contact ahead to the left within 90 degrees is avoided; one further round is not.
    Place(*c, Vector3::Zero(), 0);
    // The creature itself serves as the touched object. Any object will do here, because the angle
    // is taken from posCOL.
    c->objCOL = &c->Object();
    // The angle follows from atan(1 / 1.732) = 30. It is positive to the left, the same sign
    // convention as delta.
    c->posCOL = Vector3(-1, 0, 1.7320508f); // 30 degrees counter-clockwise
    c->posTGT = Vector3(0, 0, 10);
    Step(*c);
    EXPECT_NEAR(c->avoidDelta, 30.0f, 1e-3f);
    c->posCOL = Vector3(1, 0, -1); // 135 clockwise
    Step(*c);
    EXPECT_EQ(c->avoidDelta, 0.0f);
    // An arbitrary value, to tell "left as it was" apart from "reset to 0", which the contact
    // behind has just produced.
    c->avoidDelta = 12;
    c->objCOL.Reset();
    Step(*c);
    EXPECT_EQ(c->avoidDelta, 12.0f); // kept while nothing is touched
}

TEST_F(BehaviorTest, AnmTurnByHeadingDifference) {
    struct Case {
        const char* name;
        Creature::Vect type;
        float delta;
        float distance; // actionDist 2
        bool swim, walk;
        int move;
        float turn; // the target yaw is 30, avoidAdd 10
    };
    using V = Creature::Vect;
    // Turn is the target yaw plus an offset: 30 + 10 avoidance going forward, 30 + 90 or 30 - 90
    // when strafing, 30 + 180 or 30 - 180 going backward. The sum is not wrapped, hence 210. In
    // place, more than 135 off backs up, more than 45 off turns to the side given by delta's sign,
    // and at 45 or less the distance decides: under 0.4 of the reach for a walker, under 0.9 for a
    // swimmer.
    const Case cases[] = {
        {"forward adds the avoidance", V::forward, 0, 10, false, true, kUnchanged, 40},
        {"strafe, target counter-clockwise", V::strafe, 20, 10, false, true, kUnchanged, 120},
        {"strafe, target clockwise", V::strafe, -20, 10, false, true, kUnchanged, -60},
        {"backward, counter-clockwise", V::backward, 20, 10, false, true, kUnchanged, 210},
        {"backward, clockwise", V::backward, -20, 10, false, true, kUnchanged, -150},
        {"in place, 170 off: backs up", V::zero, 170, 10, false, true, -1, 30},
        {"in place, 136 off: backs up", V::zero, -136, 10, false, true, -1, 30},
        {"in place, 135 off: turns", V::zero, 135, 10, false, true, 10, 30},
        {"in place, 50 off", V::zero, 50, 10, false, true, 10, 30},
        {"in place, -50 off", V::zero, -50, 10, false, true, -10, 30},
        {"in place, 45 off: nothing to turn", V::zero, 45, 10, false, true, kUnchanged, 30},
        {"a walker too close backs up", V::zero, 0, 0.79f, false, true, -1, 30},
        {"a walker close enough", V::zero, 0, 0.8f, false, true, kUnchanged, 30},
        {"a swimmer too close backs up", V::zero, 0, 1.79f, true, false, -1, 30},
        {"a swimmer close enough", V::zero, 0, 1.8f, true, false, kUnchanged, 30},
    };
    Creature* c = Spawn("Actor", Vector3::Zero());
    for (const Case& k : cases) {
        // AnmTurn is called directly, so the fields it reads are set for every case. They would
        // otherwise come from the step before it.
        c->angTGT = Quaternion::Euler(0, 30, 0);
        c->avoidAdd = 10;
        c->delta = k.delta;
        c->distTGT = k.distance;
        c->actionDist = 2;
        c->CanSwim = k.swim;
        c->CanWalk = k.walk;
        Mark(*c);
        c->AnmTurn(k.type);
        EXPECT_EQ(Move(*c), k.move) << k.name;
        EXPECT_NEAR(Turn(*c), k.turn, 1e-3f) << k.name;
        EXPECT_TRUE(Attacks(*c)) << k.name; // turning leaves "Attack" alone
    }
}

TEST_F(BehaviorTest, TargetPitchFromTheCentreOfMass) {
    // The centre of mass is 1 above the origin.
    struct Case {
        Vector3 target;
        float pitch;
    };
    // Pitch is the angle to the target divided by 90, positive downwards. From the centre of mass
    // at (0, 1, 0), the target (10, -9, 0) lies 10 across and 10 down, which is 45 degrees and
    // gives 0.5; a sine would give 0.71 there.
    const Case cases[] = {{Vector3(0, -9, 0), 1},
                          {Vector3(10, 1, 0), 0},
                          {Vector3(0, 11, 0), -1},
                          {Vector3(10, -9, 0), 0.5f},
                          {Vector3(0, 11, -10), -0.5f}};
    Creature* c = Spawn("Swimmer", Vector3::Zero());
    c->CanSwim = true;
    for (const Case& k : cases) {
        c->posTGT = k.target;
        c->AnmRun(0);
        EXPECT_NEAR(Pitch(*c), k.pitch, 1e-4f) << k.target.y;
    }
    // A flyer takes off on the ground; walking there it keeps its nose up a little.
    c->CanSwim = false;
    c->CanFly = true;
    c->IsOnGround = true;
    c->AnmRun(0);
    // posTGT is still the last case's (0, 11, -10), which by itself would give -0.5. On the ground
    // a flyer's pitch is thus a fixed value, one for running and another for walking, and does not
    // follow the target.
    EXPECT_FLOAT_EQ(Pitch(*c), -0.75f);
    c->anmWalk(0, 0, 1, 2, 0, 0);
    EXPECT_FLOAT_EQ(Pitch(*c), 0.25f);
    // In the air the walk aims at the target again: straight below gives the full 1.
    c->IsOnGround = false;
    c->posTGT = Vector3(0, -9, 0);
    c->anmWalk(0, 0, 1, 2, 0, 0);
    EXPECT_NEAR(Pitch(*c), 1.0f, 1e-4f);
}

TEST_F(BehaviorTest, RunWalkAndIdleVariants) {
    Creature* c = Spawn("Actor", Vector3::Zero());
    c->posTGT = Vector3(0, 0, 10);
    struct Case {
        const char* name;
        bool fly;
        std::function<void(Creature&)> call;
        int move, idle;
    };
    // Pairs of neighbouring variants mark the limits: a run adds Idle 1 at 99, a walk adds it at
    // 97, and a flyer on the ground already idles at 96. When idling, the second number picks the
    // code: 2 takes the second code, 4. A number past the codes, such as 5, stops the creature but
    // leaves "Idle" alone.
    const Case cases[] = {
        {"run", false, [](Creature& a) { a.AnmRun(98); }, 2, 0},
        {"run, variant 99", false, [](Creature& a) { a.AnmRun(99); }, 2, 1},
        {"walk", false, [](Creature& a) { a.anmWalk(96, 2, 1, 4, 0, 0); }, 1, 0},
        {"walk, variant 97", false, [](Creature& a) { a.anmWalk(97, 2, 1, 4, 0, 0); }, 1, 1},
        {"walk, variant 99 idles", false, [](Creature& a) { a.anmWalk(99, 2, 1, 4, 0, 0); }, 0, 4},
        {"a flyer walking, variant 95", true, [](Creature& a) { a.anmWalk(95, 2, 1, 4, 0, 0); }, 1, 0},
        {"a flyer walking, variant 96 idles", true, [](Creature& a) { a.anmWalk(96, 1, 1, 4, 0, 0); }, 0, 1},
        {"idles 0", false, [](Creature& a) { a.AnmIdles(0, 1, 4, 0, 0); }, 0, 0},
        {"idles 2", false, [](Creature& a) { a.AnmIdles(2, 1, 4, 0, 0); }, 0, 4},
        {"idles 5 leaves Idle", false, [](Creature& a) { a.AnmIdles(5, 1, 4, 0, 0); }, 0, kUnchanged},
        {"stop", false, [](Creature& a) { a.anmStop(); }, 0, 0},
    };
    for (const Case& k : cases) {
        c->CanFly = k.fly;
        c->IsOnGround = true;
        Mark(*c);
        k.call(*c);
        EXPECT_EQ(Move(*c), k.move) << k.name;
        EXPECT_EQ(Idle(*c), k.idle) << k.name;
        // Mark switched "Attack" on, so each of these routines has to clear it. AnmTurn, by
        // contrast, leaves it as it is.
        EXPECT_FALSE(Attacks(*c)) << k.name;
    }
}

TEST_F(BehaviorTest, EatingTurnsToTheFoodFirst) {
    Creature* c = Spawn("Actor", Vector3::Zero());
    c->posTGT = Vector3(0, 0, 2);
    c->angTGT = Quaternion::Euler(0, 50, 0);
    c->distTGT = 2;
    c->actionDist = 2.26f;
    c->Food = 50;
    struct Case {
        float delta;
        int rndMove;
        int idleBefore;
        int idle;
        float food;
        int move;
    };
    // Food is a running total over the cases. A step feeds when the creature faces its food and
    // "Idle" held the eating code beforehand, whatever it changes to: the pause and the idle
    // variant both still add 0.05. At exactly 45 off it neither eats nor turns, since turning in
    // place starts only beyond 45.
    const Case cases[] = {
        {-50, 80, 5, 0, 50, -10},  // facing away: no eating, it turns in place
        {50, 80, 5, 0, 50, 10},    //
        {-45, 80, 5, 0, 50, 0},    // 45 away still turns first: no eating
        {44, 80, 5, 5, 50.05f, 0}, // eating
        {0, 51, 0, 5, 50.05f, 0},  // starts eating: no food yet
        {0, 50, 5, 0, 50.1f, 0},   // a pause
        {0, 25, 5, 4, 50.15f, 0},  // an idle variant (rndIdle 2: idle2)
    };
    for (const Case& k : cases) {
        c->delta = k.delta;
        c->rndIdle = 2;
        c->anm->SetInteger("Idle", k.idleBefore);
        c->anm->SetInteger("Move", kUnchanged);
        c->AnmEat(k.rndMove, 5, 2, 1, 4, 0, 0);
        EXPECT_EQ(Idle(*c), k.idle) << k.delta << " " << k.rndMove;
        EXPECT_FLOAT_EQ(c->Food, k.food) << k.delta << " " << k.rndMove;
        EXPECT_EQ(Move(*c), k.move) << k.delta << " " << k.rndMove;
    }
    // A flyer in the air comes down first, and a swimmer slides its mouth to the food.
    c->CanFly = true;
    // In the air the step feeds nothing, so the total stays at 50.15, and the pitch is set to the
    // fixed value for coming down.
    c->IsOnGround = false;
    c->delta = 0;
    c->AnmEat(80, 5, 0, 1, 4, 0, 0);
    EXPECT_FLOAT_EQ(c->Food, 50.15f);
    EXPECT_FLOAT_EQ(Pitch(*c), 0.25f);
    c->CanFly = false;
    c->CanSwim = true;
    // The mouth is at (0, 1.6, 1.6), so the way to the food is (0, 0, 10). The body moves a
    // hundredth of it per step: 0.1 along z, with no change in height.
    c->posTGT = Vector3(0, 1.6f, 11.6f); // the mouth 10 short of it
    c->AnmEat(80, 5, 0, 1, 4, 0, 0);
    EXPECT_NEAR(c->Object().Position().z, 0.1f, 1e-4f);
    EXPECT_NEAR(c->Object().Position().y, 0.0f, 1e-4f);
}

TEST_F(BehaviorTest, SleepAndDrinkOnTheGroundOnly) {
    Creature* c = Spawn("Actor", Vector3::Zero());
    c->Stamina = 50;
    // In the sitting state a plant eater rests by its variant; a meat eater keeps its idle.
    c->anm->Play("Beast|SitIdle");
    struct Case {
        bool herbivore;
        int rndMove;
        int idle;
    };
    // The plant eater's variants are tested at the limits: up to 90 it keeps the plain idle 0,
    // from 91 to 95 it uses 1, and at 96 it takes the sleep code that was passed in.
    for (const Case k : {Case{true, 90, 0}, Case{true, 91, 1}, Case{true, 95, 1}, Case{true, 96, 7},
                         Case{false, 96, kUnchanged}}) {
        c->Herbivorous = k.herbivore;
        c->rndMove = k.rndMove;
        Mark(*c);
        c->AnmSleep(7);
        EXPECT_EQ(Idle(*c), k.idle) << k.rndMove;
        EXPECT_EQ(Move(*c), 0);
    }
    // Five cases at 0.01 each. The meat eater, whose "Idle" was left alone, regains stamina like
    // the others.
    EXPECT_FLOAT_EQ(c->Stamina, 50.05f);
    // A flyer in the air comes down before it sleeps or drinks.
    c->CanFly = true;
    c->Water = 50;
    Mark(*c);
    c->AnmSleep(7);
    c->AnmDrink(6);
    EXPECT_FLOAT_EQ(c->Stamina, 50.05f);
    EXPECT_FLOAT_EQ(c->Water, 50.0f);
    EXPECT_FLOAT_EQ(Pitch(*c), 0.25f);
    // Neither call may start its animation in the air. 77 surviving both shows that the codes 7
    // and 6 were not written.
    EXPECT_EQ(Idle(*c), kUnchanged);
}

TEST_F(BehaviorTest, AWalkerFightsByDistanceAndBothVariants) {
    // Reach 2: close within 4, attacking from 2.5, far from 10.
    struct Case {
        const char* name;
        int own, others;
        float distance;
        int move;
        bool attack;
        int idle;
        std::vector<std::string> taken;
    };
    // A low variant on either side makes the fight a close one: with 60 against 10 the creature
    // attacks at 2.4, with 60 against 60 it keeps its distance. The remaining cases without an
    // attack go by distance and variant. The moving ones draw from [0,10), and the 0 supplied here
    // gives Idle 1; the waiting case draws nothing and takes the idle chosen by rndIdle.
    const Case cases[] = {
        {"close, too close: backs off", 10, 99, 1.9f, -1, false, 0, {}},
        {"close, running in", 30, 99, 3, 2, true, 0, {}},
        {"close, walking in", 10, 99, 3, 1, true, 0, {}},
        {"close, standing", 10, 99, 2.4f, 0, true, 0, {}},
        {"close by the other's variant", 60, 10, 2.4f, 1, true, 0, {}},
        {"far: runs", 60, 60, 10, 2, false, 1, {"[0,10)"}},
        {"near: backs off", 60, 60, 3, -1, false, 1, {"[0,10)"}},
        {"mid: both low, runs", 40, 40, 5, 2, false, 1, {"[0,10)"}},
        {"mid: circles", 60, 60, 5, 1, false, 1, {"[0,10)"}},
        {"mid: waits", 80, 60, 5, 0, false, 4, {}},
    };
    Creature* c = Spawn("Actor", Vector3::Zero());
    Creature* other = Spawn("Other", Vector3(0, 0, 5));
    for (const Case& k : cases) {
        c->delta = 0;
        c->distTGT = k.distance;
        c->actionDist = 2;
        c->angTGT = Quaternion::Identity();
        c->rndIdle = 2;
        // AnmBattle reads the variant straight from the opponent, so both fighters take part in
        // choosing the move.
        other->rndMove = k.others;
        Mark(*c);
        Draws({0});
        c->AnmBattle(k.own, 1, 4, 0, 0, other);
        Random::StopRecording();
        EXPECT_EQ(Move(*c), k.move) << k.name;
        EXPECT_EQ(Attacks(*c), k.attack) << k.name;
        EXPECT_EQ(Idle(*c), k.idle) << k.name;
        EXPECT_EQ(Taken(), k.taken) << k.name;
    }
    // Circling strafes: the heading 90 to the side.
    c->delta = -30;
    c->distTGT = 5;
    c->AnmBattle(60, 1, 4, 0, 0, other);
    // The target yaw is 0 and delta is negative, so strafing gives 0 - 90, the same rule that
    // AnmTurn follows.
    EXPECT_NEAR(Turn(*c), -90.0f, 1e-3f);
}

TEST_F(BehaviorTest, FlyersAndSwimmersFightAndHuntInTheirMedium) {
    Creature* prey = nullptr;
    Creature* c = SpawnHunter(prey);
    // A flyer hunting takes the prey's speed and slides a tenth of the way to it.
    c->CanFly = true;
    c->IsOnGround = true;
    struct Hunt {
        int rndMove, move;
        bool attack;
        int idle;
    };
    // The limits lie at 25 and 75. Below 75 the flyer attacks; from 75 on it backs off with the
    // attack cleared.
    for (const Hunt k :
         {Hunt{24, 1, true, 0}, Hunt{25, -10, true, 0}, Hunt{74, -10, true, 0}, Hunt{75, -1, false, 1}}) {
        // Each hunting step slides the body, so it goes back to the origin first. The position
        // checked after the loop is then the result of a single step.
        Place(*c, Vector3::Zero());
        c->AnmHunt(k.rndMove, prey);
        EXPECT_EQ(Move(*c), k.move) << k.rndMove;
        EXPECT_EQ(Attacks(*c), k.attack) << k.rndMove;
        EXPECT_EQ(Idle(*c), k.idle) << k.rndMove;
        // Hunting takes a flyer off the ground. The field and the animator's "OnGround" must
        // change together, or the animation would still treat it as standing.
        EXPECT_FALSE(c->IsOnGround);
        EXPECT_FALSE(c->anm->GetBool("OnGround"));
    }
    // Toward the prey's centre of mass, offset by the jaw (0, 1.6, 1.2) and the body's up:
    // (0, 1 - 1.6 + 1, 10 - 1.2).
    EXPECT_NEAR(c->Object().Position().z, 0.88f, 1e-4f);
    EXPECT_NEAR(c->Object().Position().y, 0.04f, 1e-4f);

    // A flyer fighting from the side does not move in; one well back flies at its enemy.
    struct Fight {
        int rndMove;
        float delta, distance;
        int move;
    };
    // At a distance of 3 the variants 5, 15, 25, 35 and 50 give the moves 0, -10, 10, -1 and 1,
    // and 77, 83, 88, 93 and 97 give the same series again. In the second row, 30 off the heading
    // turns the 1 into 0. At 10 away, variant 80 flies at the enemy with Move 2.
    for (const Fight k :
         {Fight{50, 0, 3, 1}, Fight{50, 30, 3, 0}, Fight{35, 0, 3, -1}, Fight{25, 0, 3, 10},
          Fight{15, 0, 3, -10}, Fight{5, 0, 3, 0}, Fight{80, 0, 10, 2}, Fight{97, 0, 3, 1},
          Fight{93, 0, 3, -1}, Fight{88, 0, 3, 10}, Fight{83, 0, 3, -10}, Fight{77, 0, 3, 0}}) {
        c->delta = k.delta;
        c->distTGT = k.distance;
        c->AnmBattle(k.rndMove, 1, 4, 0, 0, prey);
        EXPECT_EQ(Move(*c), k.move) << k.rndMove << " " << k.delta;
    }

    // A swimmer in water.
    c->CanFly = false;
    c->CanSwim = true;
    c->IsInWater = true;
    struct Swim {
        int rndMove;
        float delta, distance;
        int move;
        bool attack;
    };
    // With the target 30 off, the variant alone sets the pace and there is no attack. Straight
    // ahead, the distance counts as well: with a reach of 2 it attacks at 3 and at 5 but not at 7.
    for (const Swim k : {Swim{20, 30, 10, 1, false}, Swim{50, 30, 10, 2, false},
                         Swim{80, 30, 10, kUnchanged, false}, Swim{50, 0, 3, 1, true},
                         Swim{40, 0, 3, 0, true}, Swim{40, 0, 5, 2, true}, Swim{40, 0, 7, 2, false}}) {
        c->delta = k.delta;
        c->distTGT = k.distance;
        Mark(*c);
        // Mark leaves "Attack" on, which would hide a missing write. It is switched off here, so a
        // true result must come from AnmBattle.
        c->anm->SetBool("Attack", false);
        c->AnmBattle(k.rndMove, 1, 4, 0, 0, prey);
        EXPECT_EQ(Move(*c), k.move) << k.rndMove << " " << k.distance;
        EXPECT_EQ(Attacks(*c), k.attack) << k.rndMove << " " << k.distance;
    }
    // Hunting, it chases only prey that runs ahead of it.
    struct Chase {
        float delta;
        int preyMove;
        int move;
    };
    // Both conditions are needed: the prey ahead within 25 degrees, and its own "Move" at 2. At 26
    // degrees, or with prey that walks, the swimmer stops.
    for (const Chase k : {Chase{0, 2, 2}, Chase{25, 2, 2}, Chase{26, 2, 0}, Chase{0, 1, 0}}) {
        c->delta = k.delta;
        c->distTGT = 10;
        prey->anm->SetInteger("Move", k.preyMove);
        c->AnmHunt(50, prey);
        EXPECT_EQ(Move(*c), k.move) << k.delta << " " << k.preyMove;
        EXPECT_FALSE(Attacks(*c));
    }
}

TEST_F(BehaviorTest, BitingBodiesSlideTheirJawOntoTheTarget) {
    // The jaw (first child of the head) lies at (0, 1.6, 1.2), the mouth below it at
    // (0, 1.6, 1.6); the prey stands at (0, 0, 10) with its centre of mass 1 up.
    struct Case {
        const char* name;
        bool fly, swim, withOther;
        std::function<void(Creature&, Creature*)> call;
        Vector3 position; // after one step from the origin
    };
    // From the jaw to the prey's centre of mass is (0, 1 - 1.6, 10 - 1.2) = (0, -0.6, 8.8). An
    // object takes a fortieth of that per step, (0, -0.015, 0.22), and a swimmer a hundredth.
    // Against a creature a flyer aims 1 higher, at (0, 0.4, 8.8), and takes a tenth when hunting
    // and a fortieth when diving.
    const Case cases[] = {
        {"a flyer hunting a creature", true, false, true, [](Creature& a, Creature* o) { a.AnmHunt(0, o); },
         Vector3(0, 0.04f, 0.88f)},
        {"a flyer hunting an object", true, false, false, [](Creature& a, Creature* o) { a.AnmHunt(0, o); },
         Vector3(0, -0.015f, 0.22f)},
        {"a swimmer hunting", false, true, true, [](Creature& a, Creature* o) { a.AnmHunt(0, o); },
         Vector3(0, -0.006f, 0.088f)},
        {"a flyer diving at its enemy", true, false, true,
         [](Creature& a, Creature* o) { a.AnmBattle(50, 1, 4, 0, 0, o); }, Vector3(0, 0.01f, 0.22f)},
    };
    Creature* prey = nullptr;
    Creature* c = SpawnHunter(prey);
    for (const Case& k : cases) {
        // Without going back to the origin, each case would start from where the last one slid to,
        // and the expected positions hold for one step from there.
        Place(*c, Vector3::Zero());
        c->CanFly = k.fly;
        c->CanSwim = k.swim;
        c->IsInWater = k.swim;
        // A null creature stands for a target that is a plain object. objTGT and posTGT stay set
        // from SpawnHunter, and the hunt then aims with those.
        k.call(*c, k.withOther ? prey : nullptr);
        const Vector3 p = c->Object().Position();
        EXPECT_NEAR(p.x, k.position.x, 1e-4f) << k.name;
        EXPECT_NEAR(p.y, k.position.y, 1e-4f) << k.name;
        EXPECT_NEAR(p.z, k.position.z, 1e-4f) << k.name;
    }
}

TEST_F(BehaviorTest, AWalkerBitesWhatItTouchesAndChasesWhatRuns) {
    Creature* c = Spawn("Actor", Vector3::Zero());
    Creature* prey = Spawn("Prey", Vector3(0, 0, 10));
    c->objTGT = &prey->Object();
    c->actionDist = 2;
    c->angTGT = Quaternion::Identity();
    struct Case {
        const char* name;
        bool touching;
        float distance;
        int rndMove;
        int preyMove;
        int move;
        bool attack;
    };
    // Contact outranks distance: the first case bites at 10 away and leaves "Move" alone. In
    // reach, variants 49 and 50 separate stepping in from lunging. Out of reach, the walker runs
    // when its prey runs and stays at 0 when the prey stands.
    const Case cases[] = {
        {"touching bites in place", true, 10, 0, 2, kUnchanged, true},
        {"too close stops", false, 1.9f, 0, 2, 0, false},
        {"in reach lunges", false, 2.4f, 50, 2, 2, true},
        {"in reach steps in", false, 2.4f, 49, 2, 1, true},
        {"a running prey is chased", false, 10, 0, 2, 2, false},
        {"a standing prey is approached no faster", false, 10, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        c->objCOL = k.touching ? &prey->Object() : nullptr;
        c->distTGT = k.distance;
        c->delta = 0;
        prey->anm->SetInteger("Move", k.preyMove);
        Mark(*c);
        // Set to the opposite of the expected value, so that AnmHunt has to write "Attack" in
        // every case, whether it switches it on or off.
        c->anm->SetBool("Attack", !k.attack);
        c->AnmHunt(k.rndMove, prey);
        EXPECT_EQ(Move(*c), k.move) << k.name;
        EXPECT_EQ(Attacks(*c), k.attack) << k.name;
    }
}

} // namespace
