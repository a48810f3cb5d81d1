#pragma once

#include "engine/scene/FieldTraits.h"

namespace platform::camera_rig {

// One orbit of a free-look rig: a circle `height` above the follow target, `radius` wide.
struct Orbit {
    ENGINE_STRUCT(Orbit)
    float height = 0.0f;
    float radius = 0.0f;
    static void Reflect(engine::TypeBuilder<Orbit>& t);
};

} // namespace platform::camera_rig
