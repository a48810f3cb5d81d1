#pragma once

#include "engine/input/Touch.h"
#include "engine/scene/Component.h"

// Zooms the main camera by a two-finger pinch: spreading the fingers narrows
// the field of view, within 15..60 degrees. A pinch starts only after 1 s with
// no other input (one finger, the stick, a button, or a finger over the
// interface); the first two-finger frame after that only takes the pair in.
class CameraFov : public engine::Component {
    ENGINE_TYPE(CameraFov, engine::Component)
public:
    static constexpr float kQuietTime = 1.0f;
    static constexpr float kZoomPerPixel = -0.1f;
    static constexpr float kMinFov = 15.0f;
    static constexpr float kMaxFov = 60.0f;

    engine::Touch oldTouch1, oldTouch2, newTouch1, newTouch2;
    float BefireTime = 0.0f;

    void Update() override;

    static void Reflect(engine::TypeBuilder<CameraFov>& t);

private:
    bool havePair_ = false; // oldTouch1/2 belong to the pinch going on
};
