// Needs, health, death, the rewards, the corpse countdown, removal and the
// health display.
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Text.h"
#include "tests/support/CallLog.h"
#include "game/player/Player.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/spawn/SpawnManager.h"
#include "game/ui/game/UIMainScene.h"
#include "platform/controls/Controls.h"
#include "platform/hud_nav/HudNavigationElement.h"
#include "platform/pool/Pool.h"
#include "platform/pool/PoolManager.h"
#include "platform/quests/MessageSystem.h"
#include "platform/quests/QuestMessageSender.h"
#include "tests/game/creature/core/CoreScene.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

using primeval::testing::TestBiped;

// The saved kill count of the species that the placed creatures belong to unless a test renames
// one. Tests preset it to make a kill count as a later one rather than the first.
constexpr const char* kKillKey = "Game_Kill_Test";

// The tests drive a creature by calling UpdateHelath, SetBlood, RemovePlayer or PayCloseReward
// directly, so each call is one known step of the countdowns inside. Setup places one wild
// creature, and tests that need a player's creature or a second one add them. For rewards,
// listeners write a snapshot of everything paid so far into the call log at the moment a coin
// change or quest message happens, which turns the order of the payment into text that can be
// compared. Bars exist only after a world step, so tests that touch one step the world first.
class CreatureNeedsTest : public primeval::testing::CoreSceneTest {
protected:
    void SetUp() override {
        CoreSceneTest::SetUp();
        wild = Place("Wild", Vector3(128, kMeadowHeight, 100));
        // A counter of 0 puts the first needs tick on the 102nd call, so the few calls a death or
        // reward test makes never reach one.
        wild->loop = 0;
    }
    // The calls made since the last Clear, as "Operation(arguments)".
    static std::vector<std::string> Calls() {
        std::vector<std::string> out;
        // Keeping operation and arguments in one string lets a single vector comparison check the
        // order, the contents and the number of calls.
        for (const CallLog::Call& c : CallLog::Calls()) out.push_back(c.operation + "(" + c.arguments + ")");
        return out;
    }
    // What the reward has paid and shown so far: the player's level experience and
    // skill experience, banners, coin drops, the species' tally, first-kill flights.
    std::string Shown() const {
        // Everything is read live on each call, so the text describes the instant it is built. A
        // tally that was never saved reads as 0.
        const platform::pool::Pool& pool = *platform::pool::PoolManager::Find(SpawnManager::kEffectPool);
        const Player& player = *Player::Instance;
        return "exp " + FormatFloat(player.CurrentExp) + ", skill " + FormatFloat(player.skillExperience) +
               ", banners " + std::to_string(pool.SpawnedCount(SpawnManager::PoolKeys::Banner)) + ", coins " +
               std::to_string(pool.SpawnedCount(SpawnManager::PoolKeys::Coin)) + ", tally " +
               std::to_string(Prefs::GetInt(tallyKey, 0)) + ", flights " +
               std::to_string(pool.SpawnedCount(SpawnManager::PoolKeys::CreatureFlight));
    }
    // Records the coin changes and quest messages among the recorded calls, each with
    // what had been shown by then, so the order of the whole reward shows.
    void WatchCoinsAndMessages() {
        // The snapshot is built inside the listener, while the reward is still under way. Taken
        // after the call, it would show only the final totals and hide the order.
        PrefsKey::OnCoinChanged.AddListener(
            [this] { CallLog::Record("Coins", std::to_string(PrefsKey::GameCoins()) + "; " + Shown()); });
        // The listeners are registered under this fixture as their owner, which is the handle
        // TearDown uses to remove them again.
        for (const char* message : {"Kill", "Close"})
            platform::quests::MessageSystem::AddListener(
                this, message, "", [this](const platform::quests::MessageArgs& m) {
                    CallLog::Record("Quest", m.message + " " + m.parameter + "; " + Shown());
                });
    }
    // The texts of the newest banner: its header and description.
    static std::string Banner() {
        engine::SceneObject& shelf = *SpawnManager::Instance->PickUps;
        // Without this check the index below would be -1 on an empty shelf. The word also lets a
        // test assert that no banner appeared.
        if (shelf.ChildCount() == 0) return "none";
        // New banners are appended to the shelf, so the last child is the newest one.
        engine::SceneObject& banner = *shelf.GetChild(shelf.ChildCount() - 1);
        auto text = [&](const char* part) {
            return banner.Find(part)->GetComponent<engine::Text>()->GetText();
        };
        return text(SpawnManager::kHeader) + " / " + text(SpawnManager::kDescription);
    }
    void TearDown() override {
        // The lambdas hold a pointer to this fixture, so they have to go before it does, and
        // before the base class tears the scene down.
        platform::quests::MessageSystem::RemoveAllListeners(this);
        CoreSceneTest::TearDown();
    }
    // The order of the list matters: a kill sends the first entry and a close encounter the
    // second, so a test of either needs them in the order Kill, Close.
    static void AddMessages(Creature& c, std::vector<std::pair<std::string, std::string>> messages) {
        auto* sender = c.Object().AddComponent<platform::quests::QuestMessageSender>();
        for (auto& [message, parameter] : messages)
            sender->messagesToSend.push_back({message, parameter, {}});
    }
    // This only sets the state of a death. Handling and reward happen in the next UpdateHelath,
    // which leaves room to clear the call log in between.
    static void Kill(Creature& c, bool byPlayer) {
        c.Health = 0;
        c.IsPlayerAttack = byPlayer;
    }

