// The AI's searches: water, food, prey, mates, custom targets, enemies and paths.
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Objects.h"
#include "tests/game/creature/core/AIFixture.h"

using namespace engine;
using primeval::testing::AITest;

namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// A solid box (default layer) standing on the meadow.
SceneObject* Wall(const Vector3& position, const Vector3& size) {
    SceneObject* o = SceneObject::Create("Wall");
    o->SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->SetCenter(Vector3(0, size.y / 2, 0));
    box->SetSize(size);
    return o;
}

// ---------------------------------------------------------------- water

class FindWaterTest : public AITest {};

TEST_F(FindWaterTest, FindsThePondOnlyWhereItsBedIsWithinOneUnit) {
    SceneObject* pond = SceneObject::FindByName("Pond");
    Creature* c = Spawn("Drinker", Vector3::Zero());
    struct Case {
        float depth;
        bool found;
    };
    for (const Case k : {Case{0.8f, true}, Case{1.2f, false}}) {
        pond->SetPosition(Vector3(39, k.depth, 0)); // the meadow is the bed
        Physics::SyncTransforms();
        c->objTGT = pond;
        c->posTGT = Vector3(1, 1, 1);
        EXPECT_EQ(c->FindWater(), k.found) << k.depth;
        EXPECT_EQ(c->objTGT.Get(), nullptr);
        if (k.found) {
            // Rings 1.5 apart: the first probe on the water is 30 east (ring 20, bearing 90).
            EXPECT_EQ(c->behavior, "ToWater");
            ExpectNear(c->posTGT, Vector3(30, 0.8f, 0));
        } else {
            EXPECT_EQ(c->posTGT, Vector3::Zero());
        }
    }
}

TEST_F(FindWaterTest, RingsAreOneWithersSizeApartForSmallCreaturesToo) {
    // A shallow pond (surface 0.4, below every probe's height); the first probe on it
    // lies on bearing 90 at the first ring past its west shore at 29.
    SceneObject::FindByName("Pond")->SetPosition(Vector3(39, 0.4f, 0));
    Physics::SyncTransforms();
    Creature* c = Spawn("Drinker", Vector3::Zero());
    struct Case {
        float withers;
        float ring;
    };
    for (const Case k : {Case{1.5f, 30.0f}, Case{0.7f, 29.4f}, Case{0.45f, 29.25f}}) {
        c->withersSize = k.withers;
        ASSERT_TRUE(c->FindWater()) << k.withers;
        ExpectNear(c->posTGT, Vector3(k.ring, 0.4f, 0), std::to_string(k.withers));
    }
}

TEST_F(FindWaterTest, SkipsBlockedBearingsAndScenesWithoutWater) {
    Creature* c = Spawn("Drinker", Vector3::Zero());
    Wall(Vector3(20, 0, 0), Vector3(1, 4, 1));
    ASSERT_TRUE(c->FindWater());
    // Bearing 90 is blocked at every ring; the first free probe on the water is further out.
    EXPECT_GT(c->posTGT.x, 29.0f);
    EXPECT_NE(c->posTGT.z, 0.0f);

    manager->HaveWater = false;
    c->behavior = "ToPath";
    c->posTGT = Vector3(1, 2, 3);
    c->objTGT = &c->Object();
    EXPECT_FALSE(c->FindWater());
    EXPECT_EQ(c->behavior, "ToPath");
    EXPECT_EQ(c->posTGT, Vector3(1, 2, 3));
    EXPECT_EQ(c->objTGT.Get(), &c->Object());
}

TEST_F(FindWaterTest, ACreatureWithoutWithersEndsItsSearch) {
    // Rings are never closer than a tenth of a unit: a withers size of 0 (or a tiny
    // one) searches at most 2000 rings instead of never ending.
    Creature* c = Spawn("Flat", Vector3(35, 0, 0));
    for (const float withers : {0.0f, 1e-6f}) {
        c->withersSize = withers;
        c->posTGT = Vector3(1, 1, 1);
        EXPECT_FALSE(c->FindWater()) << withers; // its probes start on the meadow, under the surface
        EXPECT_EQ(c->posTGT, Vector3::Zero());
    }
}

// ---------------------------------------------------------------- food

