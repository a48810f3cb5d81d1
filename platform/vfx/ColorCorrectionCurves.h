#pragma once

#include "platform/vfx/ImageEffect.h"

namespace platform::vfx {

// Colour correction by curves; headless only the overall saturation is kept.
class ColorCorrectionCurves : public ImageEffect {
    ENGINE_TYPE(ColorCorrectionCurves, ImageEffect)
public:
    float saturation = 1.0f;
    static void Reflect(engine::TypeBuilder<ColorCorrectionCurves>& t);
};

} // namespace platform::vfx
