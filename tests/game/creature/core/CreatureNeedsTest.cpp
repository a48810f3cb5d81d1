// Needs, health, death, the rewards, the corpse countdown, removal and the
// health display.
#include "engine/core/NumberText.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "game/core/SeamLog.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "platform/hud_nav/HudNavigationElement.h"
#include "platform/quests/MessageSystem.h"
#include "platform/quests/QuestMessageSender.h"
#include "tests/game/creature/core/CoreScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::TestSpecies;

constexpr const char* kKillKey = "Game_Kill_Test";

class CreatureNeedsTest : public primeval::testing::CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        wild = Place("Wild", Vector3(128, kMeadowHeight, 100));
        wild->loop = 0;
    }
    // The calls made since the last Clear, as "Operation(arguments)".
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const SeamLog::Call& c : SeamLog::Calls()) out.push_back(c.operation + "(" + c.arguments + ")");
        return out;
    }
    // Records the coin changes and quest messages among the seam calls, so their order shows.
    void WatchCoinsAndMessages() {
        PrefsKey::OnCoinChanged.AddListener(
            [] { SeamLog::Record("Coins", std::to_string(PrefsKey::GameCoins())); });
        platform::quests::MessageSystem::AddListener(
            this, "Kill", "", [](const platform::quests::MessageArgs& m) {
                SeamLog::Record("Quest", m.message + " " + m.parameter);
            });
        platform::quests::MessageSystem::AddListener(
            this, "Close", "", [](const platform::quests::MessageArgs& m) {
                SeamLog::Record("Quest", m.message + " " + m.parameter);
            });
    }
    void TearDown() override {
        platform::quests::MessageSystem::RemoveAllListeners(this);
        CoreSceneTest::TearDown();
    }
    static void AddMessages(Creature& c, std::vector<std::pair<std::string, std::string>> messages) {
        auto* sender = c.Object().AddComponent<platform::quests::QuestMessageSender>();
        for (auto& [message, parameter] : messages)
            sender->messagesToSend.push_back({message, parameter, {}});
    }
    static void Kill(Creature& c, bool byPlayer) {
        c.Health = 0;
        c.IsPlayerAttack = byPlayer;
    }

    TestSpecies* wild = nullptr;
};

TEST_F(CreatureNeedsTest, TheNeedsTickComesOnEvery102ndCallAfterThePhase) {
    for (int phase : {0, 57, 99}) {
        wild->loop = phase;
        wild->Health = 50;
        std::vector<int> ticks;
        for (int call = 1; call <= 300; ++call) {
            const float before = wild->Health;
            wild->UpdateHelath();
            if (wild->Health != before) ticks.push_back(call);
        }
        std::vector<int> expected;
        for (int call = 102 - phase; call <= 300; call += 102) expected.push_back(call);
        EXPECT_EQ(ticks, expected) << phase;
    }
}

