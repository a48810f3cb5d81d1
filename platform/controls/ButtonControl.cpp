/*
 * Answers press and release queries from the fixed step's edge flags inside a fixed step,
 * otherwise from the frame's.
 */
#include "platform/controls/ButtonControl.h"

#include "engine/core/Time.h"

namespace platform::controls {

bool ButtonControl::WasPressed() const {
    return enabled_ && (engine::Time::InFixedStep() ? fixedDown_ : frameDown_);
}

bool ButtonControl::WasReleased() const {
    return enabled_ && (engine::Time::InFixedStep() ? fixedUp_ : frameUp_);
}

} // namespace platform::controls
