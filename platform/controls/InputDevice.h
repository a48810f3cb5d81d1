#pragma once

#include "platform/controls/ButtonControl.h"
#include "platform/controls/StickControl.h"

#include <array>

namespace platform::controls {

// The input device the player uses: the left stick and the action buttons 1 to
// 10. Game code reads it through Controls::ActiveDevice(); the scene decides
// which on-screen control stands for which button.
class InputDevice {
public:
    static constexpr int kButtonCount = 10;

    const StickControl& LeftStick() const { return leftStick_; }
    // Action button `number` (1..10); std::out_of_range for any other number.
    ButtonControl& Action(int number);
    const ButtonControl& Action(int number) const;
    // Some action button is held (a disabled one does not count).
    bool AnyButtonIsPressed() const;

    ButtonControl& Action1() { return buttons_[0]; }
    ButtonControl& Action2() { return buttons_[1]; }
    ButtonControl& Action3() { return buttons_[2]; }
    ButtonControl& Action4() { return buttons_[3]; }
    ButtonControl& Action5() { return buttons_[4]; }
    ButtonControl& Action6() { return buttons_[5]; }
    ButtonControl& Action7() { return buttons_[6]; }
    ButtonControl& Action8() { return buttons_[7]; }
    ButtonControl& Action9() { return buttons_[8]; }
    ButtonControl& Action10() { return buttons_[9]; }

private:
    friend class Controls;
    StickControl leftStick_;
    std::array<ButtonControl, kButtonCount> buttons_;
};

} // namespace platform::controls
