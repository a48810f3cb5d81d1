/*
 * Gives checked access to the buttons by their 1-based number and tests whether some button is
 * held.
 */
#include "platform/controls/InputDevice.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace platform::controls {

ButtonControl& InputDevice::Action(int number) {
    // The const overload does the range check for both. Casting const away is valid because this
    // object is not const here.
    return const_cast<ButtonControl&>(std::as_const(*this).Action(number));
}

const ButtonControl& InputDevice::Action(int number) const {
    if (number < 1 || number > kButtonCount)
        throw std::out_of_range("there is no action button " + std::to_string(number) +
                                " (buttons are 1..10)");
    return buttons_[static_cast<std::size_t>(number - 1)];
}

bool InputDevice::AnyButtonIsPressed() const {
    // An enabled button is required as well as a held one, because the test goes through
    // IsPressed.
    return std::any_of(buttons_.begin(), buttons_.end(),
                       [](const ButtonControl& b) { return b.IsPressed(); });
}

} // namespace platform::controls
