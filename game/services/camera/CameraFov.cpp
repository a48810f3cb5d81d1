/*
 * Turns the change in distance between two touches into a change of the main camera's field of
 * view. Each frame Update either restarts the quiet period, waits for it to pass, or compares the
 * current pair of touches with the pair stored on the frame before.
 */
#include "game/services/camera/CameraFov.h"

#include "engine/core/Time.h"
#include "engine/core/math/Mathf.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/EventSystem.h"
#include "platform/controls/Controls.h"

ENGINE_REGISTER(CameraFov)

void CameraFov::Reflect(engine::TypeBuilder<CameraFov>& t) {
    t.Field("BefireTime", &CameraFov::BefireTime);
}

namespace {
bool OverInterface(const engine::Touch& touch) {
    const engine::EventSystem* events = engine::EventSystem::Current();
    return events && events->IsPointerOverGameObject(touch.fingerId);
}
} // namespace

void CameraFov::Update() {
    const int count = engine::Input::TouchCount();
    if (count == 0) return;
    const auto& device = platform::controls::Controls::ActiveDevice();
    const engine::Touch first = engine::Input::GetTouch(0);
    const engine::Touch second = count >= 2 ? engine::Input::GetTouch(1) : engine::Touch{};
    // The count is tested first, so the empty second touch of a one-finger frame never reaches the
    // interface test.
    if (count == 1 || device.LeftStick().IsPressed() || device.AnyButtonIsPressed() || OverInterface(first) ||
        OverInterface(second)) {
        BefireTime = engine::Time::GameTime();
        havePair_ = false;
        return;
    }
    if (engine::Time::GameTime() - BefireTime <= kQuietTime) return;
    newTouch1 = first;
    newTouch2 = second;
    // Frames without touches leave havePair_ set, so a second finger that has just landed must not
    // be measured against the old pair.
    if (havePair_ && newTouch2.phase != engine::TouchPhase::Began) {
        if (engine::Camera* eye = engine::Camera::Main()) {
            // Fingers going from 200 to 250 pixels apart give a spread of 50, which takes 5
            // degrees off: 40 becomes 35.
            const float spread = engine::Vector2::Distance(newTouch1.position, newTouch2.position) -
                                 engine::Vector2::Distance(oldTouch1.position, oldTouch2.position);
            eye->SetFieldOfView(engine::Mathf::Clamp(eye->FieldOfView() + spread * kZoomPerPixel, kMinFov, kMaxFov));
        }
    }
    // Stored even when no zoom was applied, so the next spread covers one frame only.
    oldTouch1 = newTouch1;
    oldTouch2 = newTouch2;
    havePair_ = true;
}
