/*
 * Registers the edge smoothing effect and makes its threshold reachable by name through
 * reflection.
 */
#include "platform/vfx/Antialiasing.h"

#include "engine/scene/TypeRegistration.h"

namespace platform::vfx {

void Antialiasing::Reflect(engine::TypeBuilder<Antialiasing>& t) {
    t.Field("edgeThreshold", &Antialiasing::edgeThreshold);
}

ENGINE_REGISTER(Antialiasing)

} // namespace platform::vfx
