/*
 * Plays sessions of the game from a timeline of UI events: a run steps frames until the events are
 * used up and the hub is active, then hands back the scenes in order of activation. The tests
 * compare that route with the expected one, then read the stored preferences and the log to see
 * what the session left behind. Where a second session is needed, Restart comes between the runs,
 * and the stored preferences carry over it. Seed and device date are fixed, so the runs are
 * repeatable.
 */
#include "engine/core/Application.h"
#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/InputTimeline.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/UISystem.h"
#include "game/player/save/PrefsKey.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The whole scene chain headless, from the first scene, driven by a timeline,
// until the timeline has played out and the preparation hub is active again.
class SceneChainTest : public primeval::testing::WorldTest {
protected:
    // The fixed seed makes draws from the world's random source repeat from run to run.
    void Configure(WorldSettings& settings) override { settings.seed = 7; }

    // The scenes in the order they became active; stops at `limit` seconds of game time.
    static constexpr DateTime kDate{2026, 3, 14, 12, 0, 0};
    // The date is set before the first scene loads, so scene code already finds it on the device
    // clock. A second run in the same test follows a Restart.
    std::vector<std::string> RunChain(InputTimeline timeline, double limit = 120.0, DateTime date = kDate) {
        DeviceClock::Set(date);
        std::vector<std::string> scenes;
        // Added before LoadNow, so that the first scene's own activation is recorded too.
        World().Scenes().activeSceneChanged.AddListener(
            [&scenes](const std::string&, const std::string& to) { scenes.push_back(to); });
        World().Scenes().LoadNow(Resources::FirstScene());
        // Play is called on a moved timeline, which gives it up; every run is handed a fresh one.
        std::move(timeline).Play();
        // Reaching the limit or a quit request also returns the scenes seen so far, with no
        // failure of its own; the limit keeps a stuck run from looping forever.
        while (Time::GameTimeAsDouble() < limit && !Application::QuitRequested()) {
            // The scene name alone is not enough: the hub is also passed early and halfway through
            // the main route, while later events are still pending. The idle check lets the UI
            // finish an action that has already left the timeline.
            if (InputSystem::Current().PendingTimelineEvents() == 0 && UISystem::Get().ScriptIdle() &&
                World().ActiveScene().Name() == "PrepareScene")
                break;
            World().Step();
        }
        return scenes;
    }
    static InputTimeline MainTimeline() {
        return InputTimeline::Load(Resources::ContentFolder() / "Input/main.jsonl");
    }
};

