// Ground and water sensing, and where a ray meets the creature's body.
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Layers.h"
#include "game/creature/core/AnimatorParameters.h"
#include "game/creature/core/Creature.h"

using engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

namespace {

// The walkable ground is layer 8 of the scene content, whatever the Manager's
// own walkable mask says: the sensing rays see that layer only.
constexpr int kGroundMask = 1 << 8;
// GetHitPoint's ray length and the layer it sees, with the creatures' triggers.
constexpr float kHitRayLength = 100.0f;
constexpr const char* kHitLayer = "Default";

// The largest slope tilt the body of a walker follows: pitch and roll.
constexpr float kMaxBodyPitch = 45.0f;
constexpr float kMaxBodyRoll = 10.0f;

// Finds the ground under points for one creature, by rays down on the ground
// layer or by the terrain's height field. A point off the terrain finds
// nothing, just as a ray that meets nothing: the terrain's own queries would
// answer with the height at its nearest edge.
class GroundProbe {
public:
    GroundProbe(const Manager& manager) : useRay_(manager.UseRaycast) {
        if (useRay_) return;
        terrain_ = &*manager.T;
        data_ = &engine::Require(manager.tdata.get(), "Manager.tdata (the terrain's data)");
        base_ = manager.tpos;
    }

    bool UseRay() const { return useRay_; }

    // The ray down from `origin` within `length`, whatever the mode.
    static bool Ray(const Vector3& origin, float length, Vector3& point, Vector3& normal) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, Vector3::Down(), hit, length, kGroundMask)) return false;
        point = hit.point;
        normal = hit.normal;
        return true;
    }

    // The ground under `at`: by the ray from `lift` above it within `length`, or
    // on the terrain straight below or above it.
    bool Sample(const Vector3& at, float lift, float length, Vector3& point, Vector3& normal) const {
        if (useRay_) return Ray(at + Vector3::Up() * lift, length, point, normal);
        const Vector3 size = data_->Size();
        const float u = (at.x - base_.x) / size.x;
        const float v = (at.z - base_.z) / size.z;
        // Written so that a terrain of no width (a NaN) also counts as off it.
        if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) return false;
        point = Vector3(at.x, terrain_->SampleHeight(at) + base_.y, at.z);
        normal = data_->GetInterpolatedNormal(u, v);
        return true;
    }

private:
    bool useRay_;
    const engine::Terrain* terrain_ = nullptr;
    const engine::TerrainData* data_ = nullptr;
    Vector3 base_;
};

// Refreshes one foot's ground sample from its end bone. A foot that finds
// nothing takes the no-ground height (x, z and the normal keep their values),
// or, for a flyer over ground, also the body's normal (`missNormal`).
void SampleFoot(const GroundProbe& probe, const Creature::Bone& bone, float lift, float length,
                float noGround, Vector3& hitPoint, Vector3& hitNormal, const Vector3* missNormal = nullptr) {
    Vector3 point, normal;
    if (probe.Sample(bone->Position(), lift, length, point, normal)) {
        hitPoint = point;
        hitNormal = normal;
        return;
    }
    hitPoint.y = noGround;
    if (missNormal) hitNormal = *missNormal;
}

} // namespace

