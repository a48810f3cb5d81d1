/*
 * Turns pointer events into holds on an action button, remembering the touch epoch so that a hold
 * ended by switching touch controls off is not released twice.
 */
#include "platform/controls/TouchButton.h"

#include "engine/World.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/controls/Controls.h"

namespace platform::controls {

void TouchButton::Reflect(engine::TypeBuilder<TouchButton>& t) {
    t.Field("button", &TouchButton::button);
}

ENGINE_REGISTER(TouchButton)

void TouchButton::OnPointerDown(engine::PointerEventData&) {
    Controls& controls = Controls::Current();
    // A further pointer must not add a second hold, but a hold from an older epoch is over and may
    // be replaced.
    if (held_ && epoch_ == controls.TouchEpoch()) return;
    held_ = controls.TouchButtonDown(button);
    // The number is remembered so that changing the field during a hold still releases the right
    // button.
    heldButton_ = button;
    epoch_ = controls.TouchEpoch();
}

void TouchButton::OnPointerUp(engine::PointerEventData&) {
    Release();
}

void TouchButton::OnDisable() {
    Release();
}

void TouchButton::Release() {
    if (!held_) return;
    held_ = false;
    // Disabling can also lead here, so this looks up existing controls instead of creating them.
    if (engine::World* world = engine::World::TryCurrent())
        if (Controls* controls = world->FindSystem<Controls>()) controls->TouchButtonUp(heldButton_, epoch_);
}

bool TouchButton::IsHeld() const {
    return held_ && epoch_ == Controls::Current().TouchEpoch();
}

} // namespace platform::controls
