#pragma once

#include "engine/core/math/Mathf.h"

#include <cmath>

// The frame clock of the creatures' cues: fifteen slots per animation cycle.
// The clock starts over (slot 0, no slot sounded) once it shows the last slot
// or when a transition is more than half through; otherwise the slot is the
// fraction of the state's normalised time (keeping its sign) times 15, rounded
// with halves to even, in 32-bit float.
struct FrameClock {
    static constexpr float kLastSlot = 15.0f;
    static constexpr float kHalfTransition = 0.5f;

    static void Step(float& currframe, float& lastframe, float transitionTime, float normalizedTime) {
        if (currframe == kLastSlot || transitionTime > kHalfTransition) {
            currframe = 0.0f;
            lastframe = -1.0f;
        } else {
            currframe = engine::Mathf::Round(std::fmod(normalizedTime, 1.0f) * kLastSlot);
        }
    }
};
