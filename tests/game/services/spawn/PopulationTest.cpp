/*
 * Checks how the spawner keeps up the number of wild creatures. Volumes, quests and the repeating
 * top-up each start spawn sequences; a sequence waits, picks a point, takes an instance from the
 * pool and raises its species' count. SpawnerNumber holds the sequences still running,
 * CurrentNumber the creatures of a species counted as alive, and DespawnCall lowers that count
 * again. Most tests load the spawn scene, start sequences one way, let game time pass and compare
 * these numbers with the pool. Those that count exactly cancel the top-up first.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Objects.h"
#include "tests/game/services/spawn/SpawnFixture.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class PopulationTest : public primeval::testing::SpawnTest {
protected:
    // Walks the player's creature into the walkers' volume.
    void EnterVolume() const { MovePlayer({700, 0.1f, 600}); }
    // Seconds of game time, a frame at a time, until `done` holds or `limit` passed; the time taken.
    double StepUntil(const std::function<bool()>& done, double limit) {
        // The condition is tested before each step, so no frame passes if it already holds. On a
        // timeout the result is at least the limit, and the caller has to notice that itself.
        const double start = Time::GameTimeAsDouble();
        while (!done() && Time::GameTimeAsDouble() - start < limit) World().Step();
        return Time::GameTimeAsDouble() - start;
    }
};

TEST_F(PopulationTest, TheMediumRuleFollowsThePlayersMedium) {
    Load();
    struct Case {
        const char* medium;
        bool inWater, onGround;
        bool walk, swim, both;
    };
    // Being in water outranks standing on the ground, as the second row shows. With neither flag
    // set, all three kinds are allowed.
    const Case cases[] = {
        {"in water", true, false, false, true, true},
        {"in water on the bed", true, true, false, true, true},
        {"on ground", false, true, true, false, true},
        {"floating or airborne", false, false, true, true, true},
    };
    for (const Case& c : cases) {
        player->IsInWater = c.inWater;
        player->IsOnGround = c.onGround;
        for (auto [type, allowed] : {std::pair{MoveType::Walk, c.walk}, std::pair{MoveType::Swim, c.swim},
                                     std::pair{MoveType::Both, c.both}}) {
            DinosState row;
            row.DinoMoveType = type;
            EXPECT_EQ(spawner->CanSpawnDino(row), allowed) << c.medium << " " << static_cast<int>(type);
        }
    }
}

TEST_F(PopulationTest, ASpeciesNoVolumeOrQuestBroughtInIsNeverSpawned) {
    Load();
    World().StepSeconds(40); // the first top-up and two more
    EXPECT_FALSE(pool->HasKey("Walker"));
    EXPECT_FALSE(pool->HasKey("Swimmer"));
    EXPECT_EQ(Walkers().CurrentNumber, 0);
    // Shows that the spawner did start up, so the missing creatures are not just a sign of it
    // standing idle.
    EXPECT_TRUE(spawner->IsInit);
}

TEST_F(PopulationTest, TheVolumeFillsItsSpeciesToItsMinimumHalfASecondApartAndFiresOnce) {
    Load();
    SceneObject* volume = SceneObject::FindByName("WalkerVolume");
    EnterVolume();
    World().Step(); // the physics step sees the entry
    // The volume switches itself off on entry, which keeps it from firing a second time.
    EXPECT_FALSE(volume->ActiveSelf());
    ASSERT_TRUE(pool->HasKey("Walker"));
    EXPECT_TRUE(Walkers().IsPoolCreated);
    EXPECT_EQ(pool->InstanceCount("Walker"), 0); // nothing preloaded
    // One sequence for each creature missing from the minimum of 3; the number drops as they end.
    EXPECT_EQ(spawner->SpawnerNumber, 3);
    const double start = Time::GameTimeAsDouble();
    std::vector<double> at;
    for (int n = 1; n <= 3; ++n) {
        StepUntil([&] { return Spawned("Walker") >= n; }, 5);
        at.push_back(Time::GameTimeAsDouble() - start);
    }
    const double frame = World().FrameTime();
    // The spawns are due 0.5, 1.0 and 1.5 s after the entry. Each is noticed only after a whole
    // step, hence the tolerance of one frame.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(at[i], 0.5 * (i + 1), frame + 1e-6) << i;
    // Two more seconds would reveal a fourth spawn.
    World().StepSeconds(2);
    EXPECT_EQ(Spawned("Walker"), 3);
    EXPECT_EQ(Walkers().CurrentNumber, 3);
    EXPECT_EQ(spawner->SpawnerNumber, 0);
    for (const Creature* c : InPlay("Walker")) {
        EXPECT_TRUE(c->IsSpawned);
        EXPECT_LE(std::fabs(c->Object().Position().x - 700), spawner->RandomSize + 1e-3f);
    }
}

TEST_F(PopulationTest, AVolumeOfASpeciesAlreadyInPlayOnlyDeactivates) {
    Load();
    spawner->CancelInvoke("RespawnRange"); // only the volume may start sequences here
    // Its one sequence finishes within the second below, so the species is in play before the
    // player enters.
    spawner->QuestSpawner("Walker", 1); // the quest brought the species in
    World().StepSeconds(1);
    ASSERT_EQ(Walkers().CurrentNumber, 1);
    const Ref<SceneObject> volume = SceneObject::FindByName("WalkerVolume");
    EnterVolume();
    World().Step();
    EXPECT_FALSE(volume->ActiveSelf());
    EXPECT_EQ(spawner->SpawnerNumber, 0); // the top-up refills it, the volume does not
}

TEST_F(PopulationTest, AnEntryOnAnotherLayerDoesNothing) {
    Load();
    // The object keeps its default layer. Without gravity it stays inside the volume for all three
    // frames, so its layer is what makes it ignored.
    SceneObject* stray = SceneObject::Create("Stray");
    stray->SetPosition({700, 2, 600});
    stray->AddComponent<Rigidbody>()->SetUseGravity(false);
    stray->AddComponent<BoxCollider>();
    World().StepFrames(3);
    EXPECT_TRUE(SceneObject::FindByName("WalkerVolume")->ActiveSelf());
    EXPECT_FALSE(pool->HasKey("Walker"));
}

TEST_F(PopulationTest, TheTopUpStartsOneSequencePerMissingCreatureAndSurplusSequencesEndEmpty) {
    Load();
    spawner->CancelInvoke("RespawnRange"); // this test calls the top-up itself
    // No volume or quest runs here, and a species without a pool is not topped up.
    spawner->CreatePool(Walkers());
    spawner->RespawnRange();
    // Sequences still waiting are not counted as creatures, so the second call sees the same three
    // missing and the total is 6.
    spawner->RespawnRange(); // three more, which find the species full when they resume
    EXPECT_EQ(spawner->SpawnerNumber, 6);
    World().StepSeconds(4);
    EXPECT_EQ(Spawned("Walker"), 3);
    EXPECT_EQ(Walkers().CurrentNumber, 3);
    // The surplus sequences also have to count themselves out when they end without a spawn.
    EXPECT_EQ(spawner->SpawnerNumber, 0);
}

TEST_F(PopulationTest, AQuestRaisesASpeciesToItsTargetWhateverItsMinimumAndTheMedium) {
    Load();
    player->IsInWater = true; // walkers may not be refilled
    player->IsOnGround = false;
    Walkers().MinNumber = 1;
    // The species is found by its name within the quest's text, so words around it do no harm.
    spawner->QuestSpawner("Kill Walker", 1);
    World().StepSeconds(1);
    ASSERT_EQ(Walkers().CurrentNumber, 1);
    struct Case {
        const char* name;
        int number;
        int started;
    };
    const Case cases[] = {
        {"Hunt 4 Walker", 4, 3}, // 4 with 1 alive: 3 more
        {"Walker", 4, 0},        // already 4
        {"Walker", 2, 0},        // below the count: nothing
        {"Troo", 9, 0},          // no species of that name
    };
    for (const Case& c : cases) {
        spawner->QuestSpawner(c.name, c.number);
        EXPECT_EQ(spawner->SpawnerNumber, c.started) << c.name << " " << c.number;
        // Lets the started sequences end before the next row, whose expected number assumes that
        // none is left over.
        World().StepSeconds(2.5);
    }
    EXPECT_EQ(Walkers().CurrentNumber, 4);
    EXPECT_EQ(Spawned("Walker"), 4);
}

TEST_F(PopulationTest, PlacementIsClampedBeforeTheRayAndSwimmersNeedWaterOverGround) {
    Load();
    spawner->CancelInvoke("RespawnRange"); // only the sequences started here draw
    struct Case {
        const char* what;
        Vector3 base;        // the player, or the swimmers' spawn point
        float dx, dz;        // the drawn offsets
        bool swimmer;
        bool spawns;
        Vector3 at;          // where it spawns
    };
    // Coordinates are kept between 100 and 1945: 150 - 300 = -150 becomes 100, and 1900 + 300 =
    // 2200 becomes 1945, while 350 and 700 pass unchanged. The last swimmer finds ground but no
    // water, so each of its tries fails.
    const Case cases[] = {
        {"walker near the low edge", {150, 0.1f, 150}, -300, 200, false, true, {100, 0.1f, 350}},
        {"walker near the high edge", {1900, 0.1f, 1000}, 300, -300, false, true, {1945, 0.1f, 700}},
        {"swimmer over the lake", {1800, 10, 1800}, 50, -20, true, true, {1850, 3, 1780}},
        {"swimmer whose rays meet ground", {1000, 10, 1000}, 0, 0, true, false, {}},
    };
    for (const Case& c : cases) {
        DinosState& row = c.swimmer ? Swimmers() : Walkers();
        if (c.swimmer)
            SceneObject::FindByName("LakePoint")->SetPosition(c.base);
        else
            MovePlayer(c.base);
        // A count of 0 against a minimum of 1 leaves room for exactly one creature.
        row.CurrentNumber = 0;
        row.MinNumber = 1;
        // One pair of offsets is enough where the first try succeeds; a failing case needs a pair
        // for each of the five tries.
        for (int i = 0; i < (c.spawns ? 1 : 5); ++i) {
            Random::Force(c.dx);
            Random::Force(c.dz);
        }
        Random::StartRecording();
        Random::ClearDraws();
        spawner->StartCoroutine(spawner->SpawnerDinos(row, false, 0));
        World().StepSeconds(0.6);
        Random::StopRecording();
        ASSERT_EQ(row.CurrentNumber, c.spawns ? 1 : 0) << c.what;
        // Only forced draws are counted, because a creature that spawns may make draws of its own.
        std::size_t placementDraws = 0;
        for (const Random::Draw& d : Random::Draws())
            if (d.forced) ++placementDraws;
        EXPECT_EQ(placementDraws, c.spawns ? 2u : 10u) << c.what; // one try, or all five failed
        Random::ClearForced();
        if (!c.spawns) continue;
        const std::vector<Creature*> placed = InPlay(row.DinoName);
        ASSERT_EQ(placed.size(), 1u) << c.what;
        const Vector3 p = spawner->SetVec;
        EXPECT_NEAR(p.x, c.at.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.y, c.at.y, 1e-3f) << c.what;
        EXPECT_NEAR(p.z, c.at.z, 1e-3f) << c.what;
        EXPECT_NEAR(placed[0]->Object().Position().x, c.at.x, 1e-3f) << c.what;
        EXPECT_NEAR(placed[0]->Object().Position().z, c.at.z, 1e-3f) << c.what;
        // Given back so that the next case finds only its own creature in play.
        spawner->DespawnCall(&placed[0]->Object());
    }
}

TEST_F(PopulationTest, SetDinoStateResetsInOrderAndDrawsSkinThenSettings) {
    Load();
    spawner->CreatePool(Walkers());
    SceneObject* o = pool->Spawn("Walker");
    Creature& c = *o->GetComponent<Creature>();
    SceneObject::Create("HUD Element Pivot")->SetParent(o);
    // This and the fields below are set to the opposite of what is expected, so each check proves
    // a real reset.
    o->Find("HUD Element Pivot")->SetActive(false);
    c.IsClosed = true;
    c.UseAI = false;
    c.IsFirstDead = false;
    c.Health = 3;
    c.beforeHealth = 3;
    c.Water = c.Food = c.Stamina = 1;
    c.TargetEditor.clear();
    c.AddFriend(o);
    // A copy, so the random skin and settings do not carry over to the species in the spawner's
    // list.
    DinosState row = Walkers();
    row.IsAutoHide = true;
    row.rndSkin = true;
    row.rndSetting = true;
    // Moves the clock on, so that an AutoHideTime left over from the spawn would differ from the
    // current time.
    World().StepSeconds(2);
    Random::StartRecording();
    Random::ClearDraws();
    spawner->SetDinoState(*o, row);
    Random::StopRecording();
    EXPECT_FALSE(c.IsClosed);
    EXPECT_TRUE(c.UseAI && c.IsSpawned && c.IsFirstDead && c.IsAutoHide);
    EXPECT_FLOAT_EQ(c.AutoHideTime, Time::GameTime());
    // Set to the maximum, not to the health just drawn; the difference is what makes the bar
    // refresh.
    EXPECT_FLOAT_EQ(c.beforeHealth, c.MaxHealth); // the bar shows the drawn health at the next update
    EXPECT_TRUE(c.TargetEditor.empty());          // targets reset; a walker does not go for the player
    EXPECT_TRUE(o->Find("HUD Element Pivot")->ActiveSelf());
    const auto& draws = Random::Draws();
    ASSERT_EQ(draws.size(), 6u);
    // Two draws choose the skin, then health, stamina, food and water follow in that order, each a
    // whole number drawn with the bounds 25 and 100.
    const double ranges[6][2] = {{0, 3}, {0, 16}, {25, 100}, {25, 100}, {25, 100}, {25, 100}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(draws[i].kind, Random::Draw::Int) << i;
        EXPECT_EQ(draws[i].lo, ranges[i][0]) << i;
        EXPECT_EQ(draws[i].hi, ranges[i][1]) << i;
    }
    EXPECT_FLOAT_EQ(c.Health, static_cast<float>(draws[2].value));
    EXPECT_FLOAT_EQ(c.Stamina, static_cast<float>(draws[3].value));
    EXPECT_FLOAT_EQ(c.Food, static_cast<float>(draws[4].value));
    EXPECT_FLOAT_EQ(c.Water, static_cast<float>(draws[5].value));
    const auto& list = spawner->CreatureManager->creaturesList;
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [&](const auto& e) { return e.Get() == o; }), 1);

    // A flyer goes for the player.
    c.CanFly = true;
    row.rndSkin = row.rndSetting = false;
    spawner->SetDinoState(*o, row);
    ASSERT_EQ(c.TargetEditor.size(), 1u);
    EXPECT_EQ(c.TargetEditor[0]._TargetObject.Get(), &player->Object());
    // The second call for the same object must not list it twice.
    EXPECT_EQ(std::count_if(list.begin(), list.end(), [&](const auto& e) { return e.Get() == o; }), 1);
}

TEST_F(PopulationTest, DespawnCallCountsDownTheFirstMatchingSpeciesNeverBelowZeroAndReusesTheInstance) {
    Load();
    spawner->Dinos.insert(spawner->Dinos.begin(), DinosState{.DinoName = "Walk", .CurrentNumber = 2});
    // Both references are taken after the insert, which may move the elements of the list.
    DinosState& walk = spawner->Dinos[0];
    DinosState& walker = spawner->Dinos[1];
    // "Walk" is contained in "Walker" and already counts 2, so a target of 1 starts nothing for
    // either species.
    spawner->QuestSpawner("Walker", 1); // "Walk" is listed first and matches too
    World().StepSeconds(1);
    ASSERT_EQ(walk.CurrentNumber, 2);
    ASSERT_EQ(walker.CurrentNumber, 0);
    walk.CurrentNumber = 0;
    // Renamed so that the search passes it by and reaches "Walker"; its count of 0 prepares the
    // check of the lower limit.
    walk.DinoName = "Nothing";
    spawner->QuestSpawner("Walker", 1);
    World().StepSeconds(1);
    ASSERT_EQ(walker.CurrentNumber, 1);
    SceneObject* first = &InPlay("Walker").at(0)->Object();
    walk.DinoName = "Walk";
    spawner->DespawnCall(first); // counts down "Walk", already at 0
    EXPECT_EQ(walk.CurrentNumber, 0);
    EXPECT_EQ(walker.CurrentNumber, 1);
    EXPECT_FALSE(pool->IsSpawned(first));
    spawner->DespawnCall(nullptr);
    EXPECT_EQ(walker.CurrentNumber, 1);
    walk.DinoName = "Nothing";
    // The despawn was credited to "Walk", so "Walker" still counts 1. Without this reset a target
    // of 1 would already be met and nothing would spawn.
    walker.CurrentNumber = 0;
    spawner->QuestSpawner("Walker", 1);
    World().StepSeconds(1);
    EXPECT_EQ(InPlay("Walker").at(0)->Object().Id(), first->Id()); // the same instance again
    EXPECT_EQ(pool->InstanceCount("Walker"), 1);
}

TEST_F(PopulationTest, ASpawnSizeRescalesTheCreatureAndItsSizeDependentValues) {
    Load();
    // Set before the quest, since the size is applied when the creature is spawned.
    Walkers().SpawnSize = 2;
    spawner->QuestSpawner("Walker", 1);
    World().StepSeconds(1);
    const Creature& c = *InPlay("Walker").at(0);
    EXPECT_EQ(c.Object().LocalScale(), Vector3(2, 2, 2));
    EXPECT_FLOAT_EQ(c.size, 2.0f);
    EXPECT_NEAR(c.withersSize, 2 * 1.5f, 1e-4f); // the withers bone stands 1.5 high at scale 1
}

TEST_F(PopulationTest, WithoutAPlayerRecordOneErrorAndNothingSpawns) {
    World().Scenes().LoadNow("SpawnGame");
    // Removed between the load and the first step, so the spawner starts up without finding a
    // player.
    DestroyImmediate(SceneObject::FindByName("Player"));
    World().Step();
    spawner = SpawnManager::Instance.Get();
    pool = platform::pool::PoolManager::Find(SpawnManager::kEffectPool);
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("no player record", LogLevel::Error));
    EXPECT_TRUE(spawner->IsInit);
    // Startup still counts as finished, but the repeating top-up is not scheduled.
    EXPECT_FALSE(spawner->IsInvoking("RespawnRange"));
    spawner->QuestSpawner("Walker", 2);
    World().StepSeconds(2);
    EXPECT_EQ(Walkers().CurrentNumber, 0);
    // The quest is ignored without a second message.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

TEST_F(PopulationTest, ASpeciesPlacedAtSpawnPointsWithoutAnyIsReportedOnceAndNotSpawned) {
    Load();
    Swimmers().SpawnerPoints.clear();
    spawner->QuestSpawner("Swimmer", 3);
    World().StepSeconds(3);
    EXPECT_EQ(Swimmers().CurrentNumber, 0);
    // Three creatures were asked for, yet the missing points are reported a single time.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
    EXPECT_TRUE(Log::Contains("'Swimmer'", LogLevel::Error));
}

} // namespace
