#pragma once

#include "engine/core/math/Vector3.h"
#include "platform/camera_rig/VirtualCameraBase.h"

namespace platform::camera_rig {

// A virtual camera that keeps `followOffset` (world axes) from its follow
// target and turns to its look-at target (plus `trackedObjectOffset` in the
// target's own axes). Without a follow target it stands where its object is;
// without a look-at target it keeps its object's rotation.
class VirtualCamera : public VirtualCameraBase {
    ENGINE_TYPE(VirtualCamera, VirtualCameraBase)
public:
    engine::Vector3 followOffset{0.0f, 2.0f, -10.0f};
    engine::Vector3 trackedObjectOffset;

    void UpdateCameraState() override;

    static void Reflect(engine::TypeBuilder<VirtualCamera>& t);
};

} // namespace platform::camera_rig
