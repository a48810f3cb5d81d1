/*
 * Fades a material colour by storing it whole in Capture and writing it back with scaled alpha in
 * Apply.
 */
#include "platform/vfx/FadeInOutShaderColor.h"

#include "engine/scene/TypeRegistration.h"

namespace platform::vfx {

void FadeInOutShaderColor::Reflect(engine::TypeBuilder<FadeInOutShaderColor>& t) {
    t.Field("shaderColorName", &FadeInOutShaderColor::shaderColorName);
}

ENGINE_REGISTER(FadeInOutShaderColor)

void FadeInOutShaderColor::Capture(const engine::Material& material) {
    full_ = material.GetColor(shaderColorName);
}

void FadeInOutShaderColor::Apply(engine::Material& material, float level) const {
    engine::Color c = full_;
    // Scaling the captured alpha keeps repeated calls from compounding: 0.8 at level 0.5 gives 0.4
    // each time.
    c.a = full_.a * level;
    material.SetColor(shaderColorName, c);
}

} // namespace platform::vfx
