/*
 * Checks the sky's clock, season and weather against a fixed device date and a world stepped by
 * hand. The fixture fills in the component while its object is inactive, then activates it, so it
 * starts with its presets in place. Each test then switches between automatic and manual control
 * and checks that manual values hold while automatic ones follow the date or the elapsed time.
 */
#include "platform/sky/SkyControl.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;
using platform::sky::Season;
using platform::sky::SkyControl;

namespace {

class SkyControlTest : public primeval::testing::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        DeviceClock::Set({2024, 7, 15, 10, 0, 0});
        SceneObject* o = SceneObject::Create("Sky");
        o->SetActive(false);
        sky = o->AddComponent<SkyControl>();
        sky->dayLength = 0;
        sky->weatherPresets = {{1, "Sunny"}, {2, "Cloudy"}, {8, "Snow"}};
        o->SetActive(true);
    }
    void TearDown() override {
        // The device clock is shared by the whole process; without this, later tests would still
        // read the fixed July date.
        DeviceClock::UseSystemTime();
        WorldTest::TearDown();
    }
    SkyControl* sky = nullptr;
};

TEST_F(SkyControlTest, TimeOfDayWrapsAndReadsAsHoursAndMinutes) {
    EXPECT_EQ(SkyControl::Instance(), sky);
    struct Case {
        float set;
        float hours;
        int h, m;
    };
    // Minutes are cut off, not rounded: 0.24 h is 14.4 minutes and reads 14. Values outside a day
    // wrap both ways: 25.5 becomes 1.5 and -1 becomes 23.
    const Case cases[] = {{0.24f, 0.24f, 0, 14}, {11.0f, 11.0f, 11, 0}, {23.99f, 23.99f, 23, 59},
                          {24.0f, 0.0f, 0, 0},   {25.5f, 1.5f, 1, 30},  {-1.0f, 23.0f, 23, 0}};
    for (const Case& c : cases) {
        sky->SetTimeOfDay(c.set);
        EXPECT_NEAR(sky->TimeOfDay(), c.hours, 1e-4f) << c.set;
        EXPECT_EQ(sky->Hours(), c.h) << c.set;
        EXPECT_EQ(sky->Minutes(), c.m) << c.set;
    }
    sky->SetTimeOfDay(23.0f);
    sky->dayLength = 24.0f; // an hour per second
    World().SetFrameTime(0.1);
    // Two seconds at an hour each take 23 to 25, which wraps to 1.
    World().StepSeconds(2.0);
    EXPECT_NEAR(sky->TimeOfDay(), 1.0f, 1e-3f);
}

TEST_F(SkyControlTest, AutomaticSeasonFollowsTheDateUntilSwitchedOff) {
    EXPECT_EQ(sky->GetSeason(), Season::Summer); // July
    const std::pair<int, Season> months[] = {{1, Season::Winter}, {3, Season::Spring}, {5, Season::Spring},
                                             {6, Season::Summer}, {9, Season::Autumn}, {11, Season::Autumn},
                                             {12, Season::Winter}};
    for (auto [month, season] : months) EXPECT_EQ(SkyControl::SeasonOfMonth(month), season) << month;

    sky->SetAutoSeason(false);
    sky->SetSeason(Season::Winter);
    // The clock still says July, so a step that leaves Winter in place shows that the date is
    // being ignored.
    World().Step();
    EXPECT_EQ(sky->GetSeason(), Season::Winter);
    DeviceClock::Set({2024, 4, 1, 9, 0, 0});
    sky->SetAutoSeason(true);
    // No step is needed: switching the automatic season on reads the date at once.
    EXPECT_EQ(sky->GetSeason(), Season::Spring);
}

TEST_F(SkyControlTest, WeatherChangesToKnownPresetsAndCyclesWhileAutomatic) {
    std::vector<int> changes;
    sky->onWeatherChanged.AddListener([&](int id) { changes.push_back(id); });
    sky->SetAutoWeather(false);
    sky->ChangeWeather(8);
    EXPECT_EQ(sky->WeatherId(), 8);
    // An unknown id keeps the current weather and logs a warning; listeners are not told, as the
    // list of changes below confirms.
    sky->ChangeWeather(5);
    EXPECT_EQ(sky->WeatherId(), 8);
    EXPECT_TRUE(Log::Contains("there is no weather preset 5", LogLevel::Warning));
    World().StepSeconds(1.0);
    EXPECT_EQ(sky->WeatherId(), 8);

    sky->weatherInterval = 1.0f;
    sky->SetAutoWeather(true);
    World().SetFrameTime(0.1);
    // The extra 0.05 s keeps rounding of the 0.1 s frames from missing the 1 s interval. The next
    // second crosses it once more, giving 8, 1, 2.
    World().StepSeconds(1.05); // past the last preset: back to the first
    World().StepSeconds(1.0);
    EXPECT_EQ(changes, (std::vector<int>{8, 1, 2}));

    sky->SetAmbientVolume(1.5f);
    EXPECT_EQ(sky->AmbientVolume(), 1.0f);
    sky->SetAmbientVolume(-0.01f);
    EXPECT_EQ(sky->AmbientVolume(), 0.0f);
}

} // namespace
