#pragma once

#include "platform/vfx/ShaderFade.h"

#include <string>

namespace platform::vfx {

// Fades a number of the material between `hiddenValue` and the value the
// material had (a dissolve amount hides at 1, an opacity at 0).
class FadeInOutShaderFloat : public ShaderFade {
    ENGINE_TYPE(FadeInOutShaderFloat, ShaderFade)
public:
    std::string shaderFloatName = "_Cutoff";
    float hiddenValue = 0.0f;

    static void Reflect(engine::TypeBuilder<FadeInOutShaderFloat>& t);

protected:
    void Capture(const engine::Material& material) override;
    void Apply(engine::Material& material, float level) const override;

private:
    float full_ = 0.0f;
};

} // namespace platform::vfx