class FindFoodTest : public AITest {
protected:
    void SetUp() override {
        AITest::SetUp();
        for (int layer = 0; layer < 2; ++layer)
            manager->tdata->SetDetailLayer(0, 0, layer,
                                           std::vector<std::vector<int>>(64, std::vector<int>(64, 0)));
    }
    void Grass(int x, int z, int layer, int density = 1) {
        manager->tdata->SetDetailLayer(x, z, layer, {{density}});
    }
};

TEST_F(FindFoodTest, AGrazerTakesTheFirstGrassCellAroundItsOwnWithAFreeWay) {
    // At the origin the grazer's detail cell is (32, 32); it looks at x 30, 31 within z 30, 31
    // (z outer), each through the layers in order. A cell is 3.125 wide.
    Creature* c = Spawn("Grazer", Vector3::Zero());
    Grass(30, 31, 0);
    Grass(31, 30, 1);
    Grass(31, 31, 0, 0); // no density: nothing
    c->objTGT = &c->Object();
    ASSERT_TRUE(c->FindFood());
    EXPECT_EQ(c->behavior, "ToFood");
    EXPECT_EQ(c->objTGT.Get(), nullptr);
    ExpectNear(c->posTGT, Vector3(-3.125f, 0, -6.25f));
    ExpectNear(c->FoodGrassV, Vector3(-3.125f, 0, -6.25f));

    // A wall across the way to that cell: the next one is taken.
    Wall(Vector3(-2, 0, -4), Vector3(0.6f, 4, 0.6f));
    ASSERT_TRUE(c->FindFood());
    ExpectNear(c->posTGT, Vector3(-6.25f, 0, -3.125f));

    // A density below 1 is no grass.
    manager->tdata->SetDetailLayer(30, 31, 0, {{0}});
    EXPECT_FALSE(c->FindFood());
    EXPECT_EQ(c->posTGT, Vector3::Zero());
}

TEST_F(FindFoodTest, CellsBeyondTheTerrainsEdgesAreSkipped) {
    // Grass along every edge of the map; a grazer at a corner or beyond the terrain
    // reads only cells inside it.
    for (int i = 0; i < 64; ++i) {
        Grass(i, 63, 0);
        Grass(63, i, 0);
    }
    struct Case {
        Vector3 position;
        bool found;
    };
    const Case cases[] = {
        {Vector3(-99.5f, 0, -99.5f), false}, // cell (0, 0): its neighbours -2 and -1 are outside
        {Vector3(-120, 0, 50), false},       // west of the terrain
        {Vector3(150, 0, 150), false},       // north-east of it: cells past 63
        {Vector3(99.9f, 0, 99.9f), false},   // cell (63, 63): reads 61 and 62 only
        {Vector3(100.5f, 0, 0), true},       // cell 64 (just outside): reads the edge cell 63
    };
    Creature* c = Spawn("Grazer", Vector3::Zero());
    for (const Case& k : cases) {
        Place(*c, k.position);
        EXPECT_EQ(c->FindFood(), k.found) << k.position.x << ", " << k.position.z;
    }
}

TEST_F(FindFoodTest, ATreeBrowserFindsTheTreeOnItsTreeLayer) {
    Creature* c = Spawn("Browser", Vector3::Zero());
    c->withersSize = 10; // above 8: browses trees
    SceneObject* marker = SceneObject::FindByName("Waypoint A");
    c->objTGT = marker;
    ASSERT_TRUE(c->FindFood());
    EXPECT_EQ(c->behavior, "ToFood");
    EXPECT_EQ(c->objTGT.Get(), marker); // left as it was
    // The tree (x -31..-29, z 29..31) met on its far side, at the browser's withers height.
    EXPECT_NEAR(c->posTGT.y, 10.0f, 1e-3f);
    EXPECT_GE(c->posTGT.x, -31.01f);
    EXPECT_LE(c->posTGT.x, -28.99f);
    EXPECT_GE(c->posTGT.z, 28.99f);
    EXPECT_LE(c->posTGT.z, 31.01f);

    // The tree is not on the tree layer any more: nothing.
    SceneObject::FindByName("Tree")->SetLayer(0);
    EXPECT_FALSE(c->FindFood());
    EXPECT_EQ(c->objTGT.Get(), nullptr);
    EXPECT_EQ(c->posTGT, Vector3::Zero());
}

TEST_F(FindFoodTest, WithoutATerrainAGrazerFindsNothing) {
    Creature* c = Spawn("Grazer", Vector3::Zero());
    Grass(31, 30, 0);
    manager->T.Reset();
    c->posTGT = Vector3(1, 1, 1);
    EXPECT_FALSE(c->FindFood());
    EXPECT_EQ(c->posTGT, Vector3::Zero());
}

