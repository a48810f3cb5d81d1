// Bone posing: the speed factor, the leg-placement angles, the hit crouch, the
// avoidance heading and the spine, head and body angles the species bends its
// bones by after animation.
#include "engine/core/Random.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/BehaviorNames.h"
#include "game/creature/core/Creature.h"

#include <string_view>

using engine::Mathf;
using engine::Vector3;

namespace {

// Goals during which the head follows the goal: the target object while the
// goal ends with "Hunt" or "Contest" or is "Battle", an herbivore's food point
// while it is "Food".

// The turn beyond which the speed factor is 0 (and negative past it).
constexpr float kStillTurn = 135.0f;
// The heading offset while avoiding a contact, and the offset past which the
// avoidance gives up and swings back.
constexpr float kAvoidTurn = 135.0f;
constexpr float kAvoidGiveUp = 90.0f;
// Idle glances reach a fifth of the head's range for the player's creature, half
// of it for any other.
constexpr int kPlayerGlanceDivisor = 5;
constexpr int kWildGlanceDivisor = 2;

// One limb's smoothed angles and what the foot placement measured for it.
struct Limb {
    float& bend;
    float& sideTilt;
    float& forwardTilt;
    float& correction;
    float reachError;
    float measuredSide;
    float measuredForward;
    float bendLimit;
};

// Planted limbs ease toward the measured pose (the bend only ever downward, to
// the limit); loose ones relax every angle, the correction too.
void EaseLimb(const Limb& limb, bool planted, float rate) {
    if (planted) {
        limb.bend = Mathf::Lerp(limb.bend, Mathf::Clamp(-limb.reachError, limb.bendLimit, 0.0f), rate);
        limb.sideTilt = Mathf::Lerp(limb.sideTilt, limb.measuredSide, rate);
        limb.forwardTilt = Mathf::Lerp(limb.forwardTilt, limb.measuredForward, rate);
        return;
    }
    limb.correction = Mathf::Lerp(limb.correction, 0.0f, rate);
    limb.bend = Mathf::Lerp(limb.bend, 0.0f, rate);
    limb.sideTilt = Mathf::Lerp(limb.sideTilt, 0.0f, rate);
    limb.forwardTilt = Mathf::Lerp(limb.forwardTilt, 0.0f, rate);
}

// `current` stepped by `rate` toward `range` times `angle` / (`limit` - `range`):
// the look angle spread over the part of the turn the head cannot take. With no
// such part (a range of `limit` degrees) the angle keeps its value.
float LookStep(float current, float range, float angle, float limit, float rate) {
    const float rest = limit - range;
    if (rest == 0.0f) return current;
    return Mathf::MoveTowardsAngle(current, range * angle / rest, rate);
}

} // namespace

