/*
 * Turns a model by dragging, with CanRotate as the drag state. Update sets it on a press that hits
 * the model, clears it on a miss or a release, and in the frames between calls RotateMobile.
 * SetRotate sets the same flag from outside together with a fixed pose.
 */
#include "game/home/RotateDino.h"

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "engine/scene/TypeRegistration.h"
#include "game/ui/front/RotatePlayer.h"

ENGINE_REGISTER(RotateDino)

void RotateDino::Reflect(engine::TypeBuilder<RotateDino>& t) {
    t.Field("PlayerTrans", &RotateDino::PlayerTrans);
    t.Field("UICamera", &RotateDino::UICamera);
    t.Field("RotateName", &RotateDino::RotateName);
    t.Field("CanRotate", &RotateDino::CanRotate);
}

void RotateDino::Start() {
    if (!PlayerTrans && Object().ChildCount() > 0) PlayerTrans = Object().GetChild(0);
}

engine::SceneObject& RotateDino::Model() {
    // A holder whose model is replaced (the encyclopedia's card shows one
    // species after another) turns whichever model is its first child now.
    if (!PlayerTrans.Get() && Object().ChildCount() > 0) PlayerTrans = Object().GetChild(0);
    return engine::Require(PlayerTrans.Get(), "RotateDino's model");
}

bool RotateDino::PressHitsModel() const {
    const engine::Camera& eye = engine::Require(UICamera.Get(), "RotateDino's UICamera");
    const engine::Vector2 at = RotatePlayer::PointerPosition();
    engine::RaycastHit hit;
    // The mask holds the single UI layer bit, so colliders on other layers neither count as hits
    // nor block the ray.
    if (!engine::Physics::Raycast(eye.ScreenPointToRay(engine::Vector3(at.x, at.y, 0.0f)), hit, kRayLength,
                                  1 << engine::Layers::kUI) ||
        !hit.collider)
        return false;
    const engine::SceneObject& object = hit.collider->Object();
    return object.Name() == RotateName || object.CompareTag(kCreatureTag);
}

void RotateDino::Update() {
    if (RotatePlayer::PointerDown()) {
        CanRotate = true;
        // CanRotate stays set here, and the turning begins with the next frame.
        if (PressHitsModel()) return;
        CanRotate = false;
    } else if (RotatePlayer::PointerUp()) {
        CanRotate = false;
    } else if (CanRotate) {
        RotateMobile();
    }
}

void RotateDino::RotateMobile() {
    if (engine::Input::TouchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    // The delta is already the movement since the last touch update, so no frame time is applied.
    // A move of 30 to the right gives an angle of -30.
    Model().Rotate(engine::Vector3::Up(), -touch.deltaPosition.x, engine::Space::Self);
}

void RotateDino::SetRotate(bool isRotate, float angle) {
    CanRotate = isRotate;
    Model().SetRotation(engine::Quaternion::Euler(-90.0f, -180.0f, angle));
}
