/*
 * Drives a rigid body from the left stick in each physics step. Awake fills in the body, then
 * FixedUpdate either stops the slide or applies a push followed by a turn, so the push uses the
 * heading from before that turn.
 */
#include "game/home/HomeMove.h"

#include "engine/core/math/Quaternion.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "platform/controls/Controls.h"

namespace Home {

ENGINE_REGISTER_NAMED(HomeMove, "Home::HomeMove")

void HomeMove::Reflect(engine::TypeBuilder<HomeMove>& t) {
    t.Field("IsOnGround", &HomeMove::IsOnGround);
    t.Field("body", &HomeMove::body);
    t.Field("moveSpeed", &HomeMove::moveSpeed);
    t.Field("rotateSpeed", &HomeMove::rotateSpeed);
}

void HomeMove::Awake() {
    if (!body) body = GetComponent<engine::Rigidbody>();
}

void HomeMove::FixedUpdate() {
    const engine::Vector2 stick = platform::controls::Controls::ActiveDevice().LeftStick().Value();
    engine::Rigidbody& rigid = engine::Require(body.Get(), "HomeMove's rigid body");
    if (stick.x == 0.0f && stick.y == 0.0f) {
        MoveVec = engine::Vector3::Zero();
        const engine::Vector3 v = rigid.Velocity();
        // The vertical speed is kept, so a falling body goes on falling with the stick at rest.
        rigid.SetVelocity(engine::Vector3(0.0f, v.y, 0.0f));
        return;
    }
    // With moveSpeed at 5, a stick y of 0.3 pushes at 2.5, 0.8 at 5 and -0.6 at 1.5 backward; off
    // the ground each is a fifth of that.
    const float speed = IsOnGround ? moveSpeed : moveSpeed / 5.0f;
    const engine::Vector3 forward = Object().Forward();
    if (stick.y < 0.0f)
        MoveVec = forward * stick.y * speed * 0.5f;
    else if (stick.y > 0.0f)
        MoveVec = stick.y < 0.5f ? forward * speed * 0.5f : forward * speed;
    rigid.AddForce(MoveVec, engine::ForceMode::Acceleration);

    const engine::Vector3 euler = Object().EulerAngles();
    targetEuler = engine::Vector3(euler.x, euler.y + stick.x * rotateSpeed, euler.z);
    Object().SetRotation(
        engine::Quaternion::Lerp(Object().Rotation(), engine::Quaternion::Euler(targetEuler), kTurnBlend));
}

} // namespace Home
