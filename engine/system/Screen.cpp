/*
 * Keeps the screen settings in a single object that the accessors reach through State().
 */
#include "engine/system/Screen.h"

#include "engine/core/RunValues.h"

#include <algorithm>

namespace engine {
namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    bool safeAreaSet = false;
    Rect safeArea;
    float dpi = Screen::kDefaultDpi;
    int sleepTimeout = SleepTimeout::SystemSetting;
};

ScreenState& State() {
    // Built on the first call, so code running during static initialization can already use it.
    static ScreenState s;
    return s;
}

} // namespace

ENGINE_RUN_VALUES(Screen::Reset)

int Screen::Width() {
    return State().width;
}

int Screen::Height() {
    return State().height;
}

void Screen::SetResolution(int width, int height) {
    // Clamped so that SetResolution(0, -5) gives 1 x 1, never an empty screen.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}

Rect Screen::SafeArea() {
    const ScreenState& s = State();
    // Worked out on each read: after SetResolution(800, 600) an unset area is 800 x 600, while a
    // set one keeps its numbers.
    return s.safeAreaSet ? s.safeArea
                         : Rect(0.0f, 0.0f, static_cast<float>(s.width), static_cast<float>(s.height));
}

void Screen::SetSafeArea(const Rect& area) {
    State().safeArea = area;
    State().safeAreaSet = true;
}

float Screen::Dpi() {
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}

int Screen::SleepTimeout() {
    return State().sleepTimeout;
}

void Screen::SetSleepTimeout(int value) {
    State().sleepTimeout = value;
}

void Screen::Reset() {
    // Also clears safeAreaSet, so the area follows the size again.
    State() = ScreenState();
}

} // namespace engine
