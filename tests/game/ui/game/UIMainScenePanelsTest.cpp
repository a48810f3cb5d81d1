/*
 * Exercises the main hub in a scene with a creature, a game manager and scripted advertisements:
 * named panels, the coin label, death and revival, and coins for watched ads. At a death the hub
 * hides the open panels, shows an interstitial after 2 s and after 5 s either revives the creature
 * or opens the game-over panel, from which a test revives or leaves. Ads too end only as the world
 * is stepped, so results are read after enough seconds have passed. The balance and the revival
 * item are static state in PrefsKey, which is why payments are checked as differences.
 */
#include "game/ui/game/UIMainScene.h"

#include "engine/core/Time.h"
#include "engine/render/RenderSettings.h"
#include "engine/storage/Prefs.h"
#include "engine/system/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/player/save/PrefsKey.h"
#include "game/ui/game/UIGameOver.h"
#include "game/ui/game/UIHud.h"
#include "platform/ads/MobileAds.h"
#include "platform/ads/VideoAds.h"
#include "platform/controls/Controls.h"
#include "tests/game/ui/game/HubFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace engine;
using platform::ads::VideoAdsShowCompletionState;
using platform::controls::Controls;

namespace {

class UIMainScenePanelsTest : public primeval::testing::HubTest {
protected:
    // Fetched anew at each call; the component is found even while its panel is hidden.
    UIGameOver& GameOver() const { return *Panel("GameOverPanel").GetComponent<UIGameOver>(); }
    // Dies and lets `seconds` of the game clock pass.
    void DieAndWait(double seconds) {
        Kill();
        World().StepSeconds(seconds);
    }
};

TEST_F(UIMainScenePanelsTest, PanelsOpenAndCloseByNameAfterTheirCue) {
    struct Case {
        const char* name;
        bool preview; // the creature preview shows and the fog goes off with it
    };
    const Case cases[] = {
        {"NoCoinPanel", false}, {"DinosPanel", false},  {"InventoryPanel", true}, {"RatePanel", false},
        {"SkillPanel", true},   {"MiniMapPanel", false}, {"SettingPanel", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fog is on before each row, so a preview panel has something to switch off and the others
        // can be seen to leave it alone.
        RenderSettings::SetFog(true);
        // Emptied before each call, so that the exact comparison below sees the cue of that call
        // alone.
        AudioRecorder::Current().Clear();
        hub->ShowPanel(c.name);
        EXPECT_EQ(Cues(), (std::vector<std::string>{"PanelShow"}));
        EXPECT_TRUE(Shown(c.name));
        EXPECT_EQ(Shown("PlayerRaw"), c.preview);
        EXPECT_EQ(RenderSettings::Fog(), !c.preview);
        AudioRecorder::Current().Clear();
        hub->HidePanel(c.name);
        EXPECT_EQ(Cues(), (std::vector<std::string>{"PanelHide"}));
        EXPECT_FALSE(Shown(c.name));
        EXPECT_FALSE(Shown("PlayerRaw"));
        EXPECT_TRUE(RenderSettings::Fog());
    }
    // Other names only play the cue.
    for (const char* other : {"GameOverPanel", "", "inventorypanel"}) {
        // Names are matched exactly, so "inventorypanel" opens nothing, and GameOverPanel exists
        // but cannot be opened this way.
        AudioRecorder::Current().Clear();
        hub->ShowPanel(other);
        EXPECT_EQ(Cues(), (std::vector<std::string>{"PanelShow"})) << other;
        EXPECT_FALSE(Shown("GameOverPanel")) << other;
        EXPECT_FALSE(Shown("InventoryPanel")) << other;
    }
}

// Each button of the HUD's row is bound to something the scene has: pressing
// them in turn opens their panels and logs no error.
TEST_F(UIMainScenePanelsTest, EveryButtonOfTheHudRowWorksInTheShippedHud) {
    SceneObject& row = Panel("CommmonPanel");
    // An empty row would let the loop pass without pressing anything.
    ASSERT_GT(row.ChildCount(), 0);
    for (int i = 0; i < row.ChildCount(); ++i) {
        Button* button = row.GetChild(i)->GetComponent<Button>();
        if (!button) continue;
        World().Step();
        SCOPED_TRACE(row.GetChild(i)->Name());
        // The count is compared before and after the press, so errors logged earlier do not fail a
        // button that works.
        const std::size_t errors = Log::Count(LogLevel::Error);
        button->onClick.Invoke();
        EXPECT_EQ(Log::Count(LogLevel::Error), errors);
    }
    // Absence of errors alone would also hold for buttons that do nothing; these two panels prove
    // that presses arrived.
    EXPECT_TRUE(Shown("SettingPanel"));
    EXPECT_TRUE(Shown("InventoryPanel"));
}

TEST_F(UIMainScenePanelsTest, StartUpKeepsTheScreenOnAndTheCoinLabelFollowsTheBalanceWhileEnabled) {
    EXPECT_EQ(Screen::SleepTimeout(), SleepTimeout::NeverSleep);
    EXPECT_EQ(TextOf("GoldText"), "200");
    PrefsKey::AddGameCoins(55);
    // No step in between: the label reacts to the change of balance itself.
    EXPECT_EQ(TextOf("GoldText"), "255");
    hub->SetEnabled(false);
    EXPECT_FALSE(UIMainScene::Instance);
    PrefsKey::AddGameCoins(5);
    // The balance is now 260, but a disabled hub no longer listens, so its label keeps the old
    // number.
    EXPECT_EQ(TextOf("GoldText"), "255");
    hub->SetEnabled(true);

    // InitData puts the clock, the touch controls and the common panel back.
    Time::SetTimeScale(0.25f);
    Controls::SetTouchControlsEnabled(false);
    Panel("CommmonPanel").SetActive(false);
    hub->InitData();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Controls::TouchControlsEnabled());
    EXPECT_TRUE(Shown("CommmonPanel"));
}

TEST_F(UIMainScenePanelsTest, DeathHidesTheOpenPanelsAndTheRevivalBringsBackOnlyRadarQuestAndCommon) {
    hub->ShowPanel("InventoryPanel");
    // Opened before the death, so that the revival has a backdrop to bring back; the next test
    // covers the opposite case.
    Panel("Quest_HUD_Panel/Back").SetActive(true);
    const int adsBefore = PrefsKey::CurrentAdsNumber;
    Kill();
    EXPECT_FALSE(Controls::TouchControlsEnabled());
    EXPECT_FALSE(nav->IsMinimapEnabled());
    for (const char* hidden : {"InventoryPanel", "CommmonPanel", "RadarPanel", "Quest_HUD_Panel/Content Panel",
                               "Quest_HUD_Panel/Back"})
        EXPECT_FALSE(Shown(hidden)) << hidden;
    EXPECT_TRUE(Shown("Quest_HUD_Panel")); // the tracker itself stays, without its lines
    EXPECT_TRUE(Shown("PlayerRaw"));       // not a panel by its name
    // HaveQuest remembers that the backdrop was open at the death. The revival uses it up, so it
    // is false again below.
    EXPECT_TRUE(hub->HaveQuest);

    // The waits straddle the two moments: 1.9 s and 2.1 s around the advertisement, 4.9 s and 5.1
    // s around the game-over panel.
    World().StepSeconds(1.9);
    EXPECT_FALSE(ads->interstitial->IsShowing());
    World().StepSeconds(0.2); // 2 s: the death advertisement
    EXPECT_TRUE(ads->interstitial->IsShowing());
    EXPECT_EQ(PrefsKey::CurrentAdsNumber, adsBefore + 1);
    World().StepSeconds(2.8);
    EXPECT_FALSE(Shown("GameOverPanel"));
    World().StepSeconds(0.2); // 5 s
    EXPECT_TRUE(Shown("GameOverPanel"));
    EXPECT_TRUE(manager->IsPause);

    // More than enough for the price, so the revival cannot fail for lack of coins.
    PrefsKey::AddGameCoins(1000);
    GameOver().Revival();
    // IsFirstDead reads the wrong way round: it is true while the creature lives and false while
    // it is dead. The negation on these lines therefore means "is dead".
    EXPECT_FALSE(!creature->IsFirstDead);
    EXPECT_EQ(creature->Health, creature->MaxHealth);
    EXPECT_FALSE(manager->IsPause);
    EXPECT_FALSE(Shown("GameOverPanel"));
    for (const char* back : {"RadarPanel", "CommmonPanel", "Quest_HUD_Panel/Content Panel", "Quest_HUD_Panel/Back"})
        EXPECT_TRUE(Shown(back)) << back;
    EXPECT_FALSE(Shown("InventoryPanel"));
    EXPECT_FALSE(hub->HaveQuest);
    EXPECT_TRUE(Controls::TouchControlsEnabled());
}

TEST_F(UIMainScenePanelsTest, AQuestBackdropHiddenAtDeathStaysHidden) {
    ASSERT_FALSE(Shown("Quest_HUD_Panel/Back"));
    hub->PlayerCreature.Reset(); // unset in the scene: the player's record names it
    // With the item held, the creature is revived at 5 s by itself, without the game-over panel.
    PrefsKey::HaveUseRevival = true;
    DieAndWait(5.1);
    EXPECT_FALSE(!creature->IsFirstDead);
    EXPECT_TRUE(Shown("Quest_HUD_Panel/Content Panel"));
    EXPECT_FALSE(Shown("Quest_HUD_Panel/Back"));
}

TEST_F(UIMainScenePanelsTest, ARevivalItemRevivesAtFiveSecondsOnceAndTheNextDeathShowsThePanel) {
    PrefsKey::HaveUseRevival = true;
    Kill();
    EXPECT_FALSE(PrefsKey::HaveUseRevival); // taken at the death
    World().StepSeconds(4.9);
    EXPECT_TRUE(!creature->IsFirstDead);
    World().StepSeconds(0.2);
    EXPECT_FALSE(!creature->IsFirstDead);
    EXPECT_FALSE(Shown("GameOverPanel"));
    // The pause comes with the game-over panel, so a revival that skips the panel must leave the
    // game running.
    EXPECT_FALSE(manager->IsPause);
    // The revival's cue (the creature's own get-up cues may follow it).
    const std::vector<std::string> cues = Cues();
    EXPECT_NE(std::find(cues.begin(), cues.end(), "PlayerRevival"), cues.end());

    // The item went with the first death, so this one takes the ordinary way to the panel.
    DieAndWait(5.1);
    EXPECT_TRUE(!creature->IsFirstDead);
    EXPECT_TRUE(Shown("GameOverPanel"));
    EXPECT_TRUE(manager->IsPause);
}

TEST_F(UIMainScenePanelsTest, RevivalForCoinsNeedsTheFullPrice) {
    struct Case {
        int coins;
        bool revived;
        int left;
    };
    // The price is 100, tried just below, at and just above it; a refusal takes nothing.
    const Case cases[] = {{99, false, 99}, {100, true, 0}, {101, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        DieAndWait(5.1);
        ASSERT_TRUE(Shown("GameOverPanel"));
        // Adds the difference, which sets the balance to exactly the row's coins: from 200, a row
        // of 99 adds -101.
        PrefsKey::AddGameCoins(c.coins - PrefsKey::GameCoins());
        GameOver().Revival();
        EXPECT_EQ(creature->IsFirstDead, c.revived);
        EXPECT_EQ(PrefsKey::GameCoins(), c.left);
        EXPECT_EQ(Shown("NoCoinPanel"), !c.revived);
        EXPECT_EQ(TextOf("GameOverPanel/Gold"), std::to_string(c.left));
        // Closed so that a panel left from a refusal is not mistaken for one opened by the next
        // row.
        hub->HidePanel("NoCoinPanel");
        // A refused row ends with the creature still dead, so the hub is told to continue before
        // the next row kills it again.
        if (!c.revived) hub->ContinueGame();
    }
}

TEST_F(UIMainScenePanelsTest, ARewardedVideoShowEndsTheFlagWhateverItsEndAndPaysOnlyWhenCompleted) {
    platform::ads::MobileAds::Script().rewarded.fill = false; // only the video can be shown
    // Turning off fill affects later loads only; the ad already loaded has to be destroyed as
    // well.
    ads->rewardedAd->Destroy();
    struct Case {
        const char* name;
        bool succeeds;
        VideoAdsShowCompletionState end;
        int paid;
    };
    // The failed row carries COMPLETED on purpose: a show that never succeeded must pay nothing,
    // whatever end the script names.
    const Case cases[] = {
        {"completed", true, VideoAdsShowCompletionState::COMPLETED, 100},
        {"skipped", true, VideoAdsShowCompletionState::SKIPPED, 0},
        {"unknown", true, VideoAdsShowCompletionState::UNKNOWN, 0},
        {"failed", false, VideoAdsShowCompletionState::COMPLETED, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& script = platform::ads::VideoAds::Script().Placement("rewardedVideo");
        script.showSucceeds = c.succeeds;
        script.completion = c.end;
        ASSERT_TRUE(ads->IsRewardedVideoReady());
        // Opened in each row, because a paid reward closes it and an unpaid one leaves it.
        hub->ShowPanel("NoCoinPanel");
        const int before = PrefsKey::GameCoins();
        hub->WatchAds();
        EXPECT_TRUE(hub->RewardedAdsShow);
        hub->WatchAds(); // a second press while the video plays starts nothing
        World().StepSeconds(1.1);
        EXPECT_FALSE(hub->RewardedAdsShow);
        // Exactly 100 in the completed row also shows that the double press was not paid twice.
        EXPECT_EQ(PrefsKey::GameCoins() - before, c.paid);
        EXPECT_EQ(Shown("NoCoinPanel"), c.paid == 0);
        World().StepSeconds(0.6); // reloaded for the next row
    }
}

TEST_F(UIMainScenePanelsTest, TheMobileRewardedAdPaysOnceAndOnlyWhenEarned) {
    platform::ads::VideoAds::Script().Placement("rewardedVideo").fill = false;
    // Reloaded so that the video loaded at the start is replaced by a failed load; WatchAds then
    // has only the mobile ad to turn to.
    ads->ReloadVideoAds("rewardedVideo");
    World().StepSeconds(1.0);
    ASSERT_FALSE(ads->IsRewardedVideoReady());
    for (bool earn : {true, false}) {
        SCOPED_TRACE(earn ? "earned" : "closed early");
        platform::ads::MobileAds::Script().rewarded.earnReward = earn;
        ASSERT_TRUE(ads->IsRewardedAdReady());
        hub->ShowPanel("NoCoinPanel");
        const int before = PrefsKey::GameCoins();
        hub->WatchAds();
        hub->WatchAds(); // a double press
        // The second press finds the one loaded ad already in use and gets the "not ready" message
        // instead of a second show.
        EXPECT_EQ(Banner(), "No Ads Now / Ads is not ready yet, try again later");
        World().StepSeconds(1.5);
        EXPECT_EQ(PrefsKey::GameCoins() - before, earn ? 100 : 0);
        EXPECT_EQ(Shown("NoCoinPanel"), !earn); // not earned: the panel stays as it was
        // The hub listens only while its ad is running. A subscription left behind would pay again
        // when another ad closes.
        EXPECT_FALSE(ads->RewardAdClosed.IsSubscribed(*hub));
        // Gives the next ad time to load, which the next row asserts first.
        World().StepSeconds(1.0);
    }
    // The game-over panel revives only for an earned reward too.
    for (bool earn : {false, true}) {
        SCOPED_TRACE(earn ? "revival earned" : "revival closed early");
        platform::ads::MobileAds::Script().rewarded.earnReward = earn;
        // The first row kills the creature and leaves it dead, since nothing was earned, so the
        // second row goes on from the same death and revives it.
        if (creature->IsFirstDead) DieAndWait(5.1);
        GameOver().WatchAds();
        World().StepSeconds(1.5);
        EXPECT_EQ(!creature->IsFirstDead, !earn);
        EXPECT_EQ(Shown("GameOverPanel"), !earn);
        World().StepSeconds(1.0);
    }
}

TEST_F(UIMainScenePanelsTest, AHubDisabledWhileItsAdIsOnScreenIsNotPaid) {
    platform::ads::VideoAds::Script().Placement("rewardedVideo").fill = false;
    ads->ReloadVideoAds("rewardedVideo");
    World().StepSeconds(1.0);
    const int before = PrefsKey::GameCoins();
    hub->WatchAds();
    ASSERT_TRUE(ads->RewardAdClosed.IsSubscribed(*hub));
    hub->SetEnabled(false);
    EXPECT_FALSE(ads->RewardAdClosed.IsSubscribed(*hub));
    // Long enough for the ad to run to its end, as in the test before; its reward finds no
    // listener.
    World().StepSeconds(1.5);
    EXPECT_EQ(PrefsKey::GameCoins(), before);
}

TEST_F(UIMainScenePanelsTest, WithoutAdsTheButtonSaysSo) {
    DestroyImmediate(&ads->Object());
    hub->WatchAds();
    EXPECT_EQ(Banner(), "No Ads Now / Ads is not ready yet, try again later");
    const int adsBefore = PrefsKey::CurrentAdsNumber;
    // Just past the 2 s at which the death advertisement would come; the unchanged counter shows
    // that none was counted.
    DieAndWait(2.1); // the death advertisement is skipped without a word
    EXPECT_EQ(PrefsKey::CurrentAdsNumber, adsBefore);
}

TEST_F(UIMainScenePanelsTest, LeavingFromTheGameOverPanelSavesAFullCreatureForTheNextVisit) {
    // A maximum other than the usual 100 tells a full creature from a default; the health saved
    // must be this 250, although the creature is dead when Exit is called.
    creature->MaxHealth = 250;
    DieAndWait(5.1);
    ASSERT_TRUE(Shown("GameOverPanel"));
    Log::Clear();
    GameOver().Exit();
    EXPECT_EQ(Prefs::GetFloat(PrefsKey::Keys::PlayerHealth), 250.0f);
    EXPECT_EQ(Prefs::GetFloat(PrefsKey::Keys::PlayerMana), 100.0f);
    // The scene changes only with a step, so the saved values above were written before it.
    World().Step();
    EXPECT_EQ(World().ActiveScene().Name(), "LoadingSceneBack");
}

TEST_F(UIMainScenePanelsTest, TheVitalsReadOutShowsThePlayersNeedsWhileThereIsAPlayer) {
    SceneObject* root = SceneObject::Create("Vitals");
    UIHud& hud = *root->AddComponent<UIHud>();
    hud.panel = SceneObject::Create("VitalsPanel");
    Slider* sliders[4];
    Text* texts[4];
    for (int i = 0; i < 4; ++i) {
        sliders[i] = SceneObject::Create("Slider" + std::to_string(i))->AddComponent<Slider>();
        texts[i] = SceneObject::Create("Status" + std::to_string(i))->AddComponent<Text>();
    }
    hud.healthSlider = sliders[0], hud.waterSlider = sliders[1], hud.fatigueSlider = sliders[2],
    hud.foodSlider = sliders[3];
    hud.healthStatus = texts[0], hud.waterStatus = texts[1], hud.fatigueStatus = texts[2], hud.foodStatus = texts[3];
    creature->MaxHealth = 250;
    creature->Health = 125;
    creature->Water = 40;
    creature->Stamina = 12.5f;
    creature->Food = 100;
    World().Step();
    EXPECT_TRUE(hud.panel->ActiveSelf());
    // The test never assigns PlayerShared; the read-out finds the player by itself.
    EXPECT_EQ(hud.PlayerShared.Get(), creature);
    const float values[] = {1.25f, 0.4f, 0.125f, 1.0f};
    const char* shown[] = {"125 / 250", "40 / 100", "12.5 / 100", "100 / 100"};
    for (int i = 0; i < 4; ++i) {
        // A slider holds its value to its own maximum, so the expected number is cut in the same
        // way. Water at 40 of 100 gives 0.4, stamina at 12.5 gives 0.125.
        EXPECT_FLOAT_EQ(sliders[i]->Value(), std::min(values[i], sliders[i]->MaxValue())) << i;
        EXPECT_EQ(texts[i]->GetText(), shown[i]) << i;
    }
    // With the player gone, the next step must hide the panel instead of reading a destroyed
    // creature.
    DestroyImmediate(&creature->Object());
    World().Step();
    EXPECT_FALSE(hud.panel->ActiveSelf());
}

} // namespace
