#pragma once

#include "engine/WorldSystem.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace platform::camera_rig {

class VirtualCameraBase;

// The virtual cameras of the running world and the main camera they drive.
// Every frame after LateUpdate (so the targets have moved, and before
// visibility is computed) each enabled virtual camera works out its placement,
// and the main camera takes the placement of the active one: of the enabled
// cameras not managed by a state-driven camera, the one with the highest
// priority, the last enabled of equal ones. A switch is a cut.
class CameraRigSystem : public engine::WorldSystem {
public:
    static CameraRigSystem& Current();
    // The camera the main camera follows, or null.
    static VirtualCameraBase* ActiveCamera();
    // The enabled virtual cameras in the order they were enabled.
    static std::vector<VirtualCameraBase*> Cameras();
    // Places every virtual camera and the main camera now, as the end of the frame does.
    static void UpdateNow();

    int Order() const override { return 90; }
    void OnFrameEnd() override;

    void Register(VirtualCameraBase& camera);
    static void Unregister(VirtualCameraBase& camera);

private:
    std::vector<engine::Ref<VirtualCameraBase>> cameras_;
};

} // namespace platform::camera_rig
