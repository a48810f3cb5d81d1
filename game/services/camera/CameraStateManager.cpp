/*
 * Switches camera views by firing animator triggers, with callers reaching the component through
 * Instance. The partner view has no trigger of its own: it re-aims the virtual camera and then
 * uses the egg trigger.
 */
#include "game/services/camera/CameraStateManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/RunValues.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/camera_rig/VirtualCamera.h"

ENGINE_REGISTER(CameraStateManager)

engine::Ref<CameraStateManager> CameraStateManager::Instance;

void CameraStateManager::ResetRunValues() {
    Instance.Reset();
}
ENGINE_RUN_VALUES(&CameraStateManager::ResetRunValues)

void CameraStateManager::Reflect(engine::TypeBuilder<CameraStateManager>& t) {
    t.Field("VirtualCamera", &CameraStateManager::VirtualCamera);
    t.Field("CameraStateAni", &CameraStateManager::CameraStateAni);
    t.Method("SetMapCameraVisible", &CameraStateManager::SetMapCameraVisible);
    t.Method("SetEggCameraVisible", &CameraStateManager::SetEggCameraVisible);
}

// The last component to awake takes over the reference; an earlier one is left in place.
void CameraStateManager::Awake() {
    Instance = this;
}

void CameraStateManager::SetMapCameraVisible() {
    CameraStateAni->SetTrigger(kMapTrigger);
}

void CameraStateManager::SetEggCameraVisible() {
    CameraStateAni->SetTrigger(kEggTrigger);
}

// The targets are set before the trigger fires, so the view is already aimed when the switch is
// requested. They stay set afterwards, and SetEggCameraVisible alone does not change them.
void CameraStateManager::SetPartnerCameraVisible(engine::SceneObject* partner) {
    platform::camera_rig::VirtualCamera& aim = *VirtualCamera;
    aim.SetFollow(partner);
    aim.SetLookAt(partner);
    SetEggCameraVisible();
}