TEST_F(FindFoodTest, AMeatEaterTakesTheFirstCorpseInReachAndMedium) {
    Creature* c = Spawn("Scavenger", Vector3::Zero());
    c->Herbivorous = false;
    Creature* gone = Spawn("Gone", Vector3(0, 0, 5));
    gone->IsDead = true;
    Creature* alive = Spawn("Alive", Vector3(0, 0, 10));
    Creature* far = Spawn("Far", Vector3(0, 0, 201));
    far->IsDead = true;
    Creature* wet = Spawn("Wet", Vector3(0, 0, 30));
    wet->IsDead = true;
    wet->IsInWater = true;
    Creature* corpse = Spawn("Corpse", Vector3(0, 0, 40));
    corpse->IsDead = true;
    DestroyImmediate(&gone->Object()); // still listed: skipped
    ASSERT_TRUE(c->FindFood());
    EXPECT_EQ(c->behavior, "ToFood");
    EXPECT_EQ(c->objTGT.Get(), &corpse->Object());
    EXPECT_EQ(c->posTGT, Vector3(0, 1, 40));

    // A swimmer takes the one in water.
    c->CanSwim = true;
    c->CanWalk = false;
    ASSERT_TRUE(c->FindFood());
    EXPECT_EQ(c->objTGT.Get(), &wet->Object());
    EXPECT_EQ(alive->IsDead, false);
}

// ---------------------------------------------------------------- prey

class FindPreyTest : public AITest {};

TEST_F(FindPreyTest, TakesPreyByWithersSizeKindAndHunger) {
    // The hunter's withers are 1.5: plant eaters below 4.5, other meat eaters below
    // 2.25, and while starving anything below 4.5.
    struct Case {
        const char* name;
        bool herbivore;
        float withers;
        bool sameKind;
        float food;
        bool result;
        bool hunted; // objTGT set to the candidate
    };
    const Case cases[] = {
        {"a plant eater just under three times", true, 4.49f, false, 50, true, true},
        {"a plant eater of exactly three times", true, 4.5f, false, 50, false, false},
        {"a meat eater just under one and a half times", false, 2.24f, false, 50, false, true},
        {"a meat eater of one and a half times", false, 2.25f, false, 50, false, false},
        {"a meat eater of its own kind", false, 1.0f, true, 50, false, false},
        {"its own kind while starving", false, 1.0f, true, 0, true, true},
        {"a large meat eater while starving", false, 4.49f, false, 0, true, true},
        {"a meat eater of three times while starving", false, 4.5f, false, 0, false, false},
        {"a plant eater of three times while starving", true, 4.5f, false, 0, false, false},
    };
    Creature* hunter = Spawn("Hunter", Vector3::Zero());
    hunter->Herbivorous = false;
    for (const Case& k : cases) {
        Creature* prey = Spawn("Prey", Vector3(0, 0, 20));
        prey->Herbivorous = k.herbivore;
        prey->withersSize = k.withers;
        if (!k.sameKind) prey->specie = "Other";
        hunter->Food = k.food;
        hunter->behavior = "";
        hunter->objTGT.Reset();
        hunter->posTGT = Vector3::Zero();
        EXPECT_EQ(hunter->FindPrey(), k.result) << k.name;
        EXPECT_EQ(hunter->objTGT.Get() == &prey->Object(), k.hunted) << k.name;
        EXPECT_EQ(hunter->behavior, k.hunted ? "ToHunt" : "") << k.name;
        if (k.hunted) {
            EXPECT_EQ(hunter->posTGT, Vector3(0, 1, 20)) << k.name;
        }
        DestroyImmediate(&prey->Object());
    }
}

