#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldTraits.h"
#include "engine/scene/Ref.h"

namespace Home {

// A small stick-driven walker for a body in the home scene. Each physics step
// with the active device's left stick deflected: a push along the body's
// forward axis (backward in proportion to the stick, forward at half or full
// speed; a stick held purely sideways keeps the last push), then a turn by the
// stick's x. With the stick at rest the push ends and the body stops sliding.
class HomeMove : public engine::Component {
    ENGINE_TYPE(HomeMove, engine::Component)
public:
    // The share of the turn taken each step toward the stick's target heading.
    static constexpr float kTurnBlend = 0.1f;

    bool IsOnGround = false;
    engine::Vector3 MoveVec;
    engine::Ref<engine::Rigidbody> body; // the object's own when unset
    float moveSpeed = 5.0f;
    float rotateSpeed = 5.0f; // degrees per step at full stick
    engine::Vector3 targetEuler;

    void Awake() override;
    void FixedUpdate() override;

    static void Reflect(engine::TypeBuilder<HomeMove>& t);
};

} // namespace Home
