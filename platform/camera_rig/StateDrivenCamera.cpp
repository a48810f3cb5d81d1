/*
 * Chooses one child camera from the animator's state and takes over that child's placement. The
 * choice is worked out afresh on each query, so there is no cached selection to invalidate when
 * children, instructions or animator state change.
 */
#include "platform/camera_rig/StateDrivenCamera.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

#include <algorithm>

namespace platform::camera_rig {

void CameraInstruction::Reflect(engine::TypeBuilder<CameraInstruction>& t) {
    t.Field("state", &CameraInstruction::state);
    t.Field("camera", &CameraInstruction::camera);
}

void StateDrivenCamera::Reflect(engine::TypeBuilder<StateDrivenCamera>& t) {
    t.Field("animatedTarget", &StateDrivenCamera::animatedTarget);
    t.Field("layerIndex", &StateDrivenCamera::layerIndex);
    t.Field("instructions", &StateDrivenCamera::instructions);
}

ENGINE_REGISTER(StateDrivenCamera)

std::vector<VirtualCameraBase*> StateDrivenCamera::ChildCameras() const {
    std::vector<VirtualCameraBase*> out;
    for (engine::SceneObject* child : Object().Children())
        for (VirtualCameraBase* c : child->GetComponents<VirtualCameraBase>())
            if (c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

VirtualCameraBase* StateDrivenCamera::LiveChild() const {
    const std::vector<VirtualCameraBase*> children = ChildCameras();
    if (children.empty()) return nullptr;
    const engine::Animator* animator = animatedTarget.Get();
    // The layer index is checked before any state query; a bad index, like a missing or inactive
    // animator, leads to the first enabled child.
    if (animator && animator->IsActiveAndEnabled() && layerIndex >= 0 &&
        layerIndex < animator->LayerCount()) {
        // During a transition the next state counts, so the shot changes when the transition
        // starts, not when it ends.
        const engine::AnimatorStateInfo state = animator->IsInTransition(layerIndex)
                                                    ? animator->GetNextAnimatorStateInfo(layerIndex)
                                                    : animator->GetCurrentAnimatorStateInfo(layerIndex);
        // The first usable match wins. An instruction whose camera is disabled or not on a direct
        // child is passed over, so a later one for the same state can still apply.
        for (const CameraInstruction& i : instructions) {
            VirtualCameraBase* camera = i.camera.Get();
            if (camera && state.IsName(i.state) &&
                std::find(children.begin(), children.end(), camera) != children.end())
                return camera;
        }
    }
    return children.front();
}

void StateDrivenCamera::UpdateCameraState() {
    // This copies the child's last computed placement and does not update the child. With no live
    // child the previous placement stays.
    if (const VirtualCameraBase* live = LiveChild()) state_ = live->State();
}

} // namespace platform::camera_rig
