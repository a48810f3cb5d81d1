/*
 * Places an orbiting camera: both axes are first brought into range, then the horizontal one
 * becomes a heading, and the vertical one selects two neighbouring orbits and a blend between
 * them. Position and aim offset both take that blend from one helper, so they change orbit at the
 * same axis value. The position is settled before the rotation, because the view direction is
 * measured from it.
 */
#include "platform/camera_rig/FreeLookRig.h"

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

#include <stdexcept>
#include <string>

namespace platform::camera_rig {

void FreeLookRig::Reflect(engine::TypeBuilder<FreeLookRig>& t) {
    t.Field("xAxis", &FreeLookRig::xAxis);
    t.Field("yAxis", &FreeLookRig::yAxis);
    t.Field("orbits", &FreeLookRig::orbits);
    t.Field("trackedObjectOffsets", &FreeLookRig::trackedObjectOffsets);
}

ENGINE_REGISTER(FreeLookRig)

namespace {
std::size_t Checked(int index) {
    if (index < 0 || index > 2)
        throw std::out_of_range("a free-look rig has orbits 0..2, not " + std::to_string(index));
    return static_cast<std::size_t>(index);
}

// The pair of rigs that `y` lies between and how far from the lower one.
struct Span {
    std::size_t lower, upper;
    float t;
};
// The arrays run from top to bottom while y grows upwards, so the lower orbit has the higher
// index. For example, 0.75 gives middle to top with t = 0.5, and 0.25 gives bottom to middle with
// t = 0.5. At exactly 0.5 the first branch yields t = 0, which is the middle orbit itself.
Span SpanAt(float y) {
    y = engine::Mathf::Clamp01(y);
    if (y >= 0.5f) return {FreeLookRig::kMiddle, FreeLookRig::kTop, (y - 0.5f) * 2.0f};
    return {FreeLookRig::kBottom, FreeLookRig::kMiddle, y * 2.0f};
}
} // namespace

const Orbit& FreeLookRig::GetOrbit(int index) const {
    return orbits[Checked(index)];
}

void FreeLookRig::SetOrbit(int index, float height, float radius) {
    orbits[Checked(index)] = {height, radius};
}

const engine::Vector3& FreeLookRig::TrackedObjectOffset(int index) const {
    return trackedObjectOffsets[Checked(index)];
}

void FreeLookRig::SetTrackedObjectOffset(int index, const engine::Vector3& offset) {
    trackedObjectOffsets[Checked(index)] = offset;
}

Orbit FreeLookRig::OrbitAt(float y) const {
    const Span s = SpanAt(y);
    return {engine::Mathf::Lerp(orbits[s.lower].height, orbits[s.upper].height, s.t),
            engine::Mathf::Lerp(orbits[s.lower].radius, orbits[s.upper].radius, s.t)};
}

engine::Vector3 FreeLookRig::TrackedObjectOffsetAt(float y) const {
    const Span s = SpanAt(y);
    return engine::Vector3::Lerp(trackedObjectOffsets[s.lower], trackedObjectOffsets[s.upper], s.t);
}

void FreeLookRig::UpdateCameraState() {
    xAxis.Apply();
    yAxis.Apply();
    const engine::Quaternion heading = engine::Quaternion::Euler(0.0f, xAxis.value, 0.0f);
    if (const engine::SceneObject* target = EffectiveFollow()) {
        const Orbit orbit = OrbitAt(yAxis.value);
        // Only the target's position counts, so a turning target does not swing the camera. With
        // heading 0 and the default middle orbit, the camera sits 2.5 above and 3 towards -z.
        state_.position = target->Position() + heading * engine::Vector3(0.0f, orbit.height, -orbit.radius);
    }
    if (const engine::SceneObject* aim = EffectiveLookAt())
        state_.rotation =
            LookFrom(state_.position, aim->Position() + aim->Rotation() * TrackedObjectOffsetAt(yAxis.value));
    else
        state_.rotation = heading;
}

} // namespace platform::camera_rig
