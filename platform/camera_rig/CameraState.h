#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"

namespace platform::camera_rig {

// Where a virtual camera would put the camera this frame.
struct CameraState {
    engine::Vector3 position;
    engine::Quaternion rotation = engine::Quaternion::Identity();
};

} // namespace platform::camera_rig
