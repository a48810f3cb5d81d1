// The player's death in a game scene, from the blow to leaving the scene: the
// hub, the player's creature beside a wild attacker, the advertising stand-ins
// scripted, a fixed seed. Prints the timeline it sees.

#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/game/UIGameOver.h"
#include "game/ui/game/UISetting.h"
#include "platform/ads/MobileAds.h"
#include "tests/game/ui/game/HubFixture.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class GameOverSceneTest : public primeval::testing::HubTest {};

// One continuous story whose steps build on each other: death, advertisement, game-over panel,
// paid revival, then leaving through the pause menu.
TEST_F(GameOverSceneTest, DeathAdvertisementGameOverRevivalForCoinsAndLeaving) {
    // Scripted before the death, so it is in force when the ad opens. An ad opening at 2.0 s is
    // due to end at 3.5 s, well ahead of the panel at 5.0 s.
    platform::ads::MobileAds::Script().interstitial.showDuration = 1.5;
    SceneObject* wild = Instantiate(*Resources::Load<Template>("Dinos/Troo"), Vector3(3, 5, 0), Quaternion::Identity());
    wild->SetName("Wild Troo");
    World().Step();

    std::vector<std::string> timeline;
    auto note = [&](const std::string& what) {
        char at[32];
        std::snprintf(at, sizeof at, "%6.2f s  ", Time::GameTime());
        timeline.push_back(at + what);
    };
    const float deathTime = Time::GameTime();
    // The attacker's last bite takes the player's creature's last health.
    creature->Health = 0;
    creature->UpdateHelath();
    note("the player's creature is killed by " + wild->Name());

    bool adSeen = false, panelSeen = false;
    float adAt = 0, panelAt = 0;
    // The loop runs its full six seconds, one more than the later event needs. The flags make each
    // branch record only the first frame in which its condition holds.
    while (Time::GameTime() - deathTime < 6.0f) {
        World().Step();
        if (!adSeen && ads->interstitial && ads->interstitial->IsShowing()) {
            adSeen = true;
            adAt = Time::GameTime() - deathTime;
            note("the interstitial shows");
        }
        // Panel and pause must hold in the same frame; a visible panel over moving creatures would
        // not count.
        if (!panelSeen && Shown("GameOverPanel") && manager->IsPause) {
            panelSeen = true;
            panelAt = Time::GameTime() - deathTime;
            note("the game-over panel is shown and the creatures are paused");
        }
    }
    // Without these assertions an event that was not seen would be compared with its initial time
    // of 0.
    ASSERT_TRUE(adSeen);
    ASSERT_TRUE(panelSeen);
    // The tolerance covers events that fall between two frame steps.
    EXPECT_NEAR(adAt, 2.0f, 0.05f);
    EXPECT_NEAR(panelAt, 5.0f, 0.05f);

    // Adds the difference, so the balance is exactly 150 whatever it was: from 200 it adds -50.
    // The revival then takes 100 and leaves 50.
    PrefsKey::AddGameCoins(150 - PrefsKey::GameCoins());
    Panel("GameOverPanel").GetComponent<UIGameOver>()->Revival();
    note("Revival with 150 coins: " + std::to_string(PrefsKey::GameCoins()) + " left");
    EXPECT_EQ(PrefsKey::GameCoins(), 50);
    EXPECT_TRUE(creature->IsFirstDead);
    EXPECT_EQ(creature->Health, creature->MaxHealth);
    EXPECT_FALSE(manager->IsPause);
    EXPECT_FALSE(Shown("GameOverPanel"));
    World().StepSeconds(0.5);

    hub->ShowPanel("SettingPanel");
    EXPECT_TRUE(manager->IsPause);
    Log::Clear();
    const float fullHealth = creature->MaxHealth; // the creature goes with the scene
    Panel("SettingPanel").GetComponent<UISetting>()->Exit();
    // The next scene becomes active only when the world steps, while the health is already saved
    // by Exit.
    World().Step();
    note("the pause menu's Exit: health " + FormatFloat(Prefs::GetFloat(PrefsKey::Keys::PlayerHealth)) +
         " saved, \"LoadingSceneBack\" active");
    EXPECT_EQ(Prefs::GetFloat(PrefsKey::Keys::PlayerHealth), fullHealth);
    EXPECT_EQ(World().ActiveScene().Name(), "LoadingSceneBack");

    for (const std::string& line : timeline) std::printf("%s\n", line.c_str());
}

} // namespace
