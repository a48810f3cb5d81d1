/*
 * Derives a placement from the effective targets, falling back to the object's own pose separately
 * for position and rotation.
 */
#include "platform/camera_rig/VirtualCamera.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

namespace platform::camera_rig {

void VirtualCamera::Reflect(engine::TypeBuilder<VirtualCamera>& t) {
    t.Field("followOffset", &VirtualCamera::followOffset);
    t.Field("trackedObjectOffset", &VirtualCamera::trackedObjectOffset);
}

ENGINE_REGISTER(VirtualCamera)

void VirtualCamera::UpdateCameraState() {
    const engine::SceneObject* target = EffectiveFollow();
    // The position must be assigned first, since the rotation below looks from it. The offset is
    // not turned by the target's rotation.
    state_.position = target ? target->Position() + followOffset : Object().Position();
    const engine::SceneObject* aim = EffectiveLookAt();
    state_.rotation = aim ? LookFrom(state_.position, aim->Position() + aim->Rotation() * trackedObjectOffset)
                          : Object().Rotation();
}

} // namespace platform::camera_rig
