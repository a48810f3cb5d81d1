/*
 * Derives the vertical field of view from horizontalFoV and the screen's shape, and applies it
 * every frame, so a resized or rotated screen is followed without any event. Start must find the
 * camera first; without one Update does nothing.
 */
#include "game/services/camera/CameraPosition.h"

#include "engine/core/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/system/Screen.h"

#include <cmath>

ENGINE_REGISTER(CameraPosition)

void CameraPosition::Reflect(engine::TypeBuilder<CameraPosition>& t) {
    t.Field("horizontalFoV", &CameraPosition::horizontalFoV);
    t.Field("_camera", &CameraPosition::_camera);
}

void CameraPosition::Start() {
    _camera = GetComponent<engine::Camera>();
}

bool CameraPosition::MatchedFov(float horizontal, float width, float height, float& vertical) {
    const float angle = horizontal * kAngleFactor;
    // Written as a negated comparison so that a NaN angle is refused too. With the factor,
    // horizontal values from about 105.1 degrees fail.
    if (width == 0.0f || !(std::fabs(angle) < 90.0f)) return false;
    // For 60 degrees at 1920 by 1080 the angle is 51.37, its tangent 1.251, times 0.5625 gives
    // 0.704, and the result is about 70.3 degrees.
    vertical = 2.0f * std::atan(std::tan(angle * engine::Mathf::Deg2Rad) * height / width) * engine::Mathf::Rad2Deg;
    return true;
}

void CameraPosition::Update() {
    if (!_camera) return;
    float vertical = 0.0f;
    if (MatchedFov(horizontalFoV, static_cast<float>(engine::Screen::Width()),
                   static_cast<float>(engine::Screen::Height()), vertical))
        _camera->SetFieldOfView(vertical);
}
