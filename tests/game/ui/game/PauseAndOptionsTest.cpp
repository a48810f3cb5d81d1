/*
 * Drives the hub's pause menu, rating prompt, options page and outgoing links through their own
 * handlers. Menu, prompt and game over each keep a separate hold on the shared pause, and the
 * creatures move again only when the last hold is gone. Option changes go through the controls
 * into the preferences and on to the mixers and the frame rate, and the tests read them back at
 * those places. Exit stores the player's state first and changes the scene on the next step.
 */
#include "game/ui/game/UISetting.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/camera/QualitySet.h"
#include "game/ui/game/UIMoreApps.h"
#include "game/ui/game/UIOptions.h"
#include "game/ui/game/UIRate.h"
#include "platform/building/BuildStorage.h"
#include "tests/game/ui/game/HubFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class PauseAndOptionsTest : public primeval::testing::HubTest {
protected:
    // The accessors look the component up by panel path on each call, so they hold no pointer from
    // one step to the next.
    UISetting& Menu() const { return *Panel("SettingPanel").GetComponent<UISetting>(); }
    UIRate& Prompt() const { return *Panel("RatePanel").GetComponent<UIRate>(); }
    UIOptions& Options() const { return *Panel("SettingPanel/OptionPanel").GetComponent<UIOptions>(); }
    bool ToggleOn(int level) const {
        return Panel("SettingPanel/OptionPanel/Quality" + std::to_string(level)).GetComponent<Toggle>()->IsOn();
    }
    static float MixerLevel(const AudioMixer& mixer) {
        // The initial 1 is no expected level, so if the mixer leaves it untouched the comparison
        // fails.
        float level = 1;
        mixer.GetFloat(AudioManager::kMixerLevel, level);
        return level;
    }
};

TEST_F(PauseAndOptionsTest, MenuAndPromptEachHoldTheirOwnPause) {
    // Steps: 'M' opens the menu, 'm' closes it, 'R' opens the prompt, 'r' closes it, 'G' the game over.
    struct Case {
        const char* steps;
        const char* paused; // after each step
    };
    // In "MRmr" the menu closes at the third step but the prompt is still open, so the pause stays
    // until the fourth. In "GMmRr" the game over holds on from the first step, and opening and
    // closing the others changes nothing.
    const Case cases[] = {
        {"MRrm", "1110"}, {"MRmr", "1110"}, {"RMmr", "1110"}, {"RMrm", "1110"},
        {"MmRr", "1010"}, {"GRr", "111"},   {"GMmRr", "11111"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // The character at the same index in paused is the state expected after this step.
        for (std::size_t i = 0; c.steps[i]; ++i) {
            switch (c.steps[i]) {
            case 'M': hub->ShowPanel("SettingPanel"); break;
            case 'm': Menu().Resume(); break;
            case 'R': hub->ShowPanel("RatePanel"); break;
            case 'r': Prompt().Close(); break;
            case 'G': hub->GameOverCall(); break;
            }
            EXPECT_EQ(manager->IsPause, c.paused[i] == '1') << "after step " << i;
        }
        // The cases share one hub, so a hold left over here would leak into the next case. Cases
        // without a game over make this call too, and it must leave them unpaused.
        hub->ContinueGame(); // releases the game over's hold, if it had one
        EXPECT_FALSE(manager->IsPause);
    }
}

// After k showings the next prompt is due at 5 * k calls: with k = 2, 9 calls are too few and 10
// are enough. A given rating switches this off for good.
TEST_F(PauseAndOptionsTest, ThePromptCountsItsShowingsAndRatingStopsIt) {
    for (int k = 1; k <= 3; ++k) {
        hub->ShowPanel("RatePanel");
        Prompt().Close();
        EXPECT_EQ(PrefsKey::ShowRateCount(), k);
        PrefsKey::SetCallRateCount(5 * k - 1);
        EXPECT_FALSE(PrefsKey::CanShowRate()) << k;
        PrefsKey::SetCallRateCount(5 * k);
        EXPECT_TRUE(PrefsKey::CanShowRate()) << k;
    }
    hub->ShowPanel("RatePanel");
    // An unusual time scale is set so that the return to 1 can be credited to Close.
    Time::SetTimeScale(0.5f);
    Prompt().Rate();
    EXPECT_EQ(Prefs::GetInt(PrefsKey::Keys::GameRate), 1);
    EXPECT_EQ(Application::OpenedURLs().back(), "market://details?id=placeholder.application.id");
    // 1000 calls lie far beyond the thresholds reached here, so only the rating can be what holds
    // the prompt back.
    PrefsKey::SetCallRateCount(1000);
    EXPECT_FALSE(PrefsKey::CanShowRate());
    Prompt().Close();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Shown("RatePanel"));
}

