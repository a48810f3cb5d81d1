// The AI's choice of a goal, the scans while a goal runs, and the followers of
// the player.
#include "engine/scene/Objects.h"
#include "game/player/Player.h"
#include "tests/game/creature/core/AIFixture.h"

#include <functional>

using namespace engine;
using primeval::testing::AITest;

namespace {

// Checks each axis on its own to within 0.001, for goals worked out from bearings and cell sizes.
// A miss on one axis does not stop the other two from being reported.
void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

class AICoreTest : public AITest {
protected:
    // The seven arguments stay the same in every call, so outcomes differ only through the
    // creature's fields, the scene and the forced draws.
    void Choose(Creature& c) { c.AICore(1, 2, 0, 0, 5, 6, 7); }
    // Grass on detail layer 0 in the cell just south-west of the origin's cell.
    void PaintGrass() { manager->tdata->SetDetailLayer(31, 30, 0, {{1}}); }
    // Zeroes the whole 64 x 64 cell map on both layers. The terrain data is shared by the cases of
    // a loop, so grass painted for one would still be there for the next.
    void ClearGrass() {
        for (int layer = 0; layer < 2; ++layer)
            manager->tdata->SetDetailLayer(0, 0, layer,
                                           std::vector<std::vector<int>>(64, std::vector<int>(64, 0)));
    }
};

TEST_F(AICoreTest, ChoosesAGoalByWaypointNeedsHerdAndWandering) {
    // Each need is tested by a draw against it, each draw only when its test is
    // reached; the wander point (distance, then heading) is forced to (0, 0, 10).
    Creature* mate = Spawn("Mate", Vector3(0, 0, -20)); // a plant eater of the same kind, 20 behind
    // `forced` feeds the random draws in order, and `taken` lists the ranges that must have been
    // asked for. A range missing from `taken` shows that its test was never reached, which the
    // chosen behavior alone could not show.
    struct Case {
        const char* name;
        std::function<void(Creature&)> setup;
        std::vector<double> forced;
        const char* behavior;
        std::vector<std::string> taken;
        Vector3 goal; // (0, 0, 0): only "some point"
    };
    const Vector3 wander(0, 0, 10);
    // The priority is captured by copy because the inner lambda is kept in the table and runs
    // after this call has returned. A waypoint is taken when the draw is below its priority: 99 <
    // 100 passes, 0 < 0 does not.
    const auto waypoint = [](int priority) {
        return [priority](Creature& c) {
            c.PathEditor = {{SceneObject::FindByName("Waypoint A"), Creature::PathType::Walk,
                             Creature::TargetAction::None, priority}};
        };
    };
    // The tests run in the order waypoint, water, food, rest, herd, and a need wins when the draw
    // exceeds it: with water at 20 a draw of 74 sends the creature to drink, while a 0 passes on
    // to the next test. Cases without waypoints make no [0,100) draw.
    const std::vector<Case> cases = {
        {"a waypoint of priority 100 is taken at 99",
         waypoint(100),
         {99},
         "ToWaypoint",
         {"[0,100)"},
         Vector3(0, 0, 40)},
        {"a waypoint of priority 0 is not taken at 0",
         waypoint(0),
         {0, 0, 0, 0, 1, 10, 0},
         "ToPath",
         {"[0,100)", "[0,75)", "[0,75)", "[0,50)", "[0,2)", "[6,15]", "[-45,45]"},
         wander},
        {"a thirsty walker goes to the pond",
         [](Creature& c) { c.Water = 20; },
         {74},
         "ToWater",
         {"[0,75)"},
         Vector3(30, 0.8f, 0)},
        {"water at 75 never sends it to water; no grass: it wanders on the same step",
         [](Creature& c) {
             // The highest draw from [0,75) is 74, so water at 75 can never lose. The second 74
             // beats the food of 20, but the cleared map has no grass. The choice then falls
             // straight through to wandering, without the rest and herd draws.
             c.Water = 75;
             c.Food = 20;
         },
         {74, 74, 10, 0},
         "ToPath",
         {"[0,75)", "[0,75)", "[6,15]", "[-45,45]"},
         wander},
        {"a creature that cannot walk draws no water test; it grazes",
         [this](Creature& c) {
             // Water at 0 would make any water test likely to win, so the single [0,75) draw can
             // only be the food test. The painted cell (31, 30) lies 1 and 2 cells of 3.125 from
             // the origin's cell (32, 32), hence the goal (-3.125, 0, -6.25).
             c.CanWalk = false;
             c.Water = 0;
             c.Food = 20;
             PaintGrass();
         },
         {74},
         "ToFood",
         {"[0,75)"},
         Vector3(-3.125f, 0, -6.25f)},
        {"a hungry meat eater without a corpse hunts",
         [](Creature& c) {
             // The leading 0 gets past the water test and 74 beats the food of 20. No corpse lies
             // about, so the search for food turns into a hunt for the mate, aimed at its centre
             // of mass 1 above the ground.
             c.Herbivorous = false;
             c.Food = 20;
         },
         {0, 74},
         "ToHunt",
         {"[0,75)", "[0,75)"},
         Vector3(0, 1, -20)},
        {"a tired walker goes to rest",
         [](Creature& c) { c.Stamina = 10; },
         {0, 0, 49, 10, 0},
         "ToRepose",
         {"[0,75)", "[0,75)", "[0,50)", "[6,15]", "[-45,45]"},
         wander},
        {"stamina at 50 never rests",
         [](Creature& c) { c.Stamina = 50; },
         {0, 0, 49, 1, 10, 0},
         "ToPath",
         {"[0,75)", "[0,75)", "[0,50)", "[0,2)", "[6,15]", "[-45,45]"},
         wander},
        {"a swimmer draws no rest test",
         [](Creature& c) {
             // With stamina at 0 a rest test would be all but certain to win; the missing [0,50)
             // range shows it is skipped. The 1 then declines the herd and leaves wandering.
             c.CanSwim = true;
             c.Stamina = 0;
         },
         {0, 0, 1, 10, 0},
         "ToPath",
         {"[0,75)", "[0,75)", "[0,2)", "[6,15]", "[-45,45]"},
         wander},
        {"one in two joins its herd",
         [](Creature&) {},
         {0, 0, 49, 0},
         "ToHerd",
         {"[0,75)", "[0,75)", "[0,50)", "[0,2)"},
         Vector3(0, 1, -20)},
    };
    for (const Case& c : cases) {
        ClearGrass();
        Creature* chooser = Spawn("Chooser", Vector3::Zero());
        c.setup(*chooser);
        // Recording starts after the spawn and the setup, so that the list holds the draws of this
        // one choice and the forced values are not used up earlier.
        Draws(c.forced);
        Choose(*chooser);
        Random::StopRecording();
        EXPECT_EQ(chooser->behavior, c.behavior) << c.name;
        EXPECT_EQ(Taken(), c.taken) << c.name;
        // A newly chosen goal starts its countdown at 4000, whatever its kind.
        EXPECT_FLOAT_EQ(chooser->behaviorCount, 4000.0f) << c.name;
        // A zero goal in the table turns off the exact comparison and leaves the check below, as a
        // zero posTGT is also how the AI marks having no goal.
        if (c.goal != Vector3::Zero()) ExpectNear(chooser->posTGT, c.goal, c.name);
        EXPECT_NE(chooser->posTGT, Vector3::Zero()) << c.name;
        // A chooser left standing at the origin would be a mate or prey for the next one, nearer
        // than the creature the table expects.
        DestroyImmediate(&chooser->Object());
    }
    EXPECT_EQ(mate->behavior, ""); // only read
}

TEST_F(AICoreTest, TheChosenTargetsOfWaypointHuntAndHerd) {
    Creature* mate = Spawn("Mate", Vector3(0, 0, -20));
    Creature* c = Spawn("Chooser", Vector3::Zero());
    SceneObject* a = SceneObject::FindByName("Waypoint A");
    SceneObject* b = SceneObject::FindByName("Waypoint B");
    // Priority 100 lies above every draw from [0,100), so the waypoints are taken for certain and
    // no draws need forcing.
    c->PathEditor = {{a, Creature::PathType::Walk, Creature::TargetAction::None, 100},
                     {b, Creature::PathType::Run, Creature::TargetAction::None, 100}};
    // nextPath past the last waypoint wraps to the first.
    c->nextPath = 2;
    Choose(*c);
    EXPECT_EQ(c->nextPath, 0);
    EXPECT_EQ(c->objTGT.Get(), a);
    // Clearing the point ends the goal. Otherwise the next call would carry on with the running
    // goal and not choose again.
    c->posTGT = Vector3::Zero();
    c->nextPath = 1;
    Choose(*c);
    EXPECT_EQ(c->objTGT.Get(), b);
    EXPECT_EQ(c->posTGT, b->Position());

    // The waypoints have to go first: at priority 100 they would win before any need is tested,
    // and would use up a forced draw.
    c->PathEditor.clear();
    c->posTGT = Vector3::Zero();
    c->Herbivorous = false;
    c->Food = 20;
    Draws({0, 74});
    Choose(*c);
    EXPECT_EQ(c->objTGT.Get(), &mate->Object());

    c->Herbivorous = true;
    c->Food = 100;
    c->posTGT = Vector3::Zero();
    // The hunt above left the same mate in objTGT, so without this reset the check below could
    // pass on the old value.
    c->objTGT.Reset();
    Draws({0, 0, 49, 0});
    Choose(*c);
    EXPECT_EQ(c->behavior, "ToHerd");
    EXPECT_EQ(c->objTGT.Get(), &mate->Object());
    EXPECT_EQ(c->lookTGT, mate->Object().Position());
}

// A goal is running when posTGT is not zero. The custom target search comes before the enemy
// search, and a target it takes ends the scan; the enemy search gets its turn when the list yields
// nothing.
TEST_F(AICoreTest, WhileAGoalRunsACustomTargetTakenOnTheScanStepSkipsTheEnemyScan) {
    // Hunting and 20 away, it is within the 50 at which threats are seen, so an enemy scan that
    // does run turns the grazer to flight.
    Creature* hunter = Spawn("Hunter", Vector3(0, 0, 20), 180);
    hunter->Herbivorous = false;
    hunter->behavior = "ToHunt";
    SceneObject* marker = SceneObject::FindByName("Waypoint A");
    for (const bool withFriend : {true, false}) {
        Creature* c = Spawn("Grazer", Vector3::Zero());
        c->behavior = "ToPath";
        c->posTGT = Vector3(0, 0, -10);
        c->behaviorCount = 100;
        // Both searches look around only when loop is 0.
        c->loop = 0;
        if (withFriend) c->TargetEditor = {{marker, Creature::TargetType::Friend, 0}};
        Choose(*c);
        EXPECT_EQ(c->behavior, withFriend ? "ToFriend" : "ToFlee");
        // One step is counted off after the scans: joining the friend keeps the old countdown, 100
        // - 1 = 99, while flight first sets it to 1000, giving 999.
        EXPECT_EQ(c->behaviorCount, withFriend ? 99.0f : 999.0f); // the flight's own countdown
        DestroyImmediate(&c->Object());
    }
    // Off the scan step neither scan runs: the goal just goes on.
    Creature* c = Spawn("Grazer", Vector3::Zero());
    // loop is not set here, unlike above. The hunter still stands within sight, so an enemy scan
    // would show up as a flight.
    c->behavior = "ToPath";
    c->posTGT = Vector3(0, 0, -10);
    c->behaviorCount = 100;
    Choose(*c);
    EXPECT_EQ(c->behavior, "ToPath");
    EXPECT_FLOAT_EQ(c->behaviorCount, 99.0f);
}

// ---------------------------------------------------------------- followers

class FollowerTest : public AICoreTest {
protected:
    void SetUp() override {
        AICoreTest::SetUp();
        playerCreature = Spawn("Player", Vector3::Zero());
        playerCreature->UseAI = false;
        // FindPlayer goes by this component: once it is destroyed there is no player, even though
        // the creature still stands.
        player = playerCreature->Object().AddComponent<Player>();
        follower = Spawn("Follower", Vector3(0, 0, -5));
        follower->IsFollower = true;
    }
    Creature* playerCreature = nullptr;
    Player* player = nullptr;
    Creature* follower = nullptr;
};

TEST_F(FollowerTest, RegroupsBeyondSixTimesThePlayersWithersAndRunsBeyondTwelve) {
    // The player's withers are 1.5: the follower regroups beyond 9 and runs beyond 18.
    struct Case {
        float distance;
        const char* running; // the goal running, "" for none
        const char* behavior;
        bool goal;
        // Compared only in the cases that start with a goal running.
        int move;
    };
    const Case cases[] = {
        {10.5f, "", "ToFriend", true, 0},         // no goal: FindPlayer asks it to regroup
        {10.5f, "ToHunt", "ToHunt", false, 0},    // beyond 6 x: drops its goal and stops
        {9.5f, "", "ToFriend", true, 0},          // between 6 and 7 x: the same, on both paths
        {9.5f, "ToHunt", "ToHunt", false, 0},
        {10.5f, "ToFriend", "ToFriend", true, 1}, // already regrouping: walks on
        {20.0f, "ToFriend", "ToFriend", true, 2}, // beyond 12 x: runs
        {8.0f, "ToFriend", "ToFriend", false, 0}, // within 6 x: arrived
    };
    for (const Case& c : cases) {
        Place(*follower, Vector3(0, 0, -c.distance));
        // 7 is none of the expected values, so a 0 afterwards proves that the AI itself stopped
        // the creature.
        follower->anm->SetInteger("Move", 7);
        follower->behavior = c.running;
        follower->behaviorCount = 100;
        // An empty string counts as no goal here, so those cases start with a zero point and
        // choose afresh; the others need a non-zero point to count as running.
        follower->posTGT = *c.running ? Vector3(0, 1, 0) : Vector3::Zero();
        follower->objTGT = *c.running ? &playerCreature->Object() : nullptr;
        Choose(*follower);
        const std::string what = std::string(c.running) + " at " + std::to_string(c.distance);
        EXPECT_EQ(follower->behavior, c.behavior) << what;
        EXPECT_EQ(follower->posTGT != Vector3::Zero(), c.goal) << what;
        if (*c.running) {
            EXPECT_EQ(follower->anm->GetInteger("Move"), c.move) << what;
        }
    }
    // The regrouping goal: the player's centre of mass, looking at the player.
    Place(*follower, Vector3(0, 0, -10.5f));
    follower->posTGT = Vector3::Zero();
    Choose(*follower);
    EXPECT_EQ(follower->objTGT.Get(), &playerCreature->Object());
    EXPECT_EQ(follower->posTGT, Vector3(0, 1, 0));
    EXPECT_EQ(follower->lookTGT, Vector3::Zero()); // the player's position
    EXPECT_FLOAT_EQ(follower->behaviorCount, 4000.0f);
    EXPECT_EQ(follower->playerCrea.Get(), playerCreature);
}

// The follower stands 5 away, inside the regrouping distance of 9, so what it does depends on the
// player's goal. Copying a hunt or fight needs a living target other than itself; a meal needs
// food below 75, so 74 copies and 75 does not.
TEST_F(FollowerTest, NearThePlayerCopiesItsGoal) {
    Creature* prey = Spawn("Prey", Vector3(5, 0, 5));
    struct Case {
        const char* name;
        const char* playerBehavior;
        bool targetsFollower;
        Vector3 playerGoal;
        float preyHealth, food, water;
        const char* behavior;
        bool copiesTarget;
        Vector3 goal;
    };
    // Away from the prey at (5, 0, 5), so a matching goal must come from the player's point and
    // not from the prey's position.
    const Vector3 spot(3, 0, 3);
    const Case cases[] = {
        {"a hunt", "Hunt", false, spot, 100, 100, 100, "ToHunt", true, spot},
        {"a hunt without a point goes to the player", "Hunt", false, Vector3::Zero(), 100, 100, 100, "ToHunt",
         true, Vector3(0, 1, 0)},
        {"a hunt on a dead prey", "Hunt", false, spot, 0, 100, 100, "Follower", false, Vector3::Zero()},
        {"a hunt on the follower itself", "Hunt", true, spot, 100, 100, 100, "Follower", false,
         Vector3::Zero()},
        {"a fight", "Battle", false, spot, 100, 100, 100, "Battle", true, spot},
        {"a meal while hungry", "Food", false, spot, 100, 74, 100, "ToFood", true, spot},
        {"a meal while fed", "Food", false, spot, 100, 75, 100, "Follower", false, Vector3::Zero()},
        {"a drink while thirsty", "Water", false, spot, 100, 100, 50, "ToWater", false, spot},
        {"nothing to copy", "Player", false, spot, 100, 100, 100, "Follower", false, Vector3::Zero()},
    };
    for (const Case& c : cases) {
        playerCreature->behavior = c.playerBehavior;
        playerCreature->objTGT = c.targetsFollower ? &follower->Object() : &prey->Object();
        playerCreature->posTGT = c.playerGoal;
        prey->Health = c.preyHealth;
        follower->Food = c.food;
        follower->Water = c.water;
        // Target and point are cleared for each case, but behavior is not: after the hunts it is
        // still ToHunt, so reading Follower next shows that FindPlayer writes it even with nothing
        // to copy.
        follower->objTGT.Reset();
        follower->posTGT = Vector3::Zero();
        // True means a player was found that it can follow, including the cases where no goal is
        // copied.
        EXPECT_TRUE(follower->FindPlayer()) << c.name;
        EXPECT_EQ(follower->behavior, c.behavior) << c.name;
        EXPECT_EQ(follower->objTGT.Get(), c.copiesTarget ? &prey->Object() : nullptr) << c.name;
        EXPECT_EQ(follower->posTGT, c.goal) << c.name;
    }
}

// Each obstacle is lifted before the next is set, except the player's death, so that every refusal
// has its own cause.
TEST_F(FollowerTest, FindsNoGoalWithoutAPlayerItCanReach) {
    follower->behavior = "Follower";
    // The player in water and a follower that cannot swim.
    playerCreature->IsInWater = true;
    EXPECT_FALSE(follower->FindPlayer());
    // A swimmer that cannot walk cannot follow a player on land.
    playerCreature->IsInWater = false;
    follower->CanSwim = true;
    follower->CanWalk = false;
    EXPECT_FALSE(follower->FindPlayer());
    follower->CanWalk = true;
    // A dead player.
    playerCreature->Health = 0;
    EXPECT_FALSE(follower->FindPlayer());
    EXPECT_EQ(follower->posTGT, Vector3::Zero());
    EXPECT_EQ(follower->behavior, "Follower");
    // No player at all: the goal is cleared.
    follower->objTGT = &playerCreature->Object();
    // A target and a point are set so that their clearing can be seen. Only the Player component
    // is destroyed next, so the target object still exists and a null objTGT means it was reset.
    follower->posTGT = Vector3(1, 2, 3);
    DestroyImmediate(player);
    EXPECT_FALSE(follower->FindPlayer());
    EXPECT_EQ(follower->objTGT.Get(), nullptr);
    EXPECT_EQ(follower->posTGT, Vector3::Zero());
}

TEST_F(FollowerTest, OutsideTheGameSceneAFollowerFollowsItsCustomFriend) {
    // At 40 away the regrouping rule of the game scene would drop the ToPath goal and stop the
    // creature. Here the goal goes on and the custom target list decides.
    manager->environmentState = Manager::EnvironmentState::HomeScene;
    follower->TargetEditor = {{&playerCreature->Object(), Creature::TargetType::Friend, 5000}};
    follower->behavior = "ToPath";
    follower->posTGT = Vector3(0, 0, -30);
    follower->behaviorCount = 100;
    Place(*follower, Vector3(0, 0, -40)); // far beyond 6 x the player's withers: no regrouping rule here
    // On the scan step the friend entry is read; 40 is within its range of 5000 and beyond the
    // running distance of 18, hence the run checked below.
    follower->loop = 0;
    Choose(*follower);
    EXPECT_EQ(follower->behavior, "ToFriend");
    EXPECT_EQ(follower->objTGT.Get(), &playerCreature->Object());
    EXPECT_EQ(follower->anm->GetInteger("Move"), 2); // beyond 12 x the player's withers it runs
}

} // namespace
