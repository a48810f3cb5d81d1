/*
 * Registers an orbit's height and radius as fields under these names.
 */
#include "platform/camera_rig/Orbit.h"

namespace platform::camera_rig {

void Orbit::Reflect(engine::TypeBuilder<Orbit>& t) {
    t.Field("height", &Orbit::height);
    t.Field("radius", &Orbit::radius);
}

} // namespace platform::camera_rig
