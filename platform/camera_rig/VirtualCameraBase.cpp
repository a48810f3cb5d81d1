/*
 * Holds what the virtual cameras share: registration with the rig system while enabled, target
 * lookup through managing cameras, and the test for being on screen. Target and liveness queries
 * climb the chain of state-driven parents on each call, so reparenting or disabling a parent takes
 * effect at once.
 */
#include "platform/camera_rig/VirtualCameraBase.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/camera_rig/CameraRigSystem.h"
#include "platform/camera_rig/StateDrivenCamera.h"

namespace platform::camera_rig {

void VirtualCameraBase::Reflect(engine::TypeBuilder<VirtualCameraBase>& t) {
    t.Field("priority", &VirtualCameraBase::priority);
    t.Field("follow", &VirtualCameraBase::follow);
    t.Field("lookAt", &VirtualCameraBase::lookAt);
}

ENGINE_REGISTER(VirtualCameraBase)

StateDrivenCamera* VirtualCameraBase::ParentCamera() const {
    engine::SceneObject* parent = Object().Parent();
    StateDrivenCamera* camera = parent ? parent->GetComponent<StateDrivenCamera>() : nullptr;
    return camera && camera != this && camera->Enabled() ? camera : nullptr;
}

engine::SceneObject* VirtualCameraBase::EffectiveFollow() const {
    // An own target ends the search; otherwise the call recurses through nested state-driven
    // cameras until one has a target or there is no further parent. Follow and look-at are
    // resolved separately, so they may come from different levels.
    if (engine::SceneObject* own = follow.Get()) return own;
    const StateDrivenCamera* parent = ParentCamera();
    return parent ? parent->EffectiveFollow() : nullptr;
}

engine::SceneObject* VirtualCameraBase::EffectiveLookAt() const {
    if (engine::SceneObject* own = lookAt.Get()) return own;
    const StateDrivenCamera* parent = ParentCamera();
    return parent ? parent->EffectiveLookAt() : nullptr;
}

bool VirtualCameraBase::IsLive() const {
    if (!IsActiveAndEnabled()) return false;
    // A managed camera must be its parent's choice, and that parent must itself be live, up to an
    // unmanaged camera that the rig system has made active.
    if (const StateDrivenCamera* parent = ParentCamera())
        return parent->LiveChild() == this && parent->IsLive();
    return CameraRigSystem::ActiveCamera() == this;
}

engine::Quaternion VirtualCameraBase::LookFrom(const engine::Vector3& position,
                                               const engine::Vector3& point) const {
    const engine::Vector3 direction = point - position;
    // The limit is on the squared length, so it means a distance of about 1e-6, too short to give
    // a dependable direction.
    if (direction.SqrMagnitude() < 1e-12f) return Object().Rotation();
    return engine::Quaternion::LookRotation(direction);
}

void VirtualCameraBase::OnEnable() {
    // Seeding the state gives readers a sensible pose before the first update, and gives a rig
    // that has no follow target the place where it stays.
    state_ = {Object().Position(), Object().Rotation()};
    CameraRigSystem::Current().Register(*this);
}

void VirtualCameraBase::OnDisable() {
    CameraRigSystem::Unregister(*this);
}

} // namespace platform::camera_rig