TEST_F(PauseAndOptionsTest, LinksOpenOnlyForTheWebAndTheStore) {
    UIMoreApps& links = *SceneObject::Create("Links")->AddComponent<UIMoreApps>();
    // The scheme decides: https, http and market addresses open, while other schemes and an empty
    // text are ignored.
    const std::pair<const char*, bool> urls[] = {
        {"https://example.org/more", true}, {"http://example.org", true}, {"market://details?id=x", true},
        {"file:///etc/passwd", false},      {"javascript:alert(1)", false}, {"", false},
    };
    for (const auto& [url, opens] : urls) {
        // Opened addresses pile up over the whole test, so each case compares with the count taken
        // just before its own call.
        const std::size_t before = Application::OpenedURLs().size();
        links.OpenApp(url);
        EXPECT_EQ(Application::OpenedURLs().size(), before + (opens ? 1 : 0)) << url;
        if (opens) {
            EXPECT_EQ(Application::OpenedURLs().back(), url);
        }
    }
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(PauseAndOptionsTest, OptionsShowTheSavedValuesAndSaveEachChange) {
    // Stored before the panel opens, since the page fills its controls from the saved values when
    // it is shown.
    PrefsKey::SetGameQuality(2);
    PrefsKey::SetGameMusicValue(-12.5f);
    PrefsKey::SetGameSoundValue(-3.0f);
    hub->ShowPanel("SettingPanel");
    Menu().Options();
    World().Step();
    for (int level = 0; level < 4; ++level) EXPECT_EQ(ToggleOn(level), level == 2) << level;
    EXPECT_EQ(Panel("SettingPanel/OptionPanel/MusicSlider").GetComponent<Slider>()->Value(), -12.5f);
    EXPECT_EQ(Panel("SettingPanel/OptionPanel/SoundSlider").GetComponent<Slider>()->Value(), -3.0f);

    // A toggle's change (through its binding) picks its level, and the scene's quality applies it.
    SceneObject::Create("Quality")->AddComponent<QualitySet>();
    // This step lets the new component start before the change it has to react to.
    World().Step();
    Panel("SettingPanel/OptionPanel/Quality0").GetComponent<Toggle>()->SetIsOn(true);
    EXPECT_EQ(PrefsKey::GameQuality(), 0);
    EXPECT_EQ(Application::TargetFrameRate(), 30); // the lowest level's rate
    // Choosing level 0 also switches off the toggle of level 2, so exactly one stays on.
    for (int level = 0; level < 4; ++level) EXPECT_EQ(ToggleOn(level), level == 0) << level;

    // Moving a slider does both jobs at once: the value is saved and the matching mixer follows,
    // with no frame stepped before the checks.
    Panel("SettingPanel/OptionPanel/MusicSlider").GetComponent<Slider>()->SetValue(-20.0f);
    Panel("SettingPanel/OptionPanel/SoundSlider").GetComponent<Slider>()->SetValue(-40.0f);
    EXPECT_EQ(PrefsKey::GameMusicValue(), -20.0f);
    EXPECT_EQ(PrefsKey::GameSoundValue(), -40.0f);
    EXPECT_EQ(MixerLevel(*AudioManager::Instance->MixerMusic), -20.0f);
    EXPECT_EQ(MixerLevel(*AudioManager::Instance->MixerSound), -40.0f);

    // Closes only the options page; the pause menu under it stays open.
    Options().Close();
    EXPECT_FALSE(Shown("SettingPanel/OptionPanel"));
    EXPECT_TRUE(Shown("SettingPanel"));
}

TEST_F(PauseAndOptionsTest, ExitSavesThePlacedPiecesAndTheLivingPlayerAndLeaves) {
    SceneObject::Create("Storage")->AddComponent<platform::building::BuildStorage>();
    World().Step();
    // Deleted after the storage has started, so the key can exist below only because Exit saved
    // the pieces.
    Prefs::DeleteKey(platform::building::BuildStorage::kDefaultKey);
    creature->Health = 42;
    creature->SetBlood(); // the record mirrors it
    Player::Instance->CurrentMana = 30;
    hub->ShowPanel("SettingPanel");
    Log::Clear();
    Menu().Exit();
    EXPECT_TRUE(Prefs::HasKey(platform::building::BuildStorage::kDefaultKey));
    EXPECT_EQ(Prefs::GetFloat(PrefsKey::Keys::PlayerHealth), 42.0f);
    EXPECT_EQ(Prefs::GetFloat(PrefsKey::Keys::PlayerMana), 30.0f);
    EXPECT_TRUE(Prefs::HasKey(PrefsKey::Keys::PlayerPos));
    // The saved values were already checked before this step; only the scene change waits for it.
    World().Step();
    EXPECT_EQ(World().ActiveScene().Name(), "LoadingSceneBack");
}

} // namespace