TEST_F(FindPreyTest, SkipsGoneFarAndOutOfMediumCreaturesAndMayAimAtTwoCreatures) {
    Creature* hunter = Spawn("Hunter", Vector3::Zero());
    hunter->Herbivorous = false;
    Creature* gone = Spawn("Gone", Vector3(0, 0, 5));
    Creature* far = Spawn("Far", Vector3(0, 0, 201));
    Creature* wet = Spawn("Wet", Vector3(0, 0, 10));
    wet->IsInWater = true;
    DestroyImmediate(&gone->Object());
    EXPECT_FALSE(hunter->FindPrey());
    EXPECT_EQ(hunter->objTGT.Get(), nullptr);
    EXPECT_EQ(far->behavior, "");

    // Starving: a large meat eater becomes the starving candidate, then a small meat
    // eater of another kind takes objTGT; the goal point stays on the first.
    DestroyImmediate(&wet->Object());
    Creature* big = Spawn("Big", Vector3(0, 0, 10));
    big->Herbivorous = false;
    big->withersSize = 4;
    Creature* small = Spawn("Small", Vector3(10, 0, 0));
    small->Herbivorous = false;
    small->withersSize = 1;
    small->specie = "Other";
    hunter->Food = 0;
    EXPECT_TRUE(hunter->FindPrey());
    EXPECT_EQ(hunter->objTGT.Get(), &small->Object());
    EXPECT_EQ(hunter->posTGT, Vector3(0, 1, 10));
}

// ---------------------------------------------------------------- enemies

class FindEnemyTest : public AITest {};

TEST_F(FindEnemyTest, FleesOrFightsByThreatSizeAndHealth) {
    // Both creatures are 3 long (boxscale z 1.5) unless the case changes the other's.
    struct Case {
        const char* name;
        bool selfHerbivore;
        bool otherHerbivore;
        const char* otherBehavior;
        bool targetsSelf;
        float otherLength; // boxscale z
        float selfHealth;
        bool sameKind;
        float distance;
        const char* behavior; // "" nothing found
        float count;          // the countdown after it (100 before)
    };
    const Case cases[] = {
        {"a hunting meat eater makes a plant eater flee", true, false, "ToHunt", false, 1.5f, 100, false, 20,
         "ToFlee", 1000},
        {"one fighting it: the plant eater fights back", true, false, "Battle", true, 1.5f, 100, false, 20,
         "Battle", 1000},
        {"one fighting another: no threat", true, false, "Battle", false, 1.5f, 100, false, 20, "", 100},
        {"a plant eater at health 25 flees", true, false, "Hunt", true, 1.5f, 25, false, 20, "ToFlee", 1000},
        {"one under a third of the threat flees", true, false, "Hunt", true, 4.5f, 100, false, 20, "ToFlee",
         1000},
        {"one just over a third fights", true, false, "Hunt", true, 4.49f, 100, false, 20, "Battle", 1000},
        {"a threat beyond 50 is unseen", true, false, "Hunt", true, 1.5f, 100, false, 50.5f, "", 100},
        {"another plant eater is no threat", true, true, "Hunt", true, 1.5f, 100, false, 20, "", 100},
        {"a meat eater flees a plant eater fighting it", false, true, "Battle", true, 1.5f, 100, false, 20,
         "ToFlee", 1000},
        {"a plant eater fighting another", false, true, "Battle", false, 1.5f, 100, false, 20, "", 100},
        {"a hunting meat eater under 1.5 times its length: fight", false, false, "Hunt", false, 2.24f, 100,
         false, 20, "Battle", 100},
        {"one of 1.5 times its length: flight", false, false, "Hunt", false, 2.25f, 100, false, 20, "ToFlee",
         100},
        {"its own kind hunting another", false, false, "ToHunt", false, 1.5f, 100, true, 20, "", 100},
        {"its own kind hunting it", false, false, "ToHunt", true, 1.5f, 100, true, 20, "Battle", 100},
    };
    for (const Case& k : cases) {
        Creature* self = Spawn("Self", Vector3::Zero());
        Creature* other = Spawn("Other", Vector3(0, 0, k.distance), 180);
        self->Herbivorous = k.selfHerbivore;
        self->Health = k.selfHealth;
        self->behavior = "ToPath";
        self->posTGT = Vector3(0, 0, -10);
        self->behaviorCount = 100;
        self->loop = 0;
        other->Herbivorous = k.otherHerbivore;
        other->behavior = k.otherBehavior;
        other->boxscale.z = k.otherLength;
        if (!k.sameKind) other->specie = "Other";
        if (k.targetsSelf) other->objTGT = &self->Object();
        const bool found = self->FindEnemy();
        EXPECT_EQ(found, *k.behavior != '\0') << k.name;
        EXPECT_EQ(self->behavior, *k.behavior ? k.behavior : "ToPath") << k.name;
        EXPECT_FLOAT_EQ(self->behaviorCount, k.count) << k.name;
        if (found) {
            EXPECT_EQ(self->objTGT.Get(), &other->Object()) << k.name;
        }
        if (self->behavior == "Battle") {
            // A plant eater aims at the centre of mass, a meat eater at the position.
            EXPECT_EQ(self->posTGT, k.selfHerbivore ? Vector3(0, 1, k.distance) : Vector3(0, 0, k.distance))
                << k.name;
        }
        DestroyImmediate(&self->Object());
        DestroyImmediate(&other->Object());
    }
}

