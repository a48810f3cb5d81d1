/*
 * Turns a model shown inside a panel, using RotatePlayer's pointer helpers. A press asks the event
 * system what lies under the pointer and sets CanRotate, and RotateMobile then applies touch
 * movement while that flag holds.
 */
#include "game/ui/front/RotateUIPlayer.h"

#include "engine/input/Input.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "game/ui/front/RotatePlayer.h"

#include <vector>

ENGINE_REGISTER(RotateUIPlayer)

void RotateUIPlayer::Reflect(engine::TypeBuilder<RotateUIPlayer>& t) {
    t.Field("PlayerTrans", &RotateUIPlayer::PlayerTrans);
    t.Field("CanRotate", &RotateUIPlayer::CanRotate);
    t.Field("RotateValue", &RotateUIPlayer::RotateValue);
}

void RotateUIPlayer::OnEnable() {
    SetRotate(RotateValue);
}

void RotateUIPlayer::SetRotate(float angle) {
    // Sets the whole rotation, so enabling the object again discards any turn made by dragging.
    PlayerTrans->SetRotation(engine::Quaternion::Euler(-90.0f, -180.0f, angle));
}

void RotateUIPlayer::Update() {
    if (RotatePlayer::PointerDown()) {
        CanRotate = true;
        if (engine::EventSystem* events = engine::EventSystem::Current()) {
            engine::PointerEventData data(events);
            data.position = RotatePlayer::PointerPosition();
            std::vector<engine::RaycastResult> hits;
            events->RaycastAll(data, hits);
            // Only the first hit counts. If it is anything but the named view, the drag is
            // refused; no hit at all, or no event system, leaves it allowed.
            if (!hits.empty() && (!hits.front().gameObject || hits.front().gameObject->Name() != kRawPlayer))
                CanRotate = false;
        }
    }
    if (CanRotate) RotateMobile(); // a release does not clear it
}

void RotateUIPlayer::RotateMobile() {
    // Rotation needs a touch: a mouse press can set CanRotate but turns nothing.
    if (engine::Input::TouchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    PlayerTrans->Rotate(engine::Vector3(0.0f, 0.0f, -touch.deltaPosition.x), engine::Space::Self);
}
