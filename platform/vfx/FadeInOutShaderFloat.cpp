/*
 * Fades a material number by storing its full value in Capture and blending towards it from the
 * hidden value in Apply.
 */
#include "platform/vfx/FadeInOutShaderFloat.h"

#include "engine/core/math/Mathf.h"
#include "engine/scene/TypeRegistration.h"

namespace platform::vfx {

void FadeInOutShaderFloat::Reflect(engine::TypeBuilder<FadeInOutShaderFloat>& t) {
    t.Field("shaderFloatName", &FadeInOutShaderFloat::shaderFloatName);
    t.Field("hiddenValue", &FadeInOutShaderFloat::hiddenValue);
}

ENGINE_REGISTER(FadeInOutShaderFloat)

void FadeInOutShaderFloat::Capture(const engine::Material& material) {
    full_ = material.GetFloat(shaderFloatName);
}

void FadeInOutShaderFloat::Apply(engine::Material& material, float level) const {
    // With hiddenValue 1 and a captured 0.2, level 0.25 writes 1 + (0.2 - 1) * 0.25 = 0.8.
    material.SetFloat(shaderFloatName, engine::Mathf::LerpUnclamped(hiddenValue, full_, level));
}

} // namespace platform::vfx
