#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/camera_rig/CameraState.h"

namespace engine {
class SceneObject;
}

namespace platform::camera_rig {

class StateDrivenCamera;

// Base of the virtual cameras: a way to place the camera, with a priority, a
// target to follow and a target to look at. While enabled it takes part in the
// choice of the camera rig system, which puts the main camera where the live
// one says, every frame after LateUpdate. A virtual camera on a direct child of
// a state-driven camera is managed by that camera instead, and takes its
// targets where it has none of its own.
class VirtualCameraBase : public engine::Component {
    ENGINE_TYPE(VirtualCameraBase, engine::Component)
public:
    int priority = 10;
    engine::Ref<engine::SceneObject> follow;
    engine::Ref<engine::SceneObject> lookAt;

    int Priority() const { return priority; }
    void SetPriority(int value) { priority = value; }
    engine::SceneObject* Follow() const { return follow.Get(); }
    void SetFollow(engine::SceneObject* target) { follow = target; }
    engine::SceneObject* LookAt() const { return lookAt.Get(); }
    void SetLookAt(engine::SceneObject* target) { lookAt = target; }

    // The targets in effect: its own, else those of the state-driven camera that manages it.
    engine::SceneObject* EffectiveFollow() const;
    engine::SceneObject* EffectiveLookAt() const;
    // The enabled state-driven camera on the parent object, or null.
    StateDrivenCamera* ParentCamera() const;

    // This frame's placement, as last computed.
    const CameraState& State() const { return state_; }
    // Computes this frame's placement (the rig system calls it every frame).
    virtual void UpdateCameraState() = 0;
    // The main camera shows this camera now (directly, or through the state-driven camera managing it).
    bool IsLive() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<VirtualCameraBase>& t);

protected:
    // The rotation that looks from `position` at the point, or the object's own when they coincide.
    engine::Quaternion LookFrom(const engine::Vector3& position, const engine::Vector3& point) const;
    CameraState state_;
};

} // namespace platform::camera_rig