TEST_F(FindEnemyTest, ScansOnlyOnTheScanStepAndNotWhileFightingOrFleeing) {
    Creature* self = Spawn("Self", Vector3::Zero());
    Creature* dead = Spawn("Dead", Vector3(0, 0, 10));
    dead->Herbivorous = false;
    dead->behavior = "Hunt";
    dead->Health = 0;
    Creature* hunter = Spawn("Hunter", Vector3(0, 0, 20));
    hunter->Herbivorous = false;
    hunter->behavior = "Hunt";
    hunter->specie = "Other";
    self->loop = 5;
    EXPECT_FALSE(self->FindEnemy());
    self->loop = 0;
    for (const char* busy : {"ToFlee", "Battle", "ToTarget", "Hunt", "ToHunt"}) {
        self->behavior = busy;
        EXPECT_FALSE(self->FindEnemy()) << busy;
    }
    self->behavior = "ToPath";
    ASSERT_TRUE(self->FindEnemy());
    EXPECT_EQ(self->objTGT.Get(), &hunter->Object()); // the dead one is skipped
}

// ---------------------------------------------------------------- mates

class FindFriendTest : public AITest {};

TEST_F(FindFriendTest, JoinsTheFirstMateInRangeOrSharesItsGoal) {
    Creature* self = Spawn("Self", Vector3::Zero());
    Creature* near = Spawn("Near", Vector3(0, 0, 10)); // under 25 x its width (12.5)
    Creature* other = Spawn("Stranger", Vector3(0, 0, 15));
    other->specie = "Other";
    Creature* deadMate = Spawn("DeadMate", Vector3(0, 0, 16));
    deadMate->Health = 0;
    Creature* mate = Spawn("Mate", Vector3(0, 0, 20));
    Creature* prey = Spawn("Prey", Vector3(20, 0, 0));
    const Vector3 spot(5, 0, 5);
    struct Case {
        const char* mateBehavior;
        bool targetsSelf;
        float food, water;
        const char* behavior;
        bool copied;
    };
    const Case cases[] = {
        {"ToHunt", false, 100, 100, "ToHunt", true},  {"Hunt", true, 100, 100, "ToHerd", false},
        {"Battle", false, 100, 100, "Battle", true},  {"Food", false, 74, 100, "ToFood", true},
        {"ToFood", false, 75, 100, "ToHerd", false},  {"Water", false, 100, 74, "ToWater", false},
        {"ToPath", false, 100, 100, "ToHerd", false},
    };
    for (const Case& k : cases) {
        mate->behavior = k.mateBehavior;
        mate->objTGT = k.targetsSelf ? &self->Object() : &prey->Object();
        mate->posTGT = spot;
        self->Food = k.food;
        self->Water = k.water;
        self->objTGT.Reset();
        ASSERT_TRUE(self->FindFriend()) << k.mateBehavior;
        EXPECT_EQ(self->behavior, k.behavior) << k.mateBehavior;
        if (k.copied) {
            EXPECT_EQ(self->objTGT.Get(), &prey->Object()) << k.mateBehavior;
            EXPECT_EQ(self->posTGT, spot) << k.mateBehavior;
        } else if (self->behavior == "ToHerd") {
            EXPECT_EQ(self->objTGT.Get(), &mate->Object()) << k.mateBehavior;
            EXPECT_EQ(self->posTGT, Vector3(0, 1, 20)) << k.mateBehavior;
            EXPECT_EQ(self->lookTGT, Vector3(0, 0, 20)) << k.mateBehavior;
        } else {
            EXPECT_EQ(self->posTGT, spot) << k.mateBehavior;
        }
    }
    // A swimmer takes only mates in water; none is.
    self->CanSwim = true;
    EXPECT_FALSE(self->FindFriend());
    EXPECT_EQ(self->posTGT, Vector3::Zero());
    EXPECT_EQ(near->behavior, "");
}

// ---------------------------------------------------------------- custom targets

class FindCustomTargetTest : public AITest {};

