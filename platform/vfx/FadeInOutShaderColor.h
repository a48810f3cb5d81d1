#pragma once

#include "engine/core/math/Color.h"
#include "platform/vfx/ShaderFade.h"

#include <string>

namespace platform::vfx {

// Fades the alpha of a colour of the material (its red, green and blue stay).
class FadeInOutShaderColor : public ShaderFade {
    ENGINE_TYPE(FadeInOutShaderColor, ShaderFade)
public:
    std::string shaderColorName = "_TintColor";

    static void Reflect(engine::TypeBuilder<FadeInOutShaderColor>& t);

protected:
    void Capture(const engine::Material& material) override;
    void Apply(engine::Material& material, float level) const override;

private:
    engine::Color full_;
};

} // namespace platform::vfx