    TestBiped* wild = nullptr;
    // Shown reads the tally under this key, so a test that goes on to another species has to
    // change it.
    std::string tallyKey = kKillKey;
};

TEST_F(CreatureNeedsTest, TheNeedsTickComesOnEvery102ndCallAfterThePhase) {
    for (int phase : {0, 57, 99}) {
        wild->loop = phase;
        // A standing creature with its needs met regains 0.1 health on a tick, so starting at half
        // health makes every tick visible as a change.
        wild->Health = 50;
        std::vector<int> ticks;
        for (int call = 1; call <= 300; ++call) {
            const float before = wild->Health;
            wild->UpdateHelath();
            if (wild->Health != before) ticks.push_back(call);
        }
        std::vector<int> expected;
        // The counter starts at the phase, so the first tick comes that much earlier. Phase 57
        // ticks on calls 45, 147 and 249, and phase 99 on calls 3, 105 and 207.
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
    // The drain per tick that moving puts on each need, except for a plant eater's food, which
    // falls by 0.1.
    const float s = 0.01f;
    // Health gains 0.1 per tick while no need is at 0. For a wild creature with an empty need it
    // loses 0.1 instead, and for a follower or the player's creature it stays put. The wrong
    // medium costs a further 1, so a walker in deep water ends at 50 + 0.1 - 1 = 49.1. In the row
    // where food and stamina both run out, the loss is still a single 0.1: 50 - 1 - 0.1 = 48.9.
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
        // One creature serves all rows, so every flag is assigned each time, including those a row
        // leaves false.
        wild->CanSwim = k.kind == Swimmer || k.kind == WalkingSwimmer;
        wild->CanWalk = k.kind != Swimmer;
        wild->Herbivorous = k.kind == PlantEater;
        wild->IsFollower = k.kind == Follower;
        wild->IsPlayer = k.kind == PlayersCreature;
        wild->IsInWater = k.medium == Submerged;
        wild->IsOnWater = k.medium == Floating;
        manager->HaveWater = k.sceneWater;
        // A value other than 0 counts as moving, whatever its sign or size; the rows use -1, 1, 2
        // and 10.
        wild->anm->SetInteger("Move", k.move);
        wild->Food = k.food;
        wild->Water = k.water;
        wild->Stamina = k.stamina;
        wild->Health = k.health;
        // One short of 102, so the single call below is the tick. The counter must be back at 0
        // afterwards.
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
    TestBiped* player = PlacePlayer("Player", 130, 100);
    AddMessages(*wild, {{"Kill", "Test"}, {"Close", "Test"}});
    // The pivot of the navigation marker is looked up by this name below the creature, and a
    // handled death has to switch it off.
    SceneObject* pivot =
        SceneObject::Create(std::string(platform::hud_nav::HudNavigationElement::kPivotName));
    pivot->SetParent(&wild->Object());
    World().Step(); // the creatures start and get their bars
    // The bar is shown first, so finding it hidden later proves that the death hid it.
    wild->FollowBlood->Show();
    WatchCoinsAndMessages();
    // The higher maximum makes this a strong creature, which moves the range of the drop draw to
    // 3..9.
    wild->MaxHealth = 150;
    wild->LevelExperience = 4.5f; // below the first level-up (5), so it shows as paid
    Kill(*wild, true);
    Random::StartRecording();
    // The forced draw settles which item drops, so the coin count in the snapshots is fixed.
    Random::Force(3); // the drop of a strong creature: 3 (a coin) of 3..9
    // Cleared last, so that nothing from the setup shows among the calls of the reward.
    CallLog::Clear();
    wild->UpdateHelath();

    // The snapshots give the order: experience and skill are already paid when the coins change,
    // the banner and the drop are out when the quest message goes, and the tally and the flight
    // follow after it. That is why both still read 0 in the second line.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "Coins(207; exp 4.5, skill 12.5, banners 0, coins 0, tally 0, flights 0)",
                           "Quest(Kill Test; exp 4.5, skill 12.5, banners 1, coins 1, tally 0, flights 0)",
                       }));
    EXPECT_EQ(Shown(), "exp 4.5, skill 12.5, banners 1, coins 1, tally 1, flights 1");
    EXPECT_EQ(Banner(), "OneKill / LevelExp:4.5 SkillExp:12.5");
    // The flight starts at the creature's own screen point. The probes fly coins, which
    // the counts above leave out; a flight from the player would start elsewhere.
    const Vector3 flightStart = SpawnManager::Instance->PickVec;
    // PickVec holds the start point of the latest flight, so it was saved before this call
    // overwrites it. The first probe shows that another position gives another point, the second
    // that the creature's own position gives the saved one.
    SpawnManager::Instance->SpawnPickEffect("Coin", player->Object().Position());
    EXPECT_NE(SpawnManager::Instance->PickVec, flightStart);
    SpawnManager::Instance->SpawnPickEffect("Coin", wild->Object().Position());
    EXPECT_EQ(SpawnManager::Instance->PickVec, flightStart);
    // The whole reward makes exactly one random draw. Its upper bound is exclusive, so 10 stands
    // for a range up to 9.
    ASSERT_EQ(Random::Draws().size(), 1u);
    EXPECT_EQ(Random::Draws()[0].lo, 3);
    EXPECT_EQ(Random::Draws()[0].hi, 10);
    EXPECT_FALSE(BarShown(*wild));
    EXPECT_FALSE(pivot->ActiveSelf());
    ASSERT_EQ(manager->deadList.size(), 1u);
    EXPECT_EQ(manager->deadList[0].Get(), &wild->Object());
    EXPECT_FALSE(wild->IsFirstDead);
    EXPECT_EQ(wild->behavior, "Dead");
    EXPECT_EQ(wild->Water + wild->Food + wild->Stamina, 0.0f);

    // The handling is once per death.
    CallLog::Clear();
    // The corpse is updated again with the same health of 0. IsFirstDead is already false, so
    // there must be no second payment and no second entry in the dead list.
    wild->UpdateHelath();
    EXPECT_TRUE(CallLog::Calls().empty());
    EXPECT_EQ(manager->deadList.size(), 1u);
    EXPECT_EQ(Shown(), "exp 4.5, skill 12.5, banners 1, coins 1, tally 1, flights 1");

    // A later kill of the species counts on without the flight, and sends no message without messages.
    TestBiped* second = Place("Second", Vector3(140, kMeadowHeight, 100));
    World().Step();
    // A saved count other than 0 marks the species as killed before, so the tally goes on from 3
    // to 4 and the number of flights stays at 1.
    Prefs::SetInt(kKillKey, 3);
    second->LevelExperience = 0;
    Kill(*second, true);
    Random::Force(0); // a weak creature's drop: 0 (a coin) of 0..6
    CallLog::Clear();
    second->UpdateHelath();
    EXPECT_EQ(Prefs::GetInt(kKillKey, 0), 4);
    EXPECT_EQ(Random::Draws().back().lo, 0);
    EXPECT_EQ(Random::Draws().back().hi, 7);
    EXPECT_EQ(CallLog::Count("Quest"), 0u);
    // Each kill pays 12.5 skill experience, even one whose level experience is 0.
    EXPECT_FLOAT_EQ(Player::Instance->skillExperience, 25.0f);
    const platform::pool::Pool& pool = *platform::pool::PoolManager::Find(SpawnManager::kEffectPool);
    EXPECT_EQ(pool.SpawnedCount(SpawnManager::PoolKeys::CreatureFlight), 1);
    EXPECT_EQ(Banner(), "DoubleKill / LevelExp:0 SkillExp:12.5"); // the streak is the spawner's
}