void Creature::RotateBone(IkType ikType, float maxX, float maxY, bool CanMoveHead, float t) {
    if (AnimSpeed == 0.0f) return;
    engine::SceneObject& self = Object();
    const Vector3 bodyAngles = self.EulerAngles();
    const float yaw = bodyAngles.y;

    if (!OnAttack && !OnJump)
        speed =
            size * anm->Speed() *
            (1.0f - Mathf::Abs(Mathf::DeltaAngle(yaw, anm->GetFloat(AnimatorParameters::Turn))) / kStillTurn);

    if (ikType != IkType::None && main->UseIK) {
        const bool steady = !IsDead && IsOnGround;
        float rate = 0.25f;
        bool planted = steady && !IsConstrained;
        float frontLimit = 0.0f, backLimit = 0.0f;
        bool fourLimbs = true;
        switch (ikType) {
        case IkType::Convex:
            rate = 0.1f;
            planted = planted && !IsInWater;
            frontLimit = backLimit = -55.0f;
            break;
        case IkType::Quad:
            rate = 0.1f;
            frontLimit = backLimit = -50.0f;
            break;
        case IkType::Flying:
            planted = planted && !IsOnLevitation;
            frontLimit = -100.0f;
            backLimit = -60.0f;
            break;
        case IkType::SmBiped:
            fourLimbs = false;
            backLimit = -60.0f;
            break;
        case IkType::LgBiped:
            fourLimbs = false;
            planted = steady; // a sleeping large biped keeps its feet placed
            backLimit = -55.0f;
            break;
        case IkType::None:
            break;
        }
        if (fourLimbs) {
            EaseLimb({FR1, FR2, FR3, FR_Add, alt1, b1, c1, frontLimit}, planted, rate);
            EaseLimb({FL1, FL2, FL3, FL_Add, alt2, b2, c2, frontLimit}, planted, rate);
            EaseLimb({BR1, BR2, BR3, BR_Add, alt3, b3, c3, backLimit}, planted, rate);
            EaseLimb({BL1, BL2, BL3, BL_Add, alt4, b4, c4, backLimit}, planted, rate);
        } else {
            EaseLimb({BR1, BR2, BR3, BR_Add, alt1, b1, c1, backLimit}, planted, rate);
            EaseLimb({BL1, BL2, BL3, BL_Add, alt2, b2, c2, backLimit}, planted, rate);
        }
    }

    if (lastHit != 0.0f) {
        if (!IsDead && CanWalk) crouch = Crouch_Max * size * 0.5f;
        lastHit -= 1.0f;
    }

    const float slow = t / 10.0f;
    if (OnReset) {
        pitch = Mathf::Lerp(pitch, 0.0f, slow);
        roll = Mathf::Lerp(roll, 0.0f, slow);
        headX = Mathf::LerpAngle(headX, 0.0f, slow);
        headY = Mathf::LerpAngle(headY, 0.0f, slow);
        crouch = Mathf::Lerp(crouch, 0.0f, slow);
        spineX = Mathf::LerpAngle(spineX, 0.0f, slow);
        spineY = Mathf::LerpAngle(spineY, 0.0f, slow);
        return;
    }

    float avoidTarget = 0.0f;
    if (avoidDelta != 0.0f) {
        if (Mathf::Abs(avoidAdd) > kAvoidGiveUp) avoidDelta = 0.0f;
        avoidTarget = avoidDelta > 0.0f ? kAvoidTurn : -kAvoidTurn;
    }
    avoidAdd = Mathf::MoveTowardsAngle(avoidAdd, avoidTarget, t);

    if (objTGT &&
        (BehaviorNames::EndsWith(behavior, BehaviorNames::Hunt) || behavior == BehaviorNames::Battle ||
         BehaviorNames::EndsWith(behavior, BehaviorNames::Contest)))
        lookTGT = objTGT->Position();
    else if (objTGT && Herbivorous && behavior == BehaviorNames::Food)
        lookTGT = posTGT;
    else if (loop == 0)
        lookTGT = Vector3::Zero();

    const float turn = anm->GetFloat(AnimatorParameters::Turn);
    // The bend toward the heading: the turn still to make, from the heading back to the body.
    const float turnLeft = Mathf::DeltaAngle(turn, yaw);

    if (!CanMoveHead) {
        spineX = Mathf::LerpAngle(spineX, maxX * turnLeft / 360.0f, Ang_T);
        if (IsOnGround && !IsInWater) {
            spineY = Mathf::LerpAngle(spineY, 0.0f, slow);
            roll = Mathf::LerpAngle(roll, 0.0f, slow);
            pitch = Mathf::Lerp(pitch, 0.0f, slow);
        } else {
            if (!CanFly || anm->GetInteger(AnimatorParameters::Move) == 2) {
                const float climb =
                    Mathf::DeltaAngle(anm->GetFloat(AnimatorParameters::Pitch) * 90.0f, pitch);
                spineY = Mathf::LerpAngle(spineY, maxY * climb / 180.0f, Ang_T);
            }
            roll = Mathf::LerpAngle(roll, -spineX, slow);
        }
        headX = Mathf::LerpAngle(headX, spineX, t);
        headY = Mathf::LerpAngle(headY, spineY, t);
        if (IsPlayer) spineX = spineY = 0.0f;
        return;
    }

    const int move = anm->GetInteger(AnimatorParameters::Move);
    if (OnTailAttack || move == 0 || IsPlayer)
        spineX = Mathf::MoveTowardsAngle(spineX, 0.0f, slow);
    else
        spineX = Mathf::MoveTowardsAngle(spineX, maxX * turnLeft / 360.0f, t);
    spineY = Mathf::LerpAngle(spineY, 0.0f, slow);

    const bool walker = !CanFly && !CanSwim;
    if (!IsOnGround || (walker && move != 2)) roll = Mathf::Lerp(roll, 0.0f, Ang_T);
    crouch = Mathf::Lerp(crouch, 0.0f, slow);
    if (OnHeadMove) return;

    if (lookTGT != Vector3::Zero() && Vector3::Distance(self.Position(), lookTGT) > boxscale.z) {
        Vector3 aim = lookTGT;
        if (objTGT && objTGT->CompareTag(Creature::kTag))
            aim = engine::Require(objTGT->GetComponent<engine::Rigidbody>(), "the look target's rigid body")
                      .WorldCenterOfMass();
        const Vector3 look = engine::Quaternion::LookRotation(aim - HeadPos, Vector3::Up()).EulerAngles();
        headX = LookStep(headX, Yaw_Max, Mathf::DeltaAngle(look.y, yaw), 180.0f, t);
        headY = LookStep(headY, Pitch_Max, Mathf::DeltaAngle(look.x, bodyAngles.x), 90.0f, t);
        return;
    }

    if (Mathf::RoundToInt(turn) == Mathf::RoundToInt(yaw)) {
        if (loop == 0 && Mathf::RoundToInt(headX * 100.0f) == Mathf::RoundToInt(rndX * 100.0f) &&
            Mathf::RoundToInt(headY * 100.0f) == Mathf::RoundToInt(rndY * 100.0f)) {
            const int divisor = IsPlayer ? kPlayerGlanceDivisor : kWildGlanceDivisor;
            rndX = engine::Random::Range(static_cast<int>(-Yaw_Max) / divisor,
                                         static_cast<int>(Yaw_Max) / divisor);
            rndY = engine::Random::Range(static_cast<int>(-Pitch_Max) / divisor,
                                         static_cast<int>(Pitch_Max) / divisor);
        }
        headX = Mathf::LerpAngle(headX, static_cast<float>(rndX), slow);
        headY = Mathf::LerpAngle(headY, static_cast<float>(rndY), slow);
    } else {
        headX = Mathf::LerpAngle(headX, spineX, slow);
        headY = Mathf::LerpAngle(headY, 0.0f, slow);
    }
}
