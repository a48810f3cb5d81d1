#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
}

// Keeps the camera's vertical field of view matched to a fixed horizontal one
// on any screen shape. The angle is first scaled by 0.856217 and the tangent
// taken of it whole, as the game has always framed its shots. An angle that
// reaches 90 degrees, or a screen without width, leaves the view as it is.
class CameraPosition : public engine::Component {
    ENGINE_TYPE(CameraPosition, engine::Component)
public:
    static constexpr float kAngleFactor = 0.856217f;

    float horizontalFoV = 60.0f;
    engine::Ref<engine::Camera> _camera;

    void Start() override;
    void Update() override;
    // The vertical field of view for a horizontal one on a screen; false when none fits.
    static bool MatchedFov(float horizontal, float width, float height, float& vertical);

    static void Reflect(engine::TypeBuilder<CameraPosition>& t);
};
