#pragma once

#include "platform/vfx/ImageEffect.h"

namespace platform::vfx {

// Glow of bright parts.
class Bloom : public ImageEffect {
    ENGINE_TYPE(Bloom, ImageEffect)
public:
    float intensity = 0.5f;
    float threshold = 0.8f;
    static void Reflect(engine::TypeBuilder<Bloom>& t);
};

} // namespace platform::vfx