TEST_F(FindCustomTargetTest, TakesTheFirstEntryInRangeByKind) {
    SceneObject* marker = SceneObject::Create("Marker");
    struct Case {
        const char* name;
        Creature::TargetType type;
        int maxRange;
        float distance;
        bool canAttack;
        bool result;
        const char* behavior; // "" nothing taken
    };
    using T = Creature::TargetType;
    const Case cases[] = {
        {"an enemy without a range at 1000", T::Enemy, 0, 1000, true, true, "ToTarget"},
        {"an enemy at 50", T::Enemy, 0, 50, true, true, "Battle"},
        {"an enemy beyond its range", T::Enemy, 30, 40, true, false, ""},
        {"an enemy within its range", T::Enemy, 30, 25, true, true, "Battle"},
        {"an enemy near one that cannot attack", T::Enemy, 0, 49, false, true, "ToFlee"},
        {"an enemy at 50 of one that cannot attack", T::Enemy, 0, 50, false, false, ""},
        {"a friend marker", T::Friend, 0, 20, true, true, "ToFriend"},
        {"a friend marker within 10 body lengths", T::Friend, 0, 14, true, false, ""},
    };
    for (const Case& k : cases) {
        Creature* c = Spawn("Self", Vector3::Zero());
        c->CanAttack = k.canAttack;
        c->behavior = "ToPath";
        c->posTGT = Vector3(0, 0, -10);
        c->loop = 0;
        marker->SetPosition(Vector3(0, 0, k.distance));
        c->TargetEditor = {{marker, k.type, k.maxRange}};
        EXPECT_EQ(c->FindCustomTarget(), k.result) << k.name;
        EXPECT_EQ(c->behavior, *k.behavior ? k.behavior : "ToPath") << k.name;
        if (k.result) {
            EXPECT_EQ(c->objTGT.Get(), marker) << k.name;
            if (c->behavior != "ToFlee") {
                EXPECT_EQ(c->posTGT, marker->Position()) << k.name;
            }
            if (c->behavior == "ToFriend") {
                EXPECT_EQ(c->lookTGT, marker->Position()) << k.name;
            }
        }
        // Off the scan step it answers true and changes nothing.
        c->loop = 7;
        c->behavior = "ToPath";
        EXPECT_TRUE(c->FindCustomTarget()) << k.name;
        EXPECT_EQ(c->behavior, "ToPath");
        DestroyImmediate(&c->Object());
    }
}

TEST_F(FindCustomTargetTest, RemovesEntriesWhoseObjectIsGoneAndSharesAFriendsGoal) {
    Creature* c = Spawn("Self", Vector3::Zero());
    Creature* buddy = Spawn("Buddy", Vector3(0, 0, 30));
    Creature* prey = Spawn("Prey", Vector3(30, 0, 0));
    SceneObject* gone = SceneObject::Create("Gone");
    c->TargetEditor = {{gone, Creature::TargetType::Enemy, 0},
                       {buddy->Object(), Creature::TargetType::Friend, 0}};
    DestroyImmediate(gone);
    c->loop = 0;
    buddy->behavior = "Hunt";
    buddy->objTGT = &prey->Object();
    buddy->posTGT = Vector3(30, 1, 0);
    // A plant eater fights where its friend hunts; a meat eater hunts.
    for (const bool herbivore : {true, false}) {
        c->Herbivorous = herbivore;
        ASSERT_TRUE(c->FindCustomTarget());
        EXPECT_EQ(c->behavior, herbivore ? "Battle" : "ToHunt");
        EXPECT_EQ(c->objTGT.Get(), &prey->Object());
        EXPECT_EQ(c->posTGT, Vector3(30, 1, 0));
    }
    ASSERT_EQ(c->TargetEditor.size(), 1u);
    EXPECT_EQ(c->TargetEditor[0]._TargetObject.Get(), &buddy->Object());
    // Nothing to share: it follows the friend.
    buddy->behavior = "ToPath";
    ASSERT_TRUE(c->FindCustomTarget());
    EXPECT_EQ(c->behavior, "ToFriend");
    EXPECT_EQ(c->objTGT.Get(), &buddy->Object());
    EXPECT_EQ(c->posTGT, Vector3(0, 1, 30));
    EXPECT_EQ(c->lookTGT, Vector3(0, 0, 30));
    // Every entry gone: none taken, the list empty.
    DestroyImmediate(&buddy->Object());
    EXPECT_FALSE(c->FindCustomTarget());
    EXPECT_TRUE(c->TargetEditor.empty());
}

