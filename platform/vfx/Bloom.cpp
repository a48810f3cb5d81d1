/*
 * Registers the glow effect and binds its intensity and threshold to their reflected names.
 */
#include "platform/vfx/Bloom.h"

#include "engine/scene/TypeRegistration.h"

namespace platform::vfx {

void Bloom::Reflect(engine::TypeBuilder<Bloom>& t) {
    t.Field("intensity", &Bloom::intensity);
    t.Field("threshold", &Bloom::threshold);
}

ENGINE_REGISTER(Bloom)

} // namespace platform::vfx