TEST_F(CreatureNeedsTest, OneTickMovesTheNeedsByActivityMediumAndKindAndHealthByTheNeeds) {
    enum Kind { Walker, PlantEater, Swimmer, WalkingSwimmer, Follower, PlayersCreature };
    enum Medium { Land, Submerged, Floating };
    struct Case {
        const char* what;
        Kind kind;
        Medium medium;
        int move;
        bool sceneWater;
        float food, water, stamina, health; // before
        float foodAfter, waterAfter, staminaAfter, healthAfter;
    };
    const float s = 0.01f;
    const Case cases[] = {
        {"standing walker", Walker, Land, 0, true, 50, 50, 50, 50, 50, 50, 50, 50.1f},
        {"walking meat eater", Walker, Land, 1, true, 50, 50, 50, 50, 50 - s, 50 - s, 50 - s, 50.1f},
        {"backing counts as moving", Walker, Land, -1, true, 50, 50, 50, 50, 50 - s, 50 - s, 50 - s, 50.1f},
        {"turning in place too", Walker, Land, 10, true, 50, 50, 50, 50, 50 - s, 50 - s, 50 - s, 50.1f},
        {"walking plant eater", PlantEater, Land, 1, true, 50, 50, 50, 50, 49.9f, 50 - s, 50 - s, 50.1f},
        {"no water in the scene", Walker, Land, 2, false, 50, 50, 50, 50, 50 - s, 50, 50 - s, 50.1f},
        {"walker standing in deep water", Walker, Submerged, 0, true, 50, 50, 50, 50, 50, 50, 49, 49.1f},
        {"walker walking in deep water", Walker, Submerged, 1, true, 50, 50, 50, 50, 50 - s, 50 - s,
         (50 - s) - 1, 49.1f},
        {"walker afloat is not submerged", Walker, Floating, 0, true, 50, 50, 50, 50, 50, 50, 50, 50.1f},
        {"swimmer swimming", Swimmer, Submerged, 1, true, 50, 50, 50, 50, 50 - s, 51, 51, 50.1f},
        {"swimmer afloat, full", Swimmer, Floating, 0, true, 50, 100, 99.5f, 50, 50, 100, 100, 50.1f},
        {"swimmer that walks, on land", WalkingSwimmer, Land, 0, true, 50, 50, 50, 50, 50, 50 - s, 50 - s,
         50.1f},
        {"stranded swimmer", Swimmer, Land, 0, true, 50, 50, 50, 50, 50, 49, 49, 49.1f},
        {"stranded swimmer, no scene water", Swimmer, Land, 0, false, 50, 50, 50, 50, 50, 50, 49, 49.1f},
        {"follower's needs never drift", Follower, Submerged, 1, true, 50, 50, 50, 50, 50, 50, 50, 50.1f},
        {"wild creature starving", Walker, Land, 0, true, 0, 50, 50, 50, 0, 50, 50, 49.9f},
        {"wild creature exhausted", Walker, Land, 0, true, 50, 50, 0, 50, 50, 50, 0, 49.9f},
        {"player's creature starving", PlayersCreature, Land, 0, true, 0, 50, 50, 50, 0, 50, 50, 50},
        {"follower parched", Follower, Land, 0, true, 50, 0, 50, 50, 50, 0, 50, 50},
        {"needs stay at 0", Walker, Submerged, 1, true, 0.005f, 50, 0.5f, 50, 0, 50 - s, 0, 48.9f},
        {"health stays at its maximum", Walker, Land, 0, true, 50, 50, 50, 100, 50, 50, 50, 100},
    };
    for (const Case& k : cases) {
        wild->CanSwim = k.kind == Swimmer || k.kind == WalkingSwimmer;
        wild->CanWalk = k.kind != Swimmer;
        wild->Herbivorous = k.kind == PlantEater;
        wild->IsFollower = k.kind == Follower;
        wild->IsPlayer = k.kind == PlayersCreature;
        wild->IsInWater = k.medium == Submerged;
        wild->IsOnWater = k.medium == Floating;
        manager->HaveWater = k.sceneWater;
        wild->anm->SetInteger("Move", k.move);
        wild->Food = k.food;
        wild->Water = k.water;
        wild->Stamina = k.stamina;
        wild->Health = k.health;
        wild->loop = 101;
        wild->UpdateHelath();
        EXPECT_FLOAT_EQ(wild->Food, k.foodAfter) << k.what;
        EXPECT_FLOAT_EQ(wild->Water, k.waterAfter) << k.what;
        EXPECT_FLOAT_EQ(wild->Stamina, k.staminaAfter) << k.what;
        EXPECT_FLOAT_EQ(wild->Health, k.healthAfter) << k.what;
        EXPECT_EQ(wild->loop, 0) << k.what;
    }
}

TEST_F(CreatureNeedsTest, APlayersKillPaysTheRewardInOrderCountsTheKillAndFliesTheFirstOne) {
    PlacePlayer("Player", 130, 100);
    AddMessages(*wild, {{"Kill", "Test"}, {"Close", "Test"}});
    SceneObject* pivot =
        SceneObject::Create(std::string(platform::hud_nav::HudNavigationElement::kPivotName));
    pivot->SetParent(&wild->Object());
    WatchCoinsAndMessages();
    wild->MaxHealth = 150;
    Kill(*wild, true);
    SeamLog::Clear();
    wild->UpdateHelath();

    const std::string where = "(128, 60, 100)";
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "Player.AddLevelExp(40)",
                           "Player.AddSkillExp(12.5)",
                           "Coins(207)",
                           "SpawnManager.SpawnUI(Kill, KillNumber, LevelExp:40 SkillExp:12.5, , )",
                           "SpawnManager.SpawnInventoryItems(150)",
                           "Quest(Kill Test)",
                           "SpawnManager.SpawnPickEffect(Dino, " + where + ")",
                           "GetFollowBlood.Hide(Wild)",
                       }));
    EXPECT_EQ(Prefs::GetInt(kKillKey, 0), 1);
    EXPECT_FALSE(pivot->ActiveSelf());
    ASSERT_EQ(manager->deadList.size(), 1u);
    EXPECT_EQ(manager->deadList[0].Get(), &wild->Object());
    EXPECT_FALSE(wild->IsFirstDead);
    EXPECT_EQ(wild->behavior, "Dead");
    EXPECT_EQ(wild->Water + wild->Food + wild->Stamina, 0.0f);

    // The handling is once per death.
    SeamLog::Clear();
    wild->UpdateHelath();
    EXPECT_TRUE(SeamLog::Calls().empty());
    EXPECT_EQ(manager->deadList.size(), 1u);

    // A later kill of the species counts on without the flight, with or without quest messages.
    TestSpecies* second = PlaceOnGround("Second", 140, 100);
    Prefs::SetInt(kKillKey, 3);
    Kill(*second, true);
    SeamLog::Clear();
    second->UpdateHelath();
    EXPECT_EQ(Prefs::GetInt(kKillKey, 0), 4);
    EXPECT_EQ(SeamLog::Count("SpawnManager.SpawnPickEffect"), 0u);
    EXPECT_EQ(SeamLog::Count("Quest"), 0u);
    EXPECT_EQ(SeamLog::Count("Player.AddLevelExp"), 1u);
}