TEST_F(SceneChainTest, TheDefaultTimelineGoesIntoTheWorldAndBackToTheHubAgainOnTheSameDataFolder) {
    // The hub comes up three times: after the start screen, after the world and after the home.
    // Both returns pass through LoadingSceneBack.
    const std::vector<std::string> expected = {
        "SplashScene",  "StartScene",       "PrepareScene", "LoadingScene",     "GameScene",   "LoadingSceneBack",
        "PrepareScene", "LoadingSceneHome", "HomeScene",    "LoadingSceneBack", "PrepareScene"};
    EXPECT_EQ(RunChain(MainTimeline()), expected);
    // Two palms placed in the home from its catalogue.
    EXPECT_EQ(Prefs::GetInt("Home_Pieces_1", -1), 8);
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
    EXPECT_EQ(PrefsKey::PlayerName(), "Rex");
    EXPECT_NE(PrefsKey::PlayerPos(), PrefsKey::FallbackPosition);
    for (std::string_view key : {PrefsKey::Keys::PlayerName, PrefsKey::Keys::PlayerPos, PrefsKey::Keys::PlayerHealth,
                                 PrefsKey::Keys::PlayerMana, PrefsKey::Keys::GameGold})
        EXPECT_TRUE(Prefs::HasKey(key)) << key;
    // The coins picked up in the world changed the stored balance.
    EXPECT_GT(Prefs::GetInt(PrefsKey::Keys::GameGold, 0), PrefsKey::Defaults::GameGold);
    // Leaving the world saved the learned skills (name, level and cooldown ends), the unlearned ones as "".
    const std::string skill = std::string(PrefsKey::Keys::PlayerSkill);
    // With a start position of 0, rfind can match only at index 0, so this is a prefix test. The
    // name and level are fixed, while the cooldown ends behind them are left uncompared.
    EXPECT_EQ(Prefs::GetString(skill + "0", "").rfind("Fireball_1_", 0), 0u) << Prefs::GetString(skill + "0", "");
    EXPECT_EQ(Prefs::GetString(skill + "1", "").rfind("Shield_1_", 0), 0u) << Prefs::GetString(skill + "1", "");
    EXPECT_TRUE(Prefs::HasKey(skill + "5"));
    // The default "x" tells a stored empty string from a missing key: an absent entry would come
    // back as "x".
    EXPECT_EQ(Prefs::GetString(skill + "5", "x"), "");

    // The name is stored: the start button goes straight to the hub, the name entry is skipped.
    Restart();
    EXPECT_EQ(RunChain(MainTimeline()), expected);
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
    // Each run places two palms, 8 left after the first and 6 after this one, so the stock was
    // carried over the restart. That fits a starting stock of ten and the five runs mentioned
    // below.
    EXPECT_EQ(Prefs::GetInt("Home_Pieces_1", -1), 6);
    // The timeline still holds the typing step. It is logged as skipped, and a skip does not count
    // among the logged problems.
    EXPECT_TRUE(Log::Contains("UI type on 'Canvas/LoginPanel/NameInput' skipped"));
    EXPECT_EQ(PrefsKey::PlayerName(), "Rex");

    // Once the palms are used up (after five runs), the home offers no placement: those clicks
    // are skipped and the run stays clean.
    Prefs::SetInt("Home_Pieces_1", 0);
    // The stock was emptied before the restart, so the new session reads zero from its first
    // frame.
    Restart();
    EXPECT_EQ(RunChain(MainTimeline()), expected);
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
    // The stock stays at exactly zero: the skipped placement neither takes it negative nor refills
    // it.
    EXPECT_EQ(Prefs::GetInt("Home_Pieces_1", -1), 0);
    EXPECT_TRUE(Log::Contains("UI click on 'HomeUI/BuildContent/Place' skipped"));
}

TEST_F(SceneChainTest, TheHomeIsEnteredThroughItsLoadingSceneAndLeftBackToTheHub) {
    // One event per line, in time order. The three m's in "CommmonPanel" belong to the object's
    // real name, so a corrected spelling would no longer find the button.
    const char* lines = R"({"t": 0.5, "kind": "ui", "action": "click", "path": "Canvas/StartButton"}
{"t": 1.0, "kind": "ui", "action": "type", "path": "Canvas/LoginPanel/NameInput", "text": "Rex", "optional": true}
{"t": 2.0, "kind": "ui", "action": "click", "path": "Canvas/CommmonPanel/HomeButton"}
{"t": 5.0, "kind": "ui", "action": "click", "path": "HomeUI/ExitButton"}
)";
    const std::vector<std::string> expected = {"SplashScene", "StartScene",       "PrepareScene", "LoadingSceneHome",
                                               "HomeScene",   "LoadingSceneBack", "PrepareScene"};
    EXPECT_EQ(RunChain(InputTimeline::Parse(lines, "home.timeline")), expected);
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
    EXPECT_TRUE(Prefs::HasKey(PrefsKey::Keys::PlayerHomePos));
}