TEST_F(CreatureNeedsTest, ADeathNotCausedByThePlayerPaysNothingAndAFollowersDeathIsNotHandled) {
    PlacePlayer("Player", 130, 100);
    TestBiped* follower = Place("Follower", Vector3(140, kMeadowHeight, 100));
    World().Step();
    wild->FollowBlood->Show();
    Kill(*wild, false);
    CallLog::Clear();
    wild->UpdateHelath();
    EXPECT_TRUE(CallLog::Calls().empty());
    EXPECT_FALSE(BarShown(*wild));
    EXPECT_EQ(Banner(), "none");
    EXPECT_EQ(manager->deadList.size(), 1u);
    // The key must not exist at all. Reading it with a default of 0 would not tell an untouched
    // tally from one saved as 0.
    EXPECT_FALSE(Prefs::HasKey(kKillKey));

    // The flag is set only after the world step, when the creature already has its bar. The kill
    // is marked as the player's, so the missing reward can only be due to it being a follower.
    follower->IsFollower = true;
    follower->FollowBlood->Show();
    Kill(*follower, true);
    follower->UpdateHelath();
    EXPECT_TRUE(CallLog::Calls().empty());
    EXPECT_TRUE(BarShown(*follower));
    // The one entry is the wild creature from above. The follower takes on the dead behaviour and
    // uses up its first death, but it is not listed and its bar stays up.
    EXPECT_EQ(manager->deadList.size(), 1u);
    EXPECT_EQ(follower->behavior, "Dead");
    EXPECT_FALSE(follower->IsFirstDead);
}

