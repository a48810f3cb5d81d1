/*
 * Bends a creature's limbs toward the ground according to a table and measures how far each foot
 * is from its ground hit. The plan's rows give each limb's operations in order, and its fields
 * name the Creature members that limb reads and writes. Run resolves one limb, turns and measures
 * it, then goes on to the next. Once all limbs have turned, a planted creature gets a second pass
 * that stores each upper joint's change of angle. The next call reads that value back as a
 * correction, so state carries over between calls through those members.
 */
#include "game/creature/core/FootPlacement.h"

#include "engine/core/Error.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Quaternion.h"
#include "game/creature/core/Creature.h"

#include <string>

namespace {

using engine::SceneObject;
using engine::Vector3;
using FP = FootPlacement;

// Lengths and normals shorter than this count as zero.
constexpr float kDegenerate = 1e-5f;

// The bones of one limb, resolved before any of them turns.
struct Resolved {
    SceneObject* upper = nullptr;
    SceneObject* middle = nullptr;
    SceneObject* heightFrom = nullptr;
    SceneObject* heightTo = nullptr;
    SceneObject* sole = nullptr;
    SceneObject* reach = nullptr;
    SceneObject* target = nullptr;
    std::array<SceneObject*, FP::kMaxOps> ops{};
};

[[noreturn]] void Missing(const Creature& creature, const FP::Plan& plan, const std::string& what) {
    throw engine::MissingReferenceError(std::string(plan.name) + " foot placement of '" +
                                        creature.Object().Name() + "': " + what + " is missing");
}

SceneObject* Resolve(const Creature& creature, const FP::Plan& plan, const FP::Fields& fields,
                     const std::array<SceneObject*, 3>& limb, const FP::LimbBone& bone) {
    // A depth of 0 skips the loop and yields the limb bone itself; otherwise each path entry picks
    // a child one level further down.
    SceneObject* at = limb[bone.base];
    for (int i = 0; i < bone.depth; ++i) {
        const int index = bone.path[i];
        if (index >= at->ChildCount())
            Missing(creature, plan,
                    "child " + std::to_string(index) + " of '" + at->Name() + "' (below " +
                        fields.slots[FP::LimbBone::End] + ")");
        at = at->GetChild(index);
    }
    return at;
}

Resolved ResolveLimb(const Creature& creature, const FP::Plan& plan, int k, const FP::LimbBones& bones) {
    const FP::Fields& fields = plan.fields[k];
    std::array<SceneObject*, 3> limb{};
    for (int i = 0; i < 3; ++i) {
        // Both a null pointer to a bone and a bone that holds no object end in the same error.
        limb[i] = bones[i] ? bones[i]->Get() : nullptr;
        if (!limb[i]) Missing(creature, plan, fields.slots[i]);
    }
    const FP::Row& row = plan.rows[k];
    Resolved r;
    r.upper = limb[FP::LimbBone::Upper];
    r.middle = limb[FP::LimbBone::Middle];
    r.heightFrom = Resolve(creature, plan, fields, limb, row.heightFrom);
    r.heightTo = Resolve(creature, plan, fields, limb, row.heightTo);
    r.sole = Resolve(creature, plan, fields, limb, row.sole);
    r.reach = Resolve(creature, plan, fields, limb, row.reach);
    r.target = Resolve(creature, plan, fields, limb, row.target);
    // The list ends at its first None. MeasureUpper needs no bone, so its entry stays null.
    for (int i = 0; i < FP::kMaxOps && row.ops[i].kind != FP::OpKind::None; ++i) {
        const FP::Op& op = row.ops[i];
        if (op.kind == FP::OpKind::TurnBone || op.kind == FP::OpKind::SideFactor)
            r.ops[i] = Resolve(creature, plan, fields, limb, op.bone);
        else if (op.kind == FP::OpKind::SideTilt || op.kind == FP::OpKind::ForwardTilt)
            r.ops[i] = Resolve(creature, plan, fields, limb, op.tilt.bone);
    }
    return r;
}

// The angle at the upper joint between the middle bone and the reach point.
float UpperAngle(const Resolved& r) {
    // Both arms point toward the joint rather than away from it, which leaves the angle between
    // them unchanged.
    const Vector3 u = r.upper->Position();
    return Vector3::Angle(u - r.middle->Position(), u - r.reach->Position());
}

Vector3 AxisOf(const SceneObject& bone, FP::Axis axis) {
    switch (axis) {
    case FP::Axis::Right:
        return bone.Right();
    case FP::Axis::Up:
        return bone.Up();
    case FP::Axis::Forward:
        break;
    }
    return bone.Forward();
}

struct Values {
    float bend, side, forward, add, sideAdd;
    float Of(const FP::Term& t) const {
        return t.bend * bend + t.side * side + t.forward * forward + t.add * add + t.sideAdd * sideAdd;
    }
};

void Step(Creature& c, const FP::Row& row, const FP::Fields& f, const Resolved& r, const Vector3& up,
          float feetOffset) {
    const float h =
        Vector3::Distance(r.heightFrom->Position(), r.heightTo->Position()) / row.heightDivisor + feetOffset;
    // Taken before the operations run, so it reflects the sole's pose on entry, lowered by h along
    // the body's up.
    const Vector3 p1 = r.sole->Position() - up * h;
    const Vector3& normal = c.*f.normal;
    const bool flatNormal = normal.SqrMagnitude() < kDegenerate * kDegenerate;
    // A snapshot: tilts written below do not alter turns later in the list. The side add stays 0
    // until a SideFactor runs, so turns that use it must come after one.
    Values v{c.*f.bend, c.*f.side, c.*f.forward, c.*f.add, 0.0f};

    for (int i = 0; i < FP::kMaxOps && row.ops[i].kind != FP::OpKind::None; ++i) {
        const FP::Op& op = row.ops[i];
        SceneObject* bone = r.ops[i];
        switch (op.kind) {
        case FP::OpKind::TurnBone:
            // Multiplied on the right, the turn is about the bone's own axes and adds to its
            // present pose; repeating it on the same pose turns the bone further.
            bone->SetLocalRotation(bone->LocalRotation() * engine::Quaternion::Euler(v.Of(op.turn.x),
                                                                                     v.Of(op.turn.y),
                                                                                     v.Of(op.turn.z)));
            break;
        case FP::OpKind::MeasureUpper:
            c.*f.upper = UpperAngle(r);
            break;
        case FP::OpKind::SideFactor: {
            const Vector3 origin = c.Object().Position();
            const Vector3 across = Vector3::Cross(bone->Position() - origin, r.upper->Position() - origin);
            // The sign tells on which side of the bone's direction the upper joint lies, seen from
            // above. With across.y at 0.4 and an add of 10 the result is 4.
            v.sideAdd = engine::Mathf::Clamp(across.y, -1.0f, 1.0f) * v.add;
            break;
        }
        case FP::OpKind::SideTilt:
        case FP::OpKind::ForwardTilt: {
            // Without a usable normal the tilt keeps its previous value.
            if (flatNormal) break;
            // Angle is never negative, so the offset gives the tilt its sign: 97 degrees less an
            // offset of 90 leaves 7.
            const float tilt =
                Vector3::Angle(normal * op.tilt.normalSign, AxisOf(*bone, op.tilt.axis) * op.tilt.axisSign) -
                op.tilt.offset;
            (op.kind == FP::OpKind::SideTilt ? c.*f.sideTilt : c.*f.forwardTilt) = tilt;
            break;
        }
        case FP::OpKind::None:
            break;
        }
    }

    const Vector3& hit = c.*f.hit;
    // The target, read after the turns, is mirrored through the hit and raised by h. A target
    // exactly h above the hit lands on the hit itself.
    const Vector3 p3 = hit + (hit - r.target->Position()) + up * h;
    const Vector3 p2 = row.reference == FP::Reference::Vertical
                           ? Vector3(p1.x, r.upper->Position().y - p1.y + hit.y, p1.z)
                           : p1 + up * Vector3::Distance(p1, r.upper->Position());
    c.*f.sole = p1;
    c.*f.target = p3;
    c.*f.reference = p2;
    const float reference = Vector3::Distance(p1, p2);
    // Percent by which the target point is nearer the reference than the sole point is: lengths of
    // 2 and 1.5 give 25. A near-zero length would divide by zero, so the old value stays.
    if (reference >= kDegenerate) c.*f.alt = (reference - Vector3::Distance(p3, p2)) * 100.0f / reference;
}

} // namespace

void FootPlacement::Run(Creature& creature, const Plan& plan, const LimbBones* bones, float feetOffset) {
    const Vector3 up = creature.Object().Up();
    std::array<Resolved, 4> done;
    for (int k = 0; k < plan.limbCount; ++k) {
        done[k] = ResolveLimb(creature, plan, k, bones[k]);
        Step(creature, plan.rows[k], plan.fields[k], done[k], up, feetOffset);
    }
    // When not planted, the stored corrections are left as they are.
    if (!plan.planted(creature)) return;
    for (int k = 0; k < plan.limbCount; ++k)
        creature.*plan.fields[k].add = UpperAngle(done[k]) - creature.*plan.fields[k].upper;
}
