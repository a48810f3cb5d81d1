#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "game/creature/core/Creature.h"

#include <array>
#include <cstdint>

// The limb step every foot-placement plan shares, run from tables.
//
// Each frame after animation a plan bends each limb of the fresh pose by the
// angles the last physics step smoothed (bend, side and forward tilt of the
// foot, bend correction) and measures what the next physics step eases toward:
// the reach error of the limb in percent, the angle at its upper joint before
// the bend and the tilts of the foot against the ground normal.
//
// A plan is a row per limb. A row names the bones it reads (the upper bone U,
// the middle bone M, the end bone E, or a bone below E by its child indices,
// which is why the rigs' child order matters) and a list of operations in the
// order they happen: turns (each multiplies the bone's rotation on the right,
// so it acts in the bone's own frame), the measure at the upper joint, the
// side factor of a leg and the two foot tilts. The limb step around them:
//
//   h  = |heightFrom - heightTo| / heightDivisor + feet offset
//   P1 = sole - up h                   (the pose before this frame's turns)
//   ... the row's operations ...
//   P3 = hit + (hit - target) + up h   (target after the turns)
//   P2 = (P1.x, U.y - P1.y + hit.y, P1.z)   vertical reference, or
//   P2 = P1 + up |P1 - U|                   along-up reference
//   reach error = (|P1 - P2| - |P3 - P2|) 100 / |P1 - P2|
//
// Positive reach errors mean the ground lies higher than the sole. Once every
// limb is done, a planted creature takes as each limb's correction the angle at
// the upper joint after all turns minus the one measured before the bend.
//
// Degenerate input keeps the limb's last values: a reference length |P1 - P2|
// of (nearly) zero leaves the reach error as it was, and a zero ground normal
// leaves both foot tilts, so no NaN reaches the posing.
//
// A missing bone (an empty slot or a child a row names that the rig lacks)
// raises MissingReferenceError naming it before its limb is touched: limbs done
// keep their turns, the rest stay as animated for the frame.
class FootPlacement {
public:
    using Bone = engine::Ref<engine::SceneObject>;

    // A linear combination of one limb's values: its bend, side tilt, forward
    // tilt, bend correction, and the correction times the leg's side factor.
    struct Term {
        float bend = 0.0f;
        float side = 0.0f;
        float forward = 0.0f;
        float add = 0.0f;
        float sideAdd = 0.0f;

        constexpr Term operator-() const { return {-bend, -side, -forward, -add, -sideAdd}; }
        constexpr Term operator/(float k) const {
            return {bend / k, side / k, forward / k, add / k, sideAdd / k};
        }
        friend constexpr Term operator+(const Term& a, const Term& b) {
            return {a.bend + b.bend, a.side + b.side, a.forward + b.forward, a.add + b.add,
                    a.sideAdd + b.sideAdd};
        }
        friend constexpr Term operator-(const Term& a, const Term& b) { return a + -b; }
        friend constexpr Term operator*(float k, const Term& a) {
            return {k * a.bend, k * a.side, k * a.forward, k * a.add, k * a.sideAdd};
        }
    };

    // An Euler turn in degrees (z, then x, then y about the fixed axes), each
    // angle a Term of the limb's values.
    struct Turn {
        Term x, y, z;
    };

    // A bone of a limb row: U, M, E, or a descendant of E by child indices.
    struct LimbBone {
        enum Base : std::uint8_t { Upper, Middle, End };
        Base base = End;
        std::uint8_t depth = 0;
        std::array<std::uint8_t, 3> path{};
    };

    enum class Axis : std::uint8_t { Right, Up, Forward };

    // A foot tilt: angle(normalSign ground normal, axisSign axis of bone) - offset.
    struct Tilt {
        float normalSign = 1.0f;
        LimbBone bone;
        Axis axis = Axis::Right;
        float axisSign = 1.0f;
        float offset = 90.0f;
    };

    enum class OpKind : std::uint8_t {
        None,         // the end of a row's list
        TurnBone,     // bone turned by `turn`
        MeasureUpper, // the angle at the upper joint against the row's reach point
        SideFactor,   // a leg's side factor from `bone` (its toe)
        SideTilt,     // the foot's side tilt by `tilt`
        ForwardTilt,  // the foot's forward tilt by `tilt`
    };

