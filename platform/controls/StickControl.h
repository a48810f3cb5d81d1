#pragma once

#include "engine/core/math/Vector2.h"

namespace platform::controls {

// The left stick of the input device: x to the right and y forward, each -1..1.
class StickControl {
public:
    float X() const { return value_.x; }
    float Y() const { return value_.y; }
    const engine::Vector2& Value() const { return value_; }
    // Deflected at all (x or y not 0).
    bool IsPressed() const { return value_.x != 0.0f || value_.y != 0.0f; }

private:
    friend class Controls;
    engine::Vector2 value_;
};

} // namespace platform::controls
