#pragma once

#include "engine/core/math/Vector3.h"
#include "platform/camera_rig/Orbit.h"
#include "platform/camera_rig/RigAxis.h"
#include "platform/camera_rig/VirtualCameraBase.h"

#include <array>

namespace platform::camera_rig {

// A free-look orbit rig: the camera rides on a surface around its follow
// target, made of three orbits, top (0), middle (1) and bottom (2).
//   xAxis  the heading round the target in degrees, world axes (0 looks along
//          +z from behind the target); unbounded for its writers, wrapped into
//          -180..180 by the rig;
//   yAxis  0 on the bottom orbit, 0.5 on the middle one, 1 on the top one,
//          clamped into 0..1 by the rig; height and radius are interpolated
//          linearly between neighbouring orbits.
// The camera looks at the look-at target plus the tracked-object offset of the
// rig's aim at that height (each orbit's offset, interpolated the same way, in
// the target's own axes). Without a follow target the rig stays where it was;
// without a look-at target it looks along its heading.
class FreeLookRig : public VirtualCameraBase {
    ENGINE_TYPE(FreeLookRig, VirtualCameraBase)
public:
    static constexpr int kTop = 0, kMiddle = 1, kBottom = 2;

    RigAxis xAxis{0.0f, -180.0f, 180.0f, true};
    RigAxis yAxis{0.5f, 0.0f, 1.0f, false};
    std::array<Orbit, 3> orbits{Orbit{4.5f, 1.75f}, Orbit{2.5f, 3.0f}, Orbit{0.4f, 1.3f}};
    std::array<engine::Vector3, 3> trackedObjectOffsets{};

    // Orbit 0..2 (std::out_of_range otherwise).
    const Orbit& GetOrbit(int index) const;
    void SetOrbit(int index, float height, float radius);
    const engine::Vector3& TrackedObjectOffset(int index) const;
    void SetTrackedObjectOffset(int index, const engine::Vector3& offset);

    // The orbit and aim offset at a vertical axis value (0..1).
    Orbit OrbitAt(float y) const;
    engine::Vector3 TrackedObjectOffsetAt(float y) const;

    void UpdateCameraState() override;

    static void Reflect(engine::TypeBuilder<FreeLookRig>& t);
};

} // namespace platform::camera_rig
