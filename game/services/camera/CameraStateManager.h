#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Animator;
class SceneObject;
} // namespace engine
namespace platform::camera_rig {
class VirtualCamera;
}

// The home scene's camera shots: an animator whose states move the camera,
// switched by the triggers "Map" and "Egg", and a virtual camera aimed at the
// partner for the egg shot.
class CameraStateManager : public engine::Component {
    ENGINE_TYPE(CameraStateManager, engine::Component)
public:
    static constexpr const char* kMapTrigger = "Map";
    static constexpr const char* kEggTrigger = "Egg";

    static engine::Ref<CameraStateManager> Instance;

    engine::Ref<platform::camera_rig::VirtualCamera> VirtualCamera;
    engine::Ref<engine::Animator> CameraStateAni;

    void Awake() override;
    void SetMapCameraVisible();
    void SetEggCameraVisible();
    // Follows and looks at the partner, then starts the egg shot.
    void SetPartnerCameraVisible(engine::SceneObject* partner);

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<CameraStateManager>& t);
};