// ---------------------------------------------------------------- paths

class FindPathTest : public AITest {};

TEST_F(FindPathTest, FailedSearchesWidenTheConeUntilItResets) {
    // A walker hanging above the meadow finds no ground under any point.
    Creature* c = Spawn("Walker", Vector3(0, 50, 0));
    c->anm->SetInteger("Move", 2);
    for (int failure = 1; failure <= 20; ++failure) {
        Draws();
        EXPECT_FALSE(c->FindPath(false));
        Random::StopRecording();
        const float cone = 45.0f + 5.0f * static_cast<float>(failure - 1);
        EXPECT_EQ(Taken(), (std::vector<std::string>{"[6,15]", "[-" + std::to_string(int(cone)) + "," +
                                                                   std::to_string(int(cone)) + "]"}))
            << failure;
    }
    EXPECT_FLOAT_EQ(c->angleAdd, 100.0f); // the twenty-first search draws within 145 either side
    EXPECT_EQ(c->anm->GetInteger("Move"), 0);
    EXPECT_EQ(c->posTGT, Vector3::Zero());
    for (int failure = 21; failure <= 73; ++failure) EXPECT_FALSE(c->FindPath(false));
    EXPECT_FLOAT_EQ(c->angleAdd, 365.0f);

    // Past 360 the next search resets the cone and fails whatever it finds.
    Place(*c, Vector3::Zero());
    c->posTGT = Vector3(1, 1, 1);
    EXPECT_FALSE(c->FindPath(false));
    EXPECT_FLOAT_EQ(c->angleAdd, 0.0f);
    EXPECT_EQ(c->posTGT, Vector3::Zero());
    // A success keeps the cone at 45 and takes the ground point.
    Draws({10, 90});
    ASSERT_TRUE(c->FindPath(false));
    ExpectNear(c->posTGT, Vector3(10, 0, 0));
    EXPECT_FLOAT_EQ(c->angleAdd, 0.0f);
    c->angleAdd = 20;
    ASSERT_TRUE(c->FindPath(false));
    EXPECT_FLOAT_EQ(c->angleAdd, 0.0f);
}

TEST_F(FindPathTest, DrawsByMediumAndFleesAlongTheTargetsHeading) {
    struct Case {
        const char* name;
        bool fly, walk, swim, onGround, inWater, onWater, lowAltitude;
        float posY;
        bool invert;
        std::vector<std::string> taken;
    };
    const Case cases[] = {
        {"a walker", false, true, false, true, false, false, false, 0, false, {"[6,15]", "[-45,45]"}},
        {"a walker fleeing", false, true, false, true, false, false, false, 0, true, {"[6,15]", "[-15,15]"}},
        {"a flyer on the ground",
         true,
         true,
         false,
         true,
         false,
         false,
         false,
         0,
         false,
         {"[-90,0]", "[15,30]", "[-45,45]"}},
        {"a flyer high up",
         true,
         false,
         false,
         false,
         false,
         false,
         false,
         -151,
         false,
         {"[0,45]", "[15,30]", "[-45,45]"}},
        {"a flyer lower",
         true,
         false,
         false,
         false,
         false,
         false,
         false,
         -149,
         false,
         {"[-15,0]", "[15,30]", "[-45,45]"}},
        {"a low flyer over 75",
         true,
         false,
         false,
         false,
         false,
         false,
         true,
         -76,
         false,
         {"[0,45]", "[15,30]", "[-45,45]"}},
        {"a swimmer out of water",
         false,
         false,
         true,
         true,
         false,
         false,
         false,
         0,
         false,
         {"[0,45]", "[6,22.5]", "[-45,45]"}},
        {"a swimmer under water",
         false,
         false,
         true,
         false,
         true,
         false,
         false,
         0,
         false,
         {"[-60,60]", "[6,22.5]", "[-45,45]"}},
        {"a swimmer at the surface",
         false,
         false,
         true,
         false,
         false,
         true,
         false,
         0,
         false,
         {"[0,45]", "[6,22.5]", "[-45,45]"}},
        {"a bottom swimmer on the ground",
         false,
         false,
         true,
         true,
         true,
         false,
         true,
         0,
         false,
         {"[6,22.5]", "[-45,45]"}},
        {"a swimmer fleeing",
         false,
         false,
         true,
         false,
         true,
         false,
         false,
         0,
         true,
         {"[-60,60]", "[15,30]", "[-15,15]"}},
        {"an amphibian in water swims",
         false,
         true,
         true,
         false,
         true,
         false,
         false,
         0,
         false,
         {"[-60,60]", "[6,22.5]", "[-45,45]"}},
        {"nothing it can move in", false, false, false, true, false, false, false, 0, false, {}},
    };
    Creature* threat = Spawn("Threat", Vector3(0, 0, -20), 90);
    for (const Case& k : cases) {
        Creature* c = Spawn("Mover", Vector3::Zero());
        c->CanFly = k.fly;
        c->CanWalk = k.walk;
        c->CanSwim = k.swim;
        c->IsOnGround = k.onGround;
        c->IsInWater = k.inWater;
        c->IsOnWater = k.onWater;
        c->LowAltitude = k.lowAltitude;
        c->posY = k.posY;
        c->waterY = 100;
        if (k.invert) c->objTGT = &threat->Object();
        Draws();
        c->FindPath(k.invert);
        Random::StopRecording();
        EXPECT_EQ(Taken(), k.taken) << k.name;
        DestroyImmediate(&c->Object());
    }
    // Fleeing: around the threat's heading (90, east), from the creature.
    Creature* c = Spawn("Runner", Vector3::Zero());
    c->objTGT = &threat->Object();
    c->posTGT = Vector3(7, 7, 7);
    Draws({10, 0});
    ASSERT_TRUE(c->FindPath(true));
    ExpectNear(c->posTGT, Vector3(10, 0, 0));
    // A failed flight keeps the goal point; a failed wander clears it.
    Place(*c, Vector3(0, 50, 0));
    c->posTGT = Vector3(7, 7, 7);
    EXPECT_FALSE(c->FindPath(true));
    EXPECT_EQ(c->posTGT, Vector3(7, 7, 7));
    EXPECT_FALSE(c->FindPath(false));
    EXPECT_EQ(c->posTGT, Vector3::Zero());
}