void Creature::GetGroundPos(IkType ikType, const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3,
                            const Bone& LLeg1, const Bone& LLeg2, const Bone& LLeg3, const Bone& RArm1,
                            const Bone& RArm2, const Bone& RArm3, const Bone& LArm1, const Bone& LArm2,
                            const Bone& LArm3, float FeetOffset) {
    engine::SceneObject& self = Object();
    const Vector3 position = self.Position();
    // Minus the creature's height stands for "no ground found" wherever it stays.
    const float noGround = -position.y;
    posY = noGround;

    const Manager& manager = *main;
    const GroundProbe probe(manager);
    const bool perLimb = ikType != IkType::None && !IsDead && !IsInWater && IsOnGround;

    auto bodySample = [&](float length) {
        Vector3 point, hitNormal;
        if (!probe.Sample(position, withersSize, length, point, hitNormal)) return;
        posY = point.y;
        normal = hitNormal;
    };
    auto foot = [&](const Bone& bone, float length, Vector3& hitPoint, Vector3& hitNormal) {
        SampleFoot(probe, bone, withersSize, length, noGround, hitPoint, hitNormal);
    };

    if (!perLimb) {
        bodySample(1.5f * withersSize);
    } else if (ikType == IkType::SmBiped || ikType == IkType::LgBiped) {
        const float length = 2.0f * withersSize;
        if (probe.UseRay()) {
            // Ahead of the body, so that a biped walking uphill holds the higher foot.
            Vector3 point, hitNormal;
            if (GroundProbe::Ray(position + self.Forward() * 2.0f + Vector3::Up(), length, point,
                                 hitNormal)) {
                posY = point.y;
                normal = hitNormal;
            }
        }
        foot(RLeg3, length, BR_HIT, BR_Norm);
        foot(LLeg3, length, BL_HIT, BL_Norm);
        if (posY > BR_HIT.y && posY > BL_HIT.y)
            posY = Mathf::Max(BR_HIT.y, BL_HIT.y);
        else
            posY = Mathf::Min(BR_HIT.y, BL_HIT.y);
        normal = (BL_Norm + BR_Norm + normal) / 3.0f;
    } else if (ikType == IkType::Quad || ikType == IkType::Convex) {
        const float length = 2.0f * withersSize;
        foot(RArm3, length, FR_HIT, FR_Norm);
        foot(LArm3, length, FL_HIT, FL_Norm);
        foot(RLeg3, length, BR_HIT, BR_Norm);
        foot(LLeg3, length, BL_HIT, BL_Norm);
        const bool lowest = ikType == IkType::Convex ? IsConstrained : IsConstrained || !manager.UseIK;
        const float sum = FR_HIT.y + FL_HIT.y + BR_HIT.y + BL_HIT.y;
        if (lowest)
            posY = Mathf::Min({FR_HIT.y, FL_HIT.y, BR_HIT.y, BL_HIT.y});
        else if (ikType == IkType::Convex)
            posY = sum * 0.25f;
        else
            posY = (sum - size) * 0.25f;
        normal = Vector3::Cross(FR_HIT - BL_HIT, BR_HIT - FL_HIT).Normalized();
    } else if (ikType == IkType::Flying) {
        const float length = 4.0f * withersSize;
        if (probe.UseRay()) {
            Vector3 bodyPoint, bodyNormal;
            if (GroundProbe::Ray(position + Vector3::Up() * withersSize, length, bodyPoint, bodyNormal)) {
                normal = bodyNormal;
                const Vector3* miss = &bodyNormal;
                SampleFoot(probe, RArm3, withersSize, length, noGround, FR_HIT, FR_Norm, miss);
                SampleFoot(probe, LArm3, withersSize, length, noGround, FL_HIT, FL_Norm, miss);
                SampleFoot(probe, RLeg3, withersSize, length, noGround, BR_HIT, BR_Norm, miss);
                SampleFoot(probe, LLeg3, withersSize, length, noGround, BL_HIT, BL_Norm, miss);
                posY = bodyPoint.y;
            }
        } else {
            bodySample(1.5f * withersSize);
            foot(RLeg3, length, BR_HIT, BR_Norm);
            foot(LLeg3, length, BL_HIT, BL_Norm);
            foot(RArm3, length, FR_HIT, FR_Norm);
            foot(LArm3, length, FL_HIT, FL_Norm);
        }
    }

    // The medium flags of the next physics step.
    IsOnGround = position.y - size <= posY;
    waterY = manager.WaterAlt - crouch;
    engine::Rigidbody& rigidbody = *body;
    const float centre = rigidbody.WorldCenterOfMass().y;
    IsOnWater = position.y < waterY && centre > waterY;
    IsInWater = centre < waterY;

    using engine::RigidbodyConstraints;
    if (IsDead) {
        rigidbody.SetMaxDepenetrationVelocity(0.25f);
        rigidbody.SetConstraints(RigidbodyConstraints::None);
    } else if (IsConstrained) {
        rigidbody.SetMaxDepenetrationVelocity(0.0f);
        crouch = 0.0f;
        rigidbody.SetConstraints(RigidbodyConstraints::FreezePositionX |
                                 RigidbodyConstraints::FreezePositionZ |
                                 RigidbodyConstraints::FreezeRotation);
    } else {
        rigidbody.SetMaxDepenetrationVelocity(5.0f);
        rigidbody.SetConstraints(lastHit != 0.0f ? RigidbodyConstraints::None
                                                 : RigidbodyConstraints::FreezeRotationZ);
    }

    // The rotation the body turns toward and the height it is held at.
    const float turn = anm->GetFloat(AnimatorParameters::Turn);
    if (!IsOnGround || IsInWater) {
        normAng = Quaternion::Euler(0.0f, turn, 0.0f);
        posY = IsOnWater || IsInWater ? waterY - rigidbody.CenterOfMass().y : noGround;
    } else {
        const Vector3 slope =
            Quaternion::LookRotation(Vector3::Cross(self.Right(), normal), normal).EulerAngles();
        if (CanFly)
            normAng = Quaternion::Euler(slope.x, turn, slope.z);
        else
            normAng =
                Quaternion::Euler(Mathf::Clamp(Mathf::WrapAngle(slope.x), -kMaxBodyPitch, kMaxBodyPitch),
                                  turn, Mathf::Clamp(Mathf::WrapAngle(slope.z), -kMaxBodyRoll, kMaxBodyRoll));
        posY -= crouch;
    }

    if (!IsVisible || !manager.UseIK) return;
    switch (ikType) {
    case IkType::Convex:
        Convex(RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3, RArm1, RArm2, RArm3, LArm1, LArm2, LArm3);
        break;
    case IkType::Quad:
        Quad(RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3, RArm1, RArm2, RArm3, LArm1, LArm2, LArm3, FeetOffset);
        break;
    case IkType::Flying:
        Flying(RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3, RArm1, RArm2, RArm3, LArm1, LArm2, LArm3);
        break;
    case IkType::SmBiped:
        SmBiped(RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3);
        break;
    case IkType::LgBiped:
        LgBiped(RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3);
        break;
    case IkType::None:
        break;
    }
}

engine::Vector3 Creature::GetHitPoint(const engine::Vector3& startPos, const engine::Vector3& dire) {
    SetVec = Object().Position();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(startPos, dire, hit, kHitRayLength, engine::Layers::GetMask({kHitLayer, kTriggerLayer}))) {
        engine::SceneObject* hitObject = hit.Object();
        if (hitObject && hitObject->Root() == &Object()) return hit.point;
    }
    SetVec.y += withersSize;
    return SetVec;
}
