// Foot placement of sprawling and four-legged bodies. Each row is one limb:
// the bones it reads, then its turns and measures in the order they happen
// (see FootPlacement.h). The rows rely on the rigs' child order below the end
// bone E: E.child0 and E.child0.child0 are the toe or finger bones and markers.
#include "game/creature/core/Creature.h"
#include "game/creature/core/FootPlacement.h"

namespace {

using namespace feet;
using FP = FootPlacement;
using Axis = FP::Axis;

using C = Creature;

// The four limbs in the plans' order: front right (1), front left (2), back
// right (3), back left (4).
constexpr FP::Fields kConvexFields[] = {
    LimbFields(LimbName::FR, 1, &C::con_va1, &C::con_va3, &C::con_va2),
    LimbFields(LimbName::FL, 2, &C::con_vb1, &C::con_vb3, &C::con_vb2),
    LimbFields(LimbName::BR, 3, &C::con_vc1, &C::con_vc3, &C::con_vc2),
    LimbFields(LimbName::BL, 4, &C::con_vd1, &C::con_vd3, &C::con_vd2),
};
constexpr FP::Fields kQuadFields[] = {
    LimbFields(LimbName::FR, 1, &C::quad_va1, &C::quad_va3, &C::quad_va2),
    LimbFields(LimbName::FL, 2, &C::quad_vb1, &C::quad_vb3, &C::quad_vb2),
    LimbFields(LimbName::BR, 3, &C::quad_vc1, &C::quad_vc3, &C::quad_vc2),
    LimbFields(LimbName::BL, 4, &C::quad_vd1, &C::quad_vd3, &C::quad_vd2),
};

constexpr LimbBone E0 = EndChild(0);
constexpr LimbBone E00 = EndChild(0, 0);

// Sprawling walkers: the hand's finger (E.child0) and fingertip (E.child0.child0),
// the foot's toe (E.child0) and sole marker (E.child0.child0). The hands measure
// their reach at the fingertip, the feet at the foot bone; the right and left
// sides turn about different axes. The foot turn acts on E and on E.child0.
// clang-format off
constexpr FP::Row kConvexRows[] = {
    // sole, height to, upper turn, middle turn, reach point,
    // side tilt, forward tilt, foot turn, also on E.child0, target
    RowOf(FourLimbed{E, E0, {-Add, Zero, Zero}, {Zero, Bend - Add, Zero}, E00,
                     {1, E0, Axis::Right, 1, 90}, {1, E0, Axis::Up, -1, 90},
                     {-Forward / 2, -Side / 2, Zero}, true, E00}),
    RowOf(FourLimbed{E, E0, {-Add, Zero, Zero}, {Add - Bend, Zero, Zero}, E00,
                     {1, E0, Axis::Up, -1, 90}, {1, E0, Axis::Right, 1, 90},
                     {-Side / 2, -Forward / 2, Zero}, true, E00}),
    RowOf(FourLimbed{E, E00, {Zero, -(2 * Bend + Add), Zero}, {Zero, 2 * Bend - Add, Zero}, E,
                     {1, E0, Axis::Right, 1, 90}, {-1, E0, Axis::Up, 1, 90},
                     {-Forward / 2, -Side / 2, Zero}, true, E}),
    RowOf(FourLimbed{E, E00, {2 * Bend + Add, Zero, Zero}, {Add - 2 * Bend, Zero, Zero}, E,
                     {1, E0, Axis::Right, 1, 90}, {-1, E0, Axis::Up, 1, 90},
                     {-Forward / 2, -Side / 2, Zero}, true, E}),
};

// Upright four-legged walkers: the foot height runs from E to its sole marker
// (E.child0.child0). Front and hind limbs bend in opposite senses; one tilt of
// each front foot is measured against 100 degrees; both hind legs are alike.
constexpr FP::Row kQuadHind =
    RowOf(FourLimbed{E, E00, {Zero, -Add, Zero}, {Zero, Add - 2 * Bend, Zero}, E,
                     {1, E, Axis::Right, 1, 90}, {-1, E, Axis::Up, 1, 90},
                     {Forward, Side, Zero}, false, E});
constexpr FP::Row kQuadRows[] = {
    RowOf(FourLimbed{E, E00, {Zero, Add, Zero}, {Zero, 2 * Bend - Add, Zero}, E,
                     {1, E, Axis::Right, 1, 100}, {-1, E, Axis::Up, 1, 90},
                     {Forward, Side, Zero}, false, E}),
    RowOf(FourLimbed{E, E00, {Add, Zero, Zero}, {2 * Bend - Add, Zero, Zero}, E,
                     {1, E, Axis::Right, 1, 90}, {-1, E, Axis::Up, 1, 100},
                     {Forward, Side, Zero}, false, E}),
    kQuadHind,
    kQuadHind,
};
// clang-format on

bool ConvexPlanted(const Creature& c) {
    return !c.IsConstrained && !c.IsDead && c.IsOnGround && !c.IsInWater;
}
bool QuadPlanted(const Creature& c) {
    return !c.IsConstrained && !c.IsDead && c.IsOnGround;
}

constexpr FP::Plan kConvex{"Convex", 4, kConvexRows, kConvexFields, ConvexPlanted};
constexpr FP::Plan kQuad{"Quad", 4, kQuadRows, kQuadFields, QuadPlanted};

} // namespace

void Creature::Convex(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                      const Bone& LLeg2, const Bone& LLeg3, const Bone& RArm1, const Bone& RArm2,
                      const Bone& RArm3, const Bone& LArm1, const Bone& LArm2, const Bone& LArm3) {
    const FP::LimbBones limbs[] = {{&RArm1, &RArm2, &RArm3},
                                   {&LArm1, &LArm2, &LArm3},
                                   {&RLeg1, &RLeg2, &RLeg3},
                                   {&LLeg1, &LLeg2, &LLeg3}};
    FP::Run(*this, kConvex, limbs, 0.0f);
}

void Creature::Quad(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                    const Bone& LLeg2, const Bone& LLeg3, const Bone& RArm1, const Bone& RArm2,
                    const Bone& RArm3, const Bone& LArm1, const Bone& LArm2, const Bone& LArm3,
                    float FeetOffset) {
    const FP::LimbBones limbs[] = {{&RArm1, &RArm2, &RArm3},
                                   {&LArm1, &LArm2, &LArm3},
                                   {&RLeg1, &RLeg2, &RLeg3},
                                   {&LLeg1, &LLeg2, &LLeg3}};
    FP::Run(*this, kQuad, limbs, FeetOffset);
}
