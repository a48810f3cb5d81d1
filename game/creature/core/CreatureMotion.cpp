// The medium step and movement forces: the creature's own gravity in the air,
// the hold on the ground or water line with the slide off steep slopes, and the
// pushes and turns of the state dispatch.
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/Creature.h"
#include "game/player/Player.h"

namespace {

// Gravity per unit of size, drag and multiplier: softer while rising, so a jump
// carries, and harder while falling or level.
constexpr float kRisingGravity = -20.0f;
constexpr float kFallingGravity = -50.0f;
// The acceleration that pushes a creature off a slope too steep to stand on.
constexpr float kSlopeSlide = 64.0f;
// Attacking turns at twice the rate and pushes half as hard again.
constexpr float kAttackTurnFactor = 2.0f;
constexpr float kAttackForceFactor = 1.5f;
// A follower keeps up with the player's creature: its force grows with the
// player's size against its own.
constexpr float kFollowerForceFactor = 1.5f;
// Push divisors: 4 / drag where the body grips its medium (ground, swimming,
// flight, a jump), else 8 (a walker wading).
constexpr float kGripDivisor = 4.0f;
constexpr float kWadingDivisor = 8.0f;

} // namespace

void Creature::ApplyGravity(float multiplier) {
    const float g = body->Velocity().y > 0.0f ? kRisingGravity : kFallingGravity;
    body->AddForce(engine::Vector3::Up() * (size * g * body->Drag() * multiplier),
                   engine::ForceMode::Acceleration);
}

void Creature::ApplyYPos() {
    if (IsOnGround &&
        (engine::Mathf::Abs(normal.x) > main->MaxSlope || engine::Mathf::Abs(normal.z) > main->MaxSlope)) {
        ForceVector = engine::Vector3(normal.x, -normal.y, normal.z);
        body->AddForce(
            engine::Vector3(normal.x * kSlopeSlide, normal.y * -kSlopeSlide, normal.z * kSlopeSlide),
            engine::ForceMode::Acceleration);
        behaviorCount = 0.0f; // the AI gives up what it was doing
    }
    // Toward the sensed height, at most one size per step either way.
    const float rise = engine::Mathf::Clamp(posY - Object().Position().y, -size, size);
    body->AddForce(engine::Vector3::Up() * rise, engine::ForceMode::VelocityChange);
}

void Creature::Move(const engine::Vector3& dir, float force, bool jump) {
    // A follower of size 0 has no ratio to the player's creature: its force stays as given.
    if (IsFollower && main->environmentState == Manager::EnvironmentState::GameScene && size != 0.0f)
        force *= Player::Instance->PlayerCreature->size / size * kFollowerForceFactor;
    TurnAndPush(dir, force, jump);
}

void Creature::TurnAndPush(const engine::Vector3& dir, float force, bool jump) {
    float turn = Ang_T;
    if (CanAttack && anm->GetBool(AnimatorParameters::Attack)) {
        turn = kAttackTurnFactor * Ang_T;
        force *= kAttackForceFactor;
    }
    Object().SetRotation(engine::Quaternion::Lerp(Object().Rotation(), normAng, turn));

    if (dir == engine::Vector3::Zero()) return;
    const bool grips = CanSwim || IsOnGround || (!IsOnWater && !IsInWater && (CanFly || OnJump));
    float push;
    if (grips) {
        // force / (4 / drag); without drag the divisor is infinite and nothing pushes.
        if (body->Drag() == 0.0f) return;
        push = force / (kGripDivisor / body->Drag());
    } else {
        push = force / kWadingDivisor;
    }
    body->AddForce(dir * push * speed,
                   jump ? engine::ForceMode::VelocityChange : engine::ForceMode::Acceleration);
}