    struct Op {
        OpKind kind = OpKind::None;
        LimbBone bone;
        Turn turn;
        Tilt tilt;
    };

    enum class Reference : std::uint8_t { Vertical, AlongUp };

    static constexpr int kMaxOps = 12;

    struct Row {
        LimbBone heightFrom;
        LimbBone heightTo;
        float heightDivisor = 1.0f;
        LimbBone sole;
        LimbBone reach;  // Z: the point the upper joint's angle is measured against
        LimbBone target; // Q: the bone the target point mirrors
        Reference reference = Reference::Vertical;
        std::array<Op, kMaxOps> ops{};
    };

    // Where one limb's values live on the creature.
    struct Fields {
        float Creature::*bend;
        float Creature::*side;
        float Creature::*forward;
        float Creature::*add;
        float Creature::*alt;
        float Creature::*upper;
        float Creature::*sideTilt;
        float Creature::*forwardTilt;
        engine::Vector3 Creature::*sole;      // P1
        engine::Vector3 Creature::*target;    // P3
        engine::Vector3 Creature::*reference; // P2
        engine::Vector3 Creature::*hit;
        engine::Vector3 Creature::*normal;
        // The bone slots of the limb, for errors.
        std::array<const char*, 3> slots;
    };

    struct Plan {
        const char* name;
        int limbCount;
        const Row* rows;
        const Fields* fields;
        bool (*planted)(const Creature&);
    };

    using LimbBones = std::array<const Bone*, 3>; // U, M, E

    // Runs the plan's limbs in order on `creature`, then sets the corrections
    // when the plan's planted test holds. `feetOffset` is added to each foot height.
    static void Run(Creature& creature, const Plan& plan, const LimbBones* bones, float feetOffset);
};