TEST_F(CreatureNeedsTest, ADeathNotCausedByThePlayerPaysNothingAndAFollowersDeathIsNotHandled) {
    PlacePlayer("Player", 130, 100);
    Kill(*wild, false);
    SeamLog::Clear();
    wild->UpdateHelath();
    EXPECT_EQ(Calls(), std::vector<std::string>{"GetFollowBlood.Hide(Wild)"});
    EXPECT_EQ(manager->deadList.size(), 1u);
    EXPECT_FALSE(Prefs::HasKey(kKillKey));

    TestSpecies* follower = PlaceOnGround("Follower", 140, 100);
    follower->IsFollower = true;
    Kill(*follower, true);
    SeamLog::Clear();
    follower->UpdateHelath();
    EXPECT_TRUE(SeamLog::Calls().empty());
    EXPECT_EQ(manager->deadList.size(), 1u);
    EXPECT_EQ(follower->behavior, "Dead");
    EXPECT_FALSE(follower->IsFirstDead);
}

TEST_F(CreatureNeedsTest, ThePlayersDeathStartsTheGameOverOncePerLife) {
    TestSpecies* player = PlacePlayer("Player", 130, 100);
    SeamLog::Clear();
    for (int life = 0; life < 2; ++life) {
        player->Health = 0;
        player->UpdateHelath();
        player->UpdateHelath();
        EXPECT_EQ(SeamLog::Count("UIMainScene.GameOver"), static_cast<std::size_t>(life + 1));
        EXPECT_TRUE(manager->deadList.empty());
        player->RevivalPlayer();
    }
}

TEST_F(CreatureNeedsTest, TheCorpseIsRemovedWhenItsCountdownReachesMinusTimeAfterDead) {
    struct Case {
        int timeAfterDead;
        float countAtDeath;
        bool spawned;
        int removedOnCall; // 0: never within 50 calls
    };
    const Case cases[] = {
        {5, 0, false, 6},  // 0, -1 .. -5 over five calls, removal on the sixth
        {5, 30, false, 7}, // a running behaviour's count is first set to 0
        {5, -2, false, 4}, // a count already below 0 has less to go
        {5, 0, true, 6},   // a spawned corpse goes back to the spawner
        {0, 0, false, 0},  // no countdown at all
        {1, -1, false, 1}, // a count already at the end removes at once
    };
    for (const Case& k : cases) {
        TestSpecies* c = PlaceOnGround("Corpse", 150, 100);
        manager->TimeAfterDead = k.timeAfterDead;
        c->IsSpawned = k.spawned;
        c->behaviorCount = k.countAtDeath;
        c->Health = 0;
        int removedOn = 0;
        for (int call = 1; call <= 50 && !removedOn; ++call) {
            SeamLog::Clear();
            c->UpdateHelath();
            const bool listed = std::any_of(manager->creaturesList.begin(), manager->creaturesList.end(),
                                            [&](const auto& e) { return e.Get() == &c->Object(); });
            if (!listed) removedOn = call;
        }
        EXPECT_EQ(removedOn, k.removedOnCall) << k.timeAfterDead << " " << k.countAtDeath;
        if (removedOn) {
            EXPECT_TRUE(manager->deadList.empty());
            EXPECT_EQ(SeamLog::Count("SpawnManager.DespawnCall"), k.spawned ? 1u : 0u);
        }
        World().Step();
        EXPECT_EQ(SceneObject::FindByName("Corpse") == nullptr, removedOn && !k.spawned);
        if (SceneObject* left = SceneObject::FindByName("Corpse")) DestroyImmediate(left);
        manager->creaturesList.clear();
        manager->deadList.clear();
    }
}

