/*
 * Runs the weather panel against a sky and the stored preferences, checking that a choice made on
 * the panel reaches both. Build creates the scene, and a little over a second must then pass
 * before the stored weather is applied. Restart followed by Build stands for the next launch,
 * where the saved choice has to come back. The time tests follow the hour between slider, buttons
 * and sky.
 */
#include "game/ui/game/weather/UIWeather.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/player/save/PrefsKey.h"
#include "game/services/audio/AudioManager.h"
#include "platform/controls/Controls.h"
#include "platform/sky/SkyControl.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;
using platform::sky::Season;
using platform::sky::SkyControl;

namespace {

// The sky, the audio manager and the weather panel with 12 weather toggles.
class UIWeatherTest : public primeval::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Build();
    }
    // Kept apart from SetUp so that a test can call it again after Restart. It replaces sky and
    // weather, so pointers taken from the earlier scene must not be used afterwards.
    void Build() {
        SceneObject::Create("Audio")->AddComponent<AudioManager>();
        sky = SceneObject::Create("Sky")->AddComponent<SkyControl>();
        sky->dayLength = 0; // the clock holds still
        SceneObject* ui = SceneObject::Create("UI");
        // Inactive until the toggle lists and references are filled, so the panel is not enabled
        // half built.
        ui->SetActive(false);
        weather = ui->AddComponent<UIWeather>();
        weather->Panel_Common = SceneObject::Create("Panel_Common");
        weather->MiniMap = SceneObject::Create("MiniMap");
        weather->Panel_Weather = SceneObject::Create("Panel_Weather");
        weather->Panel_Time = SceneObject::Create("Panel_Time");
        for (int i = 0; i < 12; ++i)
            weather->WeatherToggles.push_back(Off("W" + std::to_string(i)));
        for (int i = 0; i < 4; ++i) weather->TimeToggles.push_back(Off("T" + std::to_string(i)));
        auto* slider = SceneObject::Create("Slider")->AddComponent<Slider>();
        // Moving the slider in a test thus runs the panel's own handler, which the time cases rely
        // on.
        slider->onValueChanged.AddListener([this](float) { weather->ChangeTimeSlider(); });
        weather->sliderTime = slider;
        weather->ImageBack = SceneObject::Create("Back")->AddComponent<Image>();
        // Four separate sprites, so comparing pointers tells which band's background is shown.
        for (int i = 0; i < 4; ++i) weather->ImagerSet.push_back(std::make_shared<Sprite>());
        ui->SetActive(true);
    }
    static Toggle* Off(const std::string& name) {
        auto* t = SceneObject::Create(name)->AddComponent<Toggle>();
        // Set without notifying, so that building the scene does not count as a choice.
        t->SetIsOnWithoutNotify(false);
        return t;
    }
    // The restore a second after start.
    void StartAndRestore() { World().StepSeconds(1.1f); }

    SkyControl* sky = nullptr;
    UIWeather* weather = nullptr;
};

TEST_F(UIWeatherTest, AFirstStartSwitchesAutomaticWeatherOn) {
    // Automatic weather starts off and the identifier at 3, so the checks can tell what the first
    // start changes from what it leaves alone.
    sky->autoWeather = false;
    sky->weatherId = 3;
    StartAndRestore();
    EXPECT_TRUE(PrefsKey::IsAutoWeather());
    EXPECT_TRUE(sky->AutoWeather());
    EXPECT_EQ(sky->WeatherId(), 3); // the weather is left to the sky
}

TEST_F(UIWeatherTest, ARandomChoiceSavesTheDrawnPresetAndTheNextStartRestoresIt) {
    StartAndRestore();
    // Fixes the draw, so the random choice must come out as preset 2.
    Random::Force(2);
    weather->SetWeatherID(UIWeather::kRandom);
    // The drawn preset is stored rather than the random choice itself, so the next start repeats
    // the same weather instead of drawing again.
    EXPECT_EQ(PrefsKey::WeatherID(), 2);
    EXPECT_FALSE(PrefsKey::IsAutoWeather());
    EXPECT_EQ(sky->WeatherId(), 2);
    EXPECT_FALSE(sky->AutoWeather());
    EXPECT_EQ(sky->GetSeason(), Season::Spring);
    EXPECT_TRUE(sky->AutoSeason());

    Restart();
    Build();
    StartAndRestore();
    EXPECT_EQ(sky->WeatherId(), 2);
    EXPECT_FALSE(sky->AutoWeather());
    // Showing the chooser switches on the shared toggle of the random choice.
    weather->ShowWeather();
    // Preset 2 is stored, yet toggle 1 lights up: the stored identifier is not always the index of
    // its toggle.
    EXPECT_TRUE(weather->WeatherToggles[1]->IsOn());
    EXPECT_FALSE(weather->WeatherToggles[2]->IsOn());
    EXPECT_FALSE(weather->Panel_Common->ActiveSelf());
    EXPECT_FALSE(weather->MiniMap->ActiveSelf());
    EXPECT_FALSE(platform::controls::Controls::TouchControlsEnabled());
    weather->Hide();
    EXPECT_TRUE(weather->Panel_Common->ActiveSelf());
    EXPECT_FALSE(weather->Panel_Weather->ActiveSelf());
    EXPECT_TRUE(platform::controls::Controls::TouchControlsEnabled());
}

