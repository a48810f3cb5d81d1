/*
 * Registers the effect settings component and binds its radius, layer mask and visibility to the
 * names that reflection uses.
 */
#include "platform/vfx/EffectSettings.h"

#include "engine/scene/TypeRegistration.h"

namespace platform::vfx {

void EffectSettings::Reflect(engine::TypeBuilder<EffectSettings>& t) {
    t.Field("effectRadius", &EffectSettings::effectRadius);
    t.Field("layerMask", &EffectSettings::layerMask);
    t.Field("isVisible", &EffectSettings::isVisible);
}

ENGINE_REGISTER(EffectSettings)

} // namespace platform::vfx
