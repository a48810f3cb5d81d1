#pragma once

#include "engine/scene/Component.h"

namespace platform::vfx {

// An image effect on a camera. Nothing is drawn headless: each effect is its
// settings and its enabled flag, which the graphics quality switches on and off.
class ImageEffect : public engine::Component {
    ENGINE_TYPE(ImageEffect, engine::Component)
public:
    bool IsOn() const { return Enabled(); }
};

} // namespace platform::vfx
