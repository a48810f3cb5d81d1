/*
 * Registers the fields of an axis and corrects its value in place, so later readers see the
 * wrapped or clamped number.
 */
#include "platform/camera_rig/RigAxis.h"

#include "engine/core/math/Mathf.h"

#include <cmath>

namespace platform::camera_rig {

void RigAxis::Reflect(engine::TypeBuilder<RigAxis>& t) {
    t.Field("value", &RigAxis::value);
    t.Field("minValue", &RigAxis::minValue);
    t.Field("maxValue", &RigAxis::maxValue);
    t.Field("wrap", &RigAxis::wrap);
}

void RigAxis::Apply() {
    // NaN compares false with both bounds and would slip through the wrap below.
    if (!std::isfinite(value)) value = minValue;
    const float range = maxValue - minValue;
    if (wrap && range > 0.0f) {
        // With -180..180, a value of 190 becomes -180 + Repeat(370, 360) = -170.
        if (value < minValue || value >= maxValue)
            value = minValue + engine::Mathf::Repeat(value - minValue, range);
        if (value >= maxValue) value = minValue; // rounding of the repeat
    } else {
        value = engine::Mathf::Clamp(value, minValue, maxValue);
    }
}

} // namespace platform::camera_rig
