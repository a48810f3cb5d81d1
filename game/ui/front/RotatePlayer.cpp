/*
 * Turns one pointer gesture into either a rotation or a tap action. On a press, Update casts a ray
 * to decide whether the gesture belongs to the model and keeps the answer in CanRotate. Later
 * frames then drag, until the release ends the gesture and may count as a tap. TouchAction starts
 * an action through an animator integer, which a later Update sets back to 0. The static pointer
 * helpers also serve RotateUIPlayer.
 */
#include "game/ui/front/RotatePlayer.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/save/PrefsKey.h"

ENGINE_REGISTER(RotatePlayer)

void RotatePlayer::Reflect(engine::TypeBuilder<RotatePlayer>& t) {
    t.Field("PlayerTrans", &RotatePlayer::PlayerTrans);
    t.Field("RotateName", &RotatePlayer::RotateName);
    t.Field("IdleName", &RotatePlayer::IdleName);
    t.Field("CanRotate", &RotatePlayer::CanRotate);
    t.Field("TouchBeginTime", &RotatePlayer::TouchBeginTime);
    t.Field("ActionIndex", &RotatePlayer::ActionIndex);
    t.Field("Clips", &RotatePlayer::Clips);
}

bool RotatePlayer::PointerDown() {
    if (engine::Input::TouchCount() > 0) return engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
    return engine::Input::GetMouseButtonDown(0);
}

bool RotatePlayer::PointerUp() {
    if (engine::Input::TouchCount() > 0) {
        const engine::TouchPhase phase = engine::Input::GetTouch(0).phase;
        // A cancelled touch counts as a release, so an interrupted gesture also clears CanRotate.
        return phase == engine::TouchPhase::Ended || phase == engine::TouchPhase::Canceled;
    }
    return engine::Input::GetMouseButtonUp(0);
}

engine::Vector2 RotatePlayer::PointerPosition() {
    if (engine::Input::TouchCount() > 0) return engine::Input::GetTouch(0).position;
    return engine::Vector2(engine::Input::MousePosition());
}

void RotatePlayer::Start() {
    if (!PlayerTrans) PlayerTrans = &Object();
    anm = GetComponent<engine::Animator>();
    AudioSet = GetComponent<engine::AudioSource>();
}

void RotatePlayer::Update() {
    CurrAnm = anm->GetCurrentAnimatorStateInfo(0);
    // The idle state is excluded because it can still be current just after TouchAction; clearing
    // the integer then would drop the action before it starts. A 2 s action is reset after 1.6 s.
    if (!CurrAnm.IsName(IdleName) && anm->GetInteger(kIdle) != 0 && CurrAnm.NormalizedTime() > kActionEnd)
        anm->SetInteger(kIdle, 0);

    if (PointerDown()) {
        // Stays true only through the return below, when the ray hits the model. No camera, a
        // miss, another object or a pointer over the interface all fall through to the line that
        // clears it.
        CanRotate = true;
        TouchBeginTime = engine::Time::GameTime();
        pressedAt_ = engine::Time::GameTimeAsDouble();
        if (engine::Camera* eye = engine::Camera::Main()) {
            const engine::Vector2 at = PointerPosition();
            engine::RaycastHit hit;
            if (engine::Physics::Raycast(eye->ScreenPointToRay(engine::Vector3(at.x, at.y, 0.0f)), hit, kRayLength) &&
                hit.collider && hit.collider->Object().Root()->Name() == RotateName && !PrefsKey::IsPointerOverUI())
                return;
        }
        CanRotate = false;
    } else if (PointerUp()) {
        constexpr double kClockNoise = 1e-6;
        // The margin keeps a nominal 0.2 s hold from counting as a tap when the clock reads
        // 0.1999995. Movement is not tested, so a quick drag that started on the model is a tap as
        // well.
        if (CanRotate && engine::Time::GameTimeAsDouble() - pressedAt_ < kTapTime - kClockNoise) TouchAction();
        CanRotate = false;
    } else if (CanRotate) {
        RotateMobile();
    }
}

void RotatePlayer::RotateMobile() {
    if (engine::Input::TouchCount() == 0) return;
    const engine::Touch touch = engine::Input::GetTouch(0);
    if (touch.phase != engine::TouchPhase::Moved) return;
    // The parent is what turns, so a model without one does not rotate.
    engine::SceneObject* turned = PlayerTrans->Parent();
    if (turned) turned->Rotate(engine::Vector3::Up(), -touch.deltaPosition.x);
}

void RotatePlayer::TouchAction() {
    // Read again so the test uses the state at the tap; during an action further taps do nothing.
    CurrAnm = anm->GetCurrentAnimatorStateInfo(0);
    if (!CurrAnm.IsName(IdleName)) return;
    // Yields 0 or 1, and the same entry picks both the action and its sound: entry 1 sets the
    // integer to 3 and plays the second clip. Both lists therefore need at least two entries, as
    // at() throws beyond the end.
    const int entry = engine::Random::Range(0, 2);
    anm->SetInteger(kIdle, ActionIndex.at(entry));
    AudioSet->PlayOneShot(Clips.at(entry));
}
