/*
 * Registers the colour correction effect and reflects saturation, the one setting that it holds.
 */
#include "platform/vfx/ColorCorrectionCurves.h"

#include "engine/scene/TypeRegistration.h"

namespace platform::vfx {

void ColorCorrectionCurves::Reflect(engine::TypeBuilder<ColorCorrectionCurves>& t) {
    t.Field("saturation", &ColorCorrectionCurves::saturation);
}

ENGINE_REGISTER(ColorCorrectionCurves)

} // namespace platform::vfx