TEST_F(CreatureNeedsTest, RemovalTakesOneListEntryAndOnlyLeavesThePlayersCreatureInTheScene) {
    // Enabled twice: two entries, one removal takes one.
    wild->SetEnabled(false);
    wild->SetEnabled(true);
    manager->deadList.emplace_back(&wild->Object());
    ASSERT_EQ(manager->creaturesList.size(), 2u);
    wild->RemovePlayer();
    EXPECT_EQ(manager->creaturesList.size(), 1u);
    EXPECT_TRUE(manager->deadList.empty());
    World().Step();
    EXPECT_EQ(SceneObject::FindByName("Wild"), nullptr);

    manager->creaturesList.clear();
    TestSpecies* player = PlacePlayer("Player", 130, 100);
    manager->deadList.emplace_back(&player->Object());
    player->RemovePlayer();
    World().Step();
    EXPECT_TRUE(manager->creaturesList.empty());
    EXPECT_EQ(manager->deadList.size(), 1u); // only taken out of the creature list
    EXPECT_NE(SceneObject::FindByName("Player"), nullptr);
}

TEST_F(CreatureNeedsTest, TheBarOfAWildCreatureFollowsHealthExceptWithinOneOfItsMaximum) {
    struct Case {
        float health;
        bool set; // the bar's fill is set, to the health after / 100
        float healthAfter;
    };
    const Case cases[] = {
        {100, true, 100},     {99.5f, false, 99.5f},   {99, false, 99},
        {98.9f, true, 98.9f}, {100.5f, false, 100.5f}, {101.5f, true, 100},
        {120, true, 100},     {-5, true, 0},           {0, true, 0},
    };
    for (const Case& k : cases) {
        wild->MaxHealth = 100;
        wild->Health = k.health;
        SeamLog::Clear();
        wild->SetBlood();
        if (k.set) {
            ASSERT_EQ(SeamLog::Calls().size(), 1u) << k.health;
            EXPECT_EQ(SeamLog::Calls()[0].arguments, FormatFloat(k.healthAfter / 100.0f)) << k.health;
        } else {
            EXPECT_TRUE(SeamLog::Calls().empty()) << k.health;
        }
        EXPECT_FLOAT_EQ(wild->Health, k.healthAfter) << k.health;
    }

    // Without a bar nothing changes, not even an out-of-range health.
    wild->FollowBlood.Reset();
    wild->Health = 120;
    SeamLog::Clear();
    wild->SetBlood();
    EXPECT_TRUE(SeamLog::Calls().empty());
    EXPECT_FLOAT_EQ(wild->Health, 120.0f);
    // A follower shows nothing.
    wild->IsFollower = true;
    wild->FollowBlood = wild->Object().GetComponent<GetFollowBlood>();
    wild->SetBlood();
    EXPECT_TRUE(SeamLog::Calls().empty());
}

TEST_F(CreatureNeedsTest, ThePlayersHealthGoesToTheHudInTheGameSceneAndToThePlayerRecordEverywhere) {
    TestSpecies* player = PlacePlayer("Player", 130, 100);
    for (auto scene : {Manager::EnvironmentState::GameScene, Manager::EnvironmentState::HomeScene}) {
        manager->environmentState = scene;
        player->MaxHealth = 120;
        player->Health = 130; // not clamped
        SeamLog::Clear();
        player->SetBlood();
        const bool game = scene == Manager::EnvironmentState::GameScene;
        EXPECT_EQ(Calls(), game ? std::vector<std::string>{"UIMainScene.UpdateData(Health, 130, 120)"}
                                : std::vector<std::string>{});
        EXPECT_FLOAT_EQ(Player::Instance->Health, 130.0f);
        EXPECT_FLOAT_EQ(player->Health, 130.0f);
    }
}

TEST_F(CreatureNeedsTest, TheCloseEncounterRewardIsPaidInOrderAndSendsTheSecondMessage) {
    PlacePlayer("Player", 130, 100);
    WatchCoinsAndMessages();
    Prefs::SetInt(kKillKey, 2);
    SeamLog::Clear();
    wild->PayCloseReward();
    EXPECT_TRUE(wild->IsClosed);
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "Player.AddLevelExp(40)",
                           "Player.AddSkillExp(12.5)",
                           "Coins(207)",
                           "SpawnManager.SpawnUI(Close, Close Dino, LevelExp:40 SkillExp:12.5, , )",
                           "SpawnManager.SpawnInventoryItems(100)",
                       }));
    EXPECT_EQ(Prefs::GetInt(kKillKey, 0), 3);
    EXPECT_GT(wild->Health, 0.0f); // no harm done

    // With two messages the second is sent; the first kill of a species flies its icon.
    TestSpecies* other = Place("Other", Vector3(140, kMeadowHeight, 100));
    other->CreatureName = "Other";
    AddMessages(*other, {{"Kill", "Other"}, {"Close", "Other"}});
    SeamLog::Clear();
    other->PayCloseReward();
    const std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[5], "Quest(Close Other)");
    EXPECT_EQ(calls[6], "SpawnManager.SpawnPickEffect(Dino, (140, 60, 100))");
    EXPECT_EQ(Prefs::GetInt("Game_Kill_Other", 0), 1);
}

} // namespace
