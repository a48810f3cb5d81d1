/*
 * Checks that screen settings keep what is set during a run and return to their defaults after
 * Restart.
 */
#include "engine/system/Screen.h"

#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class ScreenTest : public primeval::testing::WorldTest {};

TEST_F(ScreenTest, SizeSafeAreaAndSleepAreSettingsOfTheRun) {
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1280, 720));
    EXPECT_EQ(Screen::SleepTimeout(), SleepTimeout::SystemSetting);

    Screen::SetResolution(2400, 1080);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 2400, 1080)); // follows the size until set
    Screen::SetSafeArea(Rect(60, 0, 2280, 1080));
    Screen::SetResolution(2400, 1000);
    // An area once set is kept as given, even though its height of 1080 now exceeds the screen's
    // 1000.
    EXPECT_EQ(Screen::SafeArea(), Rect(60, 0, 2280, 1080));
    Screen::SetSleepTimeout(SleepTimeout::NeverSleep);
    Screen::SetDpi(400);

    Restart();
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::SafeArea(), Rect(0, 0, 1280, 720));
    EXPECT_EQ(Screen::SleepTimeout(), SleepTimeout::SystemSetting);
    // The 400 set before the restart must be gone too.
    EXPECT_FLOAT_EQ(Screen::Dpi(), Screen::kDefaultDpi);
}

} // namespace
