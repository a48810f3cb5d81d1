/*
 * Collects the enabled virtual cameras and, at the end of each frame, updates them and copies the
 * active one's placement to the main camera. Cameras register and unregister themselves in a
 * shared list; UpdateNow reads it through Cameras, then asks ActiveCamera for the winner once all
 * states are fresh.
 */
#include "platform/camera_rig/CameraRigSystem.h"

#include "engine/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "platform/camera_rig/VirtualCameraBase.h"

#include <algorithm>

namespace platform::camera_rig {

CameraRigSystem& CameraRigSystem::Current() {
    return engine::World::Current().System<CameraRigSystem>();
}

void CameraRigSystem::Register(VirtualCameraBase& camera) {
    // Registering again moves a camera to the end of the list, which lets it win a tie in
    // priority.
    std::erase_if(cameras_, [&](const auto& r) { return !r || r.Get() == &camera; });
    cameras_.emplace_back(&camera);
}

void CameraRigSystem::Unregister(VirtualCameraBase& camera) {
    if (engine::World* world = engine::World::TryCurrent())
        if (auto* s = world->FindSystem<CameraRigSystem>())
            std::erase_if(s->cameras_, [&](const auto& r) { return !r || r.Get() == &camera; });
}

std::vector<VirtualCameraBase*> CameraRigSystem::Cameras() {
    std::vector<VirtualCameraBase*> out;
    for (const auto& ref : Current().cameras_)
        if (VirtualCameraBase* c = ref.Get(); c && c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

VirtualCameraBase* CameraRigSystem::ActiveCamera() {
    VirtualCameraBase* best = nullptr;
    for (VirtualCameraBase* c : Cameras())
        if (!c->ParentCamera() && (!best || c->Priority() >= best->Priority())) best = c;
    return best;
}

void CameraRigSystem::UpdateNow() {
    const std::vector<VirtualCameraBase*> cameras = Cameras();
    // Managed cameras first: a state-driven camera takes its live child's placement.
    for (VirtualCameraBase* c : cameras)
        if (c->ParentCamera()) c->UpdateCameraState();
    for (VirtualCameraBase* c : cameras)
        if (!c->ParentCamera()) c->UpdateCameraState();
    VirtualCameraBase* active = ActiveCamera();
    engine::Camera* main = engine::Camera::Main();
    // Without an active camera the main camera stays where it is.
    if (active && main)
        main->Object().SetPositionAndRotation(active->State().position, active->State().rotation);
}

void CameraRigSystem::OnFrameEnd() {
    if (!cameras_.empty()) UpdateNow();
}

} // namespace platform::camera_rig