TEST_F(SceneChainTest, AChildBoughtInTheHomeIsStillThereAfterASecondRunOnTheSameDataFolder) {
    Prefs::SetInt("Home_Partner", 1); // found in the open world before
    // The purchase costs 500, so adding 600 makes it affordable even from an empty balance. The
    // balance is read after the gift, and the later check compares against that reading.
    PrefsKey::AddGameCoins(600);
    const int coins = PrefsKey::GameCoins();
    const char* buying = R"({"t": 0.5, "kind": "ui", "action": "click", "path": "Canvas/StartButton"}
{"t": 1.0, "kind": "ui", "action": "type", "path": "Canvas/LoginPanel/NameInput", "text": "Rex", "optional": true}
{"t": 2.0, "kind": "ui", "action": "click", "path": "Canvas/CommmonPanel/HomeButton"}
{"t": 6.0, "kind": "ui", "action": "click", "path": "BreedUI/BreedButton"}
{"t": 6.5, "kind": "ui", "action": "type", "path": "BreedUI/BuyDinoPanel/InputName", "text": "Pip"}
{"t": 7.0, "kind": "ui", "action": "click", "path": "BreedUI/BuyDinoPanel/Buy"}
{"t": 26.0, "kind": "ui", "action": "click", "path": "HomeUI/ExitButton"}
)";
    const std::vector<std::string> expected = {"SplashScene", "StartScene",       "PrepareScene", "LoadingSceneHome",
                                               "HomeScene",   "LoadingSceneBack", "PrepareScene"};
    EXPECT_EQ(RunChain(InputTimeline::Parse(buying, "buying.timeline")), expected);
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
    EXPECT_EQ(PrefsKey::GameCoins(), coins - 500);

    // Ten minutes later on the device the egg hatches as the home opens.
    Restart();
    const std::string laid = Prefs::GetString("Home_ChildEggTime_Baby1");
    DateTime laidAt;
    // An assertion, not an expectation, because the second run's date is computed from laidAt.
    ASSERT_TRUE(DateTime::FromText(laid, laidAt)) << laid;
    EXPECT_EQ(Prefs::GetInt("Home_ChildID_Baby1"), 1);
    // 1 marks a child still in its egg; the same key turns to 0 once it has hatched.
    EXPECT_EQ(Prefs::GetInt("Home_ChildEgg_Baby1"), 1);
    EXPECT_EQ(Prefs::GetString("Home_ChildName_Baby1"), "Pip");
    const char* visiting = R"({"t": 0.5, "kind": "ui", "action": "click", "path": "Canvas/StartButton"}
{"t": 1.0, "kind": "ui", "action": "type", "path": "Canvas/LoginPanel/NameInput", "text": "Rex", "optional": true}
{"t": 2.0, "kind": "ui", "action": "click", "path": "Canvas/CommmonPanel/HomeButton"}
{"t": 8.0, "kind": "ui", "action": "click", "path": "HomeUI/ExitButton"}
)";
    // The limit is spelled out only to reach the date argument behind it. The date is the stored
    // laying time plus 600 seconds: an egg laid at 12:00:10 would be visited from 12:10:10.
    EXPECT_EQ(RunChain(InputTimeline::Parse(visiting, "visiting.timeline"), 120.0, laidAt.AddSeconds(600)), expected);
    EXPECT_EQ(primeval::testing::LoggedProblems(), "");
    EXPECT_EQ(Prefs::GetInt("Home_ChildID_Baby1"), 1);
    EXPECT_EQ(Prefs::GetInt("Home_ChildEgg_Baby1"), 0);
    EXPECT_EQ(Prefs::GetString("Home_ChildName_Baby1"), "Pip");
    // Hatching clears the egg flag but leaves the laying time as it was written.
    EXPECT_EQ(Prefs::GetString("Home_ChildEggTime_Baby1"), laid);
    EXPECT_EQ(Prefs::GetInt("Home_Partner"), 1);
    // With a default of 1 this holds for a missing key as well as for a stored 1; only another
    // stored value fails.
    EXPECT_EQ(Prefs::GetInt("Follow_Baby1", 1), 1);
}

} // namespace