// What the plans' tables are written in: the terms (X1, X2, X3, X_Add and
// s X_Add of the limb), the bones, the operations, the limbs' fields, and rows
// laid out as the plans' tables are.
namespace feet {
using Term = FootPlacement::Term;
using Turn = FootPlacement::Turn;
using Tilt = FootPlacement::Tilt;
using LimbBone = FootPlacement::LimbBone;
using Op = FootPlacement::Op;
using OpKind = FootPlacement::OpKind;
using Row = FootPlacement::Row;

inline constexpr Term Bend{1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Term Side{0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Term Forward{0.0f, 0.0f, 1.0f, 0.0f, 0.0f};
inline constexpr Term Add{0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
inline constexpr Term SideAdd{0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Term Zero{};

inline constexpr LimbBone U{LimbBone::Upper, 0, {}};
inline constexpr LimbBone M{LimbBone::Middle, 0, {}};
inline constexpr LimbBone E{LimbBone::End, 0, {}};
// Descendants of E: EndChild(0) is E.child0, EndChild(0, 1) the second child of E.child0.
constexpr LimbBone EndChild(std::uint8_t a) {
    return {LimbBone::End, 1, {a, 0, 0}};
}
constexpr LimbBone EndChild(std::uint8_t a, std::uint8_t b) {
    return {LimbBone::End, 2, {a, b, 0}};
}
constexpr LimbBone EndChild(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
    return {LimbBone::End, 3, {a, b, c}};
}

constexpr Op TurnOf(LimbBone bone, Turn turn) {
    return {OpKind::TurnBone, bone, turn, {}};
}
constexpr Op MeasureUpper() {
    return {OpKind::MeasureUpper, {}, {}, {}};
}
constexpr Op SideFactorOf(LimbBone toe) {
    return {OpKind::SideFactor, toe, {}, {}};
}
constexpr Op SideTiltOf(Tilt tilt) {
    return {OpKind::SideTilt, {}, {}, tilt};
}
constexpr Op ForwardTiltOf(Tilt tilt) {
    return {OpKind::ForwardTilt, {}, {}, tilt};
}

// The creature's limbs: front right (arm slots RArm1..3), front left, back
// right (leg slots RLeg1..3) and back left.
enum class LimbName { FR, FL, BR, BL };

// Where limb `limb` keeps its values when the plan numbers it `index` (1..4) and
// keeps its scratch points P1, P3, P2 in the given fields.
constexpr FootPlacement::Fields LimbFields(LimbName limb, int index, engine::Vector3 Creature::*p1,
                                           engine::Vector3 Creature::*p3, engine::Vector3 Creature::*p2) {
    using C = Creature;
    float C::*const alt[] = {&C::alt1, &C::alt2, &C::alt3, &C::alt4};
    float C::*const upper[] = {&C::a1, &C::a2, &C::a3, &C::a4};
    float C::*const side[] = {&C::b1, &C::b2, &C::b3, &C::b4};
    float C::*const forward[] = {&C::c1, &C::c2, &C::c3, &C::c4};
    FootPlacement::Fields f{};
    switch (limb) {
    case LimbName::FR:
        f = {&C::FR1, &C::FR2, &C::FR3, &C::FR_Add, {},         {},          {},
             {},      {},      {},      {},         &C::FR_HIT, &C::FR_Norm, {"RArm1", "RArm2", "RArm3"}};
        break;
    case LimbName::FL:
        f = {&C::FL1, &C::FL2, &C::FL3, &C::FL_Add, {},         {},          {},
             {},      {},      {},      {},         &C::FL_HIT, &C::FL_Norm, {"LArm1", "LArm2", "LArm3"}};
        break;
    case LimbName::BR:
        f = {&C::BR1, &C::BR2, &C::BR3, &C::BR_Add, {},         {},          {},
             {},      {},      {},      {},         &C::BR_HIT, &C::BR_Norm, {"RLeg1", "RLeg2", "RLeg3"}};
        break;
    case LimbName::BL:
        f = {&C::BL1, &C::BL2, &C::BL3, &C::BL_Add, {},         {},          {},
             {},      {},      {},      {},         &C::BL_HIT, &C::BL_Norm, {"LLeg1", "LLeg2", "LLeg3"}};
        break;
    }
    f.alt = alt[index - 1];
    f.upper = upper[index - 1];
    f.sideTilt = side[index - 1];
    f.forwardTilt = forward[index - 1];
    f.sole = p1;
    f.target = p3;
    f.reference = p2;
    return f;
}

// A row of the four-limbed tables (and the flyers' wings): the foot height
// from `sole` to `heightTo`, the upper turn, the angle at the upper joint
// against `reach`, the middle turn, the two tilts, the foot turn on E (and on
// E.child0 too when `footOnChild`), the target bone; vertical reference.
struct FourLimbed {
    LimbBone sole;
    LimbBone heightTo;
    Turn upper;
    Turn middle;
    LimbBone reach;
    Tilt side;
    Tilt forward;
    Turn foot;
    bool footOnChild;
    LimbBone target;
};
constexpr Row RowOf(const FourLimbed& r) {
    return {r.sole,
            r.heightTo,
            1.0f,
            r.sole,
            r.reach,
            r.target,
            FootPlacement::Reference::Vertical,
            {TurnOf(U, r.upper), MeasureUpper(), TurnOf(M, r.middle), SideTiltOf(r.side),
             ForwardTiltOf(r.forward), TurnOf(E, r.foot),
             r.footOnChild ? TurnOf(EndChild(0), r.foot) : Op{}}};
}

// A row of the bipeds' table: toe T and marker F (foot height |T - F|, sole T),
// the upper, middle and end turns, the two tilts measured after them, up to
// four toe turns, the target bone; along-up reference, the angle at the upper
// joint against E, the side factor from T.
struct Biped {
    LimbBone toe;
    LimbBone marker;
    Turn upper;
    Turn middle;
    Turn end;
    Tilt side;
    Tilt forward;
    std::array<Op, 4> toeTurns;
    LimbBone target;
};
constexpr Row RowOf(const Biped& r) {
    return {r.toe,
            r.marker,
            1.0f,
            r.toe,
            E,
            r.target,
            FootPlacement::Reference::AlongUp,
            {SideFactorOf(r.toe), TurnOf(U, r.upper), MeasureUpper(), TurnOf(M, r.middle), TurnOf(E, r.end),
             SideTiltOf(r.side), ForwardTiltOf(r.forward), r.toeTurns[0], r.toeTurns[1], r.toeTurns[2],
             r.toeTurns[3]}};
}
} // namespace feet