TEST_F(FindPathTest, AWalkerStepsDownToGroundWithinTwoWithersBelowItsPoint) {
    // The walker (withers 1.5) stands on a ledge of the given height; its point, 10 east
    // beyond the ledge's edge, is level with it, and the meadow lies that far below.
    struct Case {
        float ledge;
        bool found;
    };
    for (const Case k : {Case{1.0f, true}, Case{2.5f, true}, Case{3.5f, false}}) {
        SceneObject* ledge = Wall(Vector3::Zero(), Vector3(4, k.ledge, 4));
        Creature* c = Spawn("Walker", Vector3(0, k.ledge, 0));
        Draws({10, 90});
        EXPECT_EQ(c->FindPath(false), k.found) << k.ledge;
        if (k.found) ExpectNear(c->posTGT, Vector3(10, 0, 0), std::to_string(k.ledge));
        DestroyImmediate(&c->Object());
        DestroyImmediate(ledge);
    }
}

TEST_F(FindPathTest, AWalkerAvoidsWallsAndWaterAndARestingFlyerLandsOffTheWater) {
    Creature* c = Spawn("Walker", Vector3(20, 0, 0));
    // Ahead (east, into the pond at 29..49): water is no point for one that cannot swim.
    Draws({12, 90});
    EXPECT_FALSE(c->FindPath(false));
    c->CanSwim = true;
    Draws({12, 90});
    ASSERT_TRUE(c->FindPath(false));
    ExpectNear(c->posTGT, Vector3(32, 0.8f, 0));
    // A wall in the way.
    c->CanSwim = false;
    Wall(Vector3(20, 0, 5), Vector3(4, 4, 1));
    Draws({10, 0});
    EXPECT_FALSE(c->FindPath(false));

    // A flyer looking for rest: over the pond no point; over the meadow the ground below.
    Creature* f = Spawn("Flyer", Vector3(30, 20, -15));
    f->CanFly = true;
    f->behavior = "ToRepose";
    Draws({0, 15, 0}); // pitch, distance, heading
    EXPECT_FALSE(f->FindPath(false));
    Draws({0, 15, 180});
    ASSERT_TRUE(f->FindPath(false));
    ExpectNear(f->posTGT, Vector3(30, 0, -30));
    // Not resting, it takes the point in the air.
    f->behavior = "ToPath";
    Draws({0, 15, 180});
    ASSERT_TRUE(f->FindPath(false));
    ExpectNear(f->posTGT, Vector3(30, 20, -30));
}

} // namespace
