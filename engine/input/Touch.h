#pragma once

#include "engine/core/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// One finger on the screen this frame, positions in pixels from the bottom left.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the last frame; zero in the frame it began
    float deltaTime = 0.0f; // seconds since the last change
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

} // namespace engine