TEST_F(CreatureNeedsTest, ThePlayersDeathStartsTheGameOverOncePerLife) {
    using platform::controls::Controls;
    TestBiped* player = PlacePlayer("Player", 130, 100);
    UIMainScene& hub = *UIMainScene::Instance;
    // The second round shows that RevivalPlayer makes a new death count again. A single round
    // could not tell once per life from once ever.
    for (int life = 0; life < 2; ++life) {
        SCOPED_TRACE(life);
        player->Health = 0;
        player->UpdateHelath();
        // The hub's death sequence started: the touch controls off, the game-over call on its way.
        EXPECT_FALSE(Controls::TouchControlsEnabled());
        EXPECT_TRUE(hub.IsInvoking("GameOverCall"));
        // Both effects of the first handling are undone by hand, so a repeated handling would show
        // up as controls switched off or a call scheduled again.
        Controls::SetTouchControlsEnabled(true);
        hub.CancelInvoke();
        player->UpdateHelath(); // the same death is not handled again
        EXPECT_TRUE(Controls::TouchControlsEnabled());
        EXPECT_FALSE(hub.IsInvoking());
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
    // For a count from 0 down to the end, the removal call is timeAfterDead + count + 1. A count
    // of -2 with a time of 5 gives 5 - 2 + 1 = 4. A positive count costs one extra call, because
    // the first call only sets it to 0.
    const Case cases[] = {
        {5, 0, false, 6},  // 0, -1 .. -5 over five calls, removal on the sixth
        {5, 30, false, 7}, // a running behaviour's count is first set to 0
        {5, -2, false, 4}, // a count already below 0 has less to go
        {5, 0, true, 6},   // a spawned corpse goes back to the spawner
        {0, 0, false, 0},  // no countdown at all
        {1, -1, false, 1}, // a count already at the end removes at once
        {5, -9, false, 1}, // and so does one already past it, rather than counting down for ever
    };
    for (const Case& k : cases) {
        // Each row gets a fresh corpse, since most rows remove theirs.
        TestBiped* c = PlaceOnGround("Corpse", 150, 100);
        manager->TimeAfterDead = k.timeAfterDead;
        c->IsSpawned = k.spawned;
        c->behaviorCount = k.countAtDeath;
        c->Health = 0;
        // A spawned corpse counts its species down as it goes back to the spawner.
        SpawnManager::Instance->Dinos = {DinosState{.DinoName = "Corpse", .CurrentNumber = 1}};
        int removedOn = 0;
        // The loop stops at the removal, so the corpse is not updated once it has left the list.
        // The row without a countdown runs through all 50 calls and leaves the result at 0.
        for (int call = 1; call <= 50 && !removedOn; ++call) {
            CallLog::Clear();
            c->UpdateHelath();
            // Leaving the creature list is the sign of removal because it holds for both kinds of
            // corpse, whether the object is destroyed or handed back.
            const bool listed = std::any_of(manager->creaturesList.begin(), manager->creaturesList.end(),
                                            [&](const auto& e) { return e.Get() == &c->Object(); });
            if (!listed) removedOn = call;
        }
        EXPECT_EQ(removedOn, k.removedOnCall) << k.timeAfterDead << " " << k.countAtDeath;
        if (removedOn) {
            EXPECT_TRUE(manager->deadList.empty());
            EXPECT_EQ(SpawnManager::Instance->Dinos[0].CurrentNumber, k.spawned ? 0 : 1);
        }
        // The object is looked up only after a step, which gives the removal time to take effect
        // in the scene. A spawned corpse must still be found then.
        World().Step();
        EXPECT_EQ(SceneObject::FindByName("Corpse") == nullptr, removedOn && !k.spawned);
        // A corpse that stayed behind has the same name as the next one and would be found in its
        // place, so it is destroyed at once.
        if (SceneObject* left = SceneObject::FindByName("Corpse")) DestroyImmediate(left);
        manager->creaturesList.clear();
        // The next row expects the dead list to be empty after its removal, so no entry of this
        // row may remain.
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

    // The second entry of the removed creature is still listed, and clearing it leaves the
    // player's creature as the only one to be taken out.
    manager->creaturesList.clear();
    TestBiped* player = PlacePlayer("Player", 130, 100);
    manager->deadList.emplace_back(&player->Object());
    player->RemovePlayer();
    World().Step();
    EXPECT_TRUE(manager->creaturesList.empty());
    EXPECT_EQ(manager->deadList.size(), 1u); // only taken out of the creature list
    EXPECT_NE(SceneObject::FindByName("Player"), nullptr);
}

TEST_F(CreatureNeedsTest, TheBarOfAWildCreatureFollowsHealthExceptWithinOneOfItsMaximum) {
    World().Step(); // the creature starts and gets its bar
    struct Case {
        float health;
        bool set; // the bar's fill is set, to the health after / 100
        float healthAfter;
    };
    // The bar is left alone when health is within 1 of the maximum, the distance of exactly 1
    // included. Clamping happens only together with setting the bar: 100.5 is skipped and stays as
    // it is, while 101.5 is cut to 100 and fills the bar.
    const Case cases[] = {
        {100, true, 100},     {99.5f, false, 99.5f},   {99, false, 99},
        {98.9f, true, 98.9f}, {100.5f, false, 100.5f}, {101.5f, true, 100},
        {120, true, 100},     {-5, true, 0},           {0, true, 0},
    };
    // None of the rows expects a fill of 0.25, so a bar that still shows it was not written.
    constexpr float kBefore = 0.25f;
    for (const Case& k : cases) {
        wild->MaxHealth = 100;
        wild->Health = k.health;
        wild->FollowBlood->SetBloodProgress(kBefore);
        wild->SetBlood();
        EXPECT_FLOAT_EQ(BarFill(*wild), k.set ? k.healthAfter / 100.0f : kBefore) << k.health;
        EXPECT_FLOAT_EQ(wild->Health, k.healthAfter) << k.health;
    }

    // A follower's bar shows nothing; without a bar nothing changes, not even an out-of-range health.
    wild->IsFollower = true;
    wild->Health = 50;
    wild->FollowBlood->SetBloodProgress(kBefore);
    wild->SetBlood();
    EXPECT_FLOAT_EQ(BarFill(*wild), kBefore);
    wild->IsFollower = false;
    // Only the reference to the bar is dropped. The health of 120 is far enough from the maximum
    // to be clamped if there were a bar, so it shows that the whole update is skipped.
    wild->FollowBlood.Reset();
    wild->Health = 120;
    wild->SetBlood();
    EXPECT_FLOAT_EQ(wild->Health, 120.0f);
}

TEST_F(CreatureNeedsTest, ThePlayersHealthGoesToTheHudInTheGameSceneAndToThePlayerRecordEverywhere) {
    TestBiped* player = PlacePlayer("Player", 130, 100);
    UIMainScene& hub = *UIMainScene::Instance;
    for (auto scene : {Manager::EnvironmentState::GameScene, Manager::EnvironmentState::HomeScene}) {
        manager->environmentState = scene;
        // The marker is set anew for each scene. In the game scene 60 / 120 replaces it with 0.5,
        // and in the home scene it has to survive.
        hub.PlayerHealth->SetFillAmount(0.25f);
        player->MaxHealth = 120;
        player->Health = 60;
        player->SetBlood();
        const bool game = scene == Manager::EnvironmentState::GameScene;
        EXPECT_FLOAT_EQ(hub.PlayerHealth->FillAmount(), game ? 0.5f : 0.25f);
        EXPECT_FLOAT_EQ(Player::Instance->Health, 60.0f);
        player->Health = 130; // not clamped
        player->SetBlood();
        EXPECT_FLOAT_EQ(player->Health, 130.0f);
        // The player record receives the raw value, even above the maximum of 120.
        EXPECT_FLOAT_EQ(Player::Instance->Health, 130.0f);
    }
}

TEST_F(CreatureNeedsTest, TheCloseEncounterRewardIsPaidInOrderAndSendsTheSecondMessage) {
    PlacePlayer("Player", 130, 100);
    AddMessages(*wild, {{"Kill", "Test"}, {"Close", "Test"}});
    World().Step();
    WatchCoinsAndMessages();
    // The species already counts 2, so the encounter raises the tally to 3 and no icon flies.
    Prefs::SetInt(kKillKey, 2);
    wild->LevelExperience = 4.5f;
    Random::Force(1); // the drop: a coin
    CallLog::Clear();
    wild->PayCloseReward();
    EXPECT_TRUE(wild->IsClosed);
    // The order is that of a kill: the tally still reads 2 when the message goes and is raised
    // only afterwards.
    EXPECT_EQ(Calls(), (std::vector<std::string>{
                           "Coins(207; exp 4.5, skill 12.5, banners 0, coins 0, tally 2, flights 0)",
                           "Quest(Close Test; exp 4.5, skill 12.5, banners 1, coins 1, tally 2, flights 0)",
                       }));
    EXPECT_EQ(Shown(), "exp 4.5, skill 12.5, banners 1, coins 1, tally 3, flights 0");
    EXPECT_EQ(Banner(), "Close Dino / LevelExp:4.5 SkillExp:12.5");
    EXPECT_EQ(SpawnManager::Instance->killNumber, 0); // no kill streak
    EXPECT_GT(wild->Health, 0.0f);                    // no harm done

    // With one message only none is sent; the first encounter of a species flies its icon.
    TestBiped* other = Place("Other", Vector3(140, kMeadowHeight, 100));
    // The name decides the key of the tally, so this creature counts under Game_Kill_Other, where
    // nothing has been saved yet.
    other->CreatureName = "Other";
    other->LevelExperience = 0;
    AddMessages(*other, {{"Close", "Other"}});
    // From here on Shown reports the tally of the new species. The banners, coins and experience
    // in the text still include the first encounter.
    tallyKey = "Game_Kill_Other";
    Random::Force(1);
    CallLog::Clear();
    other->PayCloseReward();
    EXPECT_EQ(CallLog::Count("Quest"), 0u);
    EXPECT_EQ(Prefs::GetInt("Game_Kill_Other", 0), 1);
    // Skill experience has grown by a second 12.5 to 25, while level experience stays at 4.5
    // because this creature gives none.
    EXPECT_EQ(Shown(), "exp 4.5, skill 25, banners 2, coins 2, tally 1, flights 1");
}

} // namespace
