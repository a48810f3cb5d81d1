#pragma once

#include "engine/scene/FieldTraits.h"

namespace platform::camera_rig {

// An axis of a free-look rig. Game code reads and writes `value` directly; the
// rig brings it back into minValue..maxValue when it places the camera:
// wrapped round (as an angle is) when `wrap` is set, else clamped.
struct RigAxis {
    ENGINE_STRUCT(RigAxis)
    float value = 0.0f;
    float minValue = -180.0f;
    float maxValue = 180.0f;
    bool wrap = true;

    // Wraps or clamps `value` into the range (wrapped values take minValue..maxValue, maxValue excluded).
    void Apply();
    static void Reflect(engine::TypeBuilder<RigAxis>& t);
};

} // namespace platform::camera_rig
