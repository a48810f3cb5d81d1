/*
 * Declares an image effect that adds one threshold setting to its base's enabled state.
 */
#pragma once

#include "platform/vfx/ImageEffect.h"

namespace platform::vfx {

// Edge smoothing.
class Antialiasing : public ImageEffect {
    ENGINE_TYPE(Antialiasing, ImageEffect)
public:
    float edgeThreshold = 0.2f;
    static void Reflect(engine::TypeBuilder<Antialiasing>& t);
};

} // namespace platform::vfx
