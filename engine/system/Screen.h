#pragma once

#include "engine/core/math/Rect.h"

namespace engine {

// Values of Screen::SleepTimeout with a meaning of their own.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

// The device screen. Headless, its size, safe area and density are settings
// (defaults: a 1280 x 720 landscape phone screen, its whole area safe, 160 dpi)
// that tests and the runner set; each new world starts from the defaults.
class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 160.0f;

    static int Width();
    static int Height();
    // Sets the size; a safe area that was never set follows the new size.
    static void SetResolution(int width, int height);
    // The part of the screen clear of notches and rounded corners, in pixels from the bottom left.
    static Rect SafeArea();
    static void SetSafeArea(const Rect& area);
    static float Dpi();
    static void SetDpi(float dpi);
    // Seconds of inactivity before the screen dims, or SleepTimeout::NeverSleep / SystemSetting.
    static int SleepTimeout();
    static void SetSleepTimeout(int value);

    static void Reset();
};

} // namespace engine