TEST_F(UIWeatherTest, AWinterPresetSavesWinterAndIsRestoredWithIt) {
    StartAndRestore();
    // Unlike preset 2, which leaves the season automatic, preset 8 fixes it to winter.
    weather->SetWeatherID(8);
    EXPECT_EQ(sky->GetSeason(), Season::Winter);
    EXPECT_FALSE(sky->AutoSeason());
    Restart();
    Build();
    // Set before the restore runs, so winter afterwards can only come from the saved choice.
    sky->season = Season::Summer;
    StartAndRestore();
    EXPECT_EQ(sky->WeatherId(), 8);
    EXPECT_EQ(sky->GetSeason(), Season::Winter);
    EXPECT_FALSE(sky->AutoSeason());

    weather->AutoWeather();
    // Automatic weather is stored under identifier 11, replacing the 8 saved before, and it
    // releases the fixed season too.
    EXPECT_EQ(PrefsKey::WeatherID(), 11);
    EXPECT_TRUE(sky->AutoWeather());
    EXPECT_TRUE(sky->AutoSeason());
}

TEST_F(UIWeatherTest, AStoredIdentifierWithoutAToggleSwitchesNone) {
    // The 12 toggles have indices 0 to 11, so 40 must be caught before it is used as an index. The
    // panel warns and leaves the toggles off.
    PrefsKey::SetWeatherID(40);
    weather->ShowWeather();
    EXPECT_TRUE(Log::Contains("no weather toggle 40 (of 12)", LogLevel::Warning));
    for (const auto& t : weather->WeatherToggles) EXPECT_FALSE(t->IsOn());
}

TEST_F(UIWeatherTest, TheTimeSliderAndButtonsSetTheHourAndItsBand) {
    struct Case {
        int button; // -1: the slider moved to 0
        float hour;
        int band;
    };
    // Slider position 0 gives hour 0.24, which is 0.01 of the day, and falls in band 3 together
    // with hour 20. Button 7 has no toggle of its own and ends at the same hour and band.
    const Case cases[] = {{-1, 0.24f, 3}, {0, 6, 0}, {1, 11, 1}, {2, 15, 2}, {3, 20, 3}, {7, 0.24f, 3}};
    for (const Case& c : cases) {
        // Starting each case from the middle makes the move to 0 a real change and keeps the
        // previous case's result from passing for this one.
        weather->sliderTime->SetValue(0.5f);
        if (c.button < 0) weather->sliderTime->SetValue(0.0f);
        else weather->ChangeTimeClick(c.button);
        EXPECT_NEAR(sky->TimeOfDay(), c.hour, 1e-4f) << c.button;
        // The slider is written back from the hour: button 0 sets 6, so it shows 6 / 24 = 0.25,
        // and a slider moved to 0 ends at 0.01.
        EXPECT_NEAR(weather->sliderTime->Value(), c.hour / 24.0f, 1e-6f) << c.button;
        EXPECT_EQ(weather->ImageBack->GetSprite(), weather->ImagerSet[c.band]) << c.button;
        EXPECT_TRUE(weather->TimeToggles[c.band]->IsOn()) << c.button;
    }
    // The hour is set on the sky directly, so the slider can learn of it only when the panel
    // opens: 18 / 24 = 0.75.
    sky->SetTimeOfDay(18);
    weather->ShowTime();
    EXPECT_FLOAT_EQ(weather->sliderTime->Value(), 0.75f);
    EXPECT_TRUE(weather->Panel_Time->ActiveSelf());
}

} // namespace
