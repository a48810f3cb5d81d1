// Foot placement of flyers and bipeds, and the scaling of the large bipeds
// whose withers lie under the third child. Each row is one limb: the bones it
// reads, then its turns and measures in the order they happen (see
// FootPlacement.h). The rows rely on the rigs' child order below the end bone E.
#include "game/creature/core/Creature.h"
#include "game/creature/core/FootPlacement.h"

namespace {

using namespace feet;
using FP = FootPlacement;
using Axis = FP::Axis;

using C = Creature;

// Wings in the front places (1, 2), legs in the back places (3, 4).
constexpr FP::Fields kFlyingFields[] = {
    LimbFields(LimbName::FR, 1, &C::fly_va1, &C::fly_va3, &C::fly_va2),
    LimbFields(LimbName::FL, 2, &C::fly_vb1, &C::fly_vb3, &C::fly_vb2),
    LimbFields(LimbName::BR, 3, &C::fly_vc1, &C::fly_vc3, &C::fly_vc2),
    LimbFields(LimbName::BL, 4, &C::fly_vd1, &C::fly_vd3, &C::fly_vd2),
};
// The bipeds' right leg is limb 1, the left leg limb 2.
constexpr FP::Fields kSmBipedFields[] = {
    LimbFields(LimbName::BR, 1, &C::smbip_va1, &C::smbip_va3, &C::smbip_va2),
    LimbFields(LimbName::BL, 2, &C::smbip_vb1, &C::smbip_vb3, &C::smbip_vb2),
};
constexpr FP::Fields kLgBipedFields[] = {
    LimbFields(LimbName::BR, 1, &C::lgbip_va1, &C::lgbip_va3, &C::lgbip_va2),
    LimbFields(LimbName::BL, 2, &C::lgbip_vb1, &C::lgbip_vb3, &C::lgbip_vb2),
};

constexpr LimbBone E0 = EndChild(0);
constexpr LimbBone E1 = EndChild(1);
constexpr LimbBone E2 = EndChild(2);
constexpr LimbBone E3 = EndChild(3);

// Flyers. A wing rests on the marker E.child1, with no foot height: it is its
// sole, reach point and target. A leg stands on its toe T = E.child2, with
// E.child0 to E.child3 its toes; it measures its forward tilt between the
// middle and the end turn. Both legs are alike.
// clang-format off
constexpr FP::Row kFlyingLeg{
    E, E2, 1.5f, E, E2, E2, FP::Reference::AlongUp,
    {SideFactorOf(E2), TurnOf(U, {Zero, -Add, Zero}), MeasureUpper(), TurnOf(M, {Zero, -2 * Bend, Zero}),
     ForwardTiltOf({1, E2, Axis::Up, 1, 90}), TurnOf(E, {Zero, Bend - SideAdd, Forward}),
     SideTiltOf({1, E2, Axis::Right, 1, 90}),
     TurnOf(E0, {Zero, -Side, Zero}), TurnOf(E1, {Zero, -Side, Zero}), TurnOf(E2, {Zero, -Side, Zero}),
     TurnOf(E3, {Zero, -Side, Zero})}};
constexpr FP::Row kFlyingRows[] = {
    // sole, height to, upper turn, middle turn, reach point,
    // side tilt, forward tilt, foot turn, also on E.child0, target
    RowOf(FourLimbed{E1, E1, {Bend, Add, Bend}, {Zero, Zero, -2.4f * Bend - Add}, E1,
                     {1, E, Axis::Right, 1, 90}, {-1, E, Axis::Up, 1, 90},
                     {Forward, Side, Zero}, false, E1}),
    RowOf(FourLimbed{E1, E1, {-Bend, Add, -Bend}, {Zero, Zero, 2.4f * Bend + Add}, E1,
                     {1, E, Axis::Right, 1, 90}, {-1, E, Axis::Up, 1, 90},
                     {Forward, Side, Zero}, false, E1}),
    kFlyingLeg,
    kFlyingLeg,
};

// Bipeds. The right and left legs of each rig turn about different axes or
// with different signs; each row keeps its own.

// Small bipeds: the toe T = E.child0 stands on its marker F = T.child0.
constexpr LimbBone kSmToe = E0;
constexpr LimbBone kSmMarker = EndChild(0, 0);
constexpr FP::Row kSmBipedRows[] = {
    // T, F, upper turn, middle turn, end turn,
    // side tilt, forward tilt, toe turns, target
    RowOf(Biped{kSmToe, kSmMarker, {Zero, -Add, Zero}, {Zero, -2 * Bend, Zero}, {Zero, Bend - SideAdd, Zero},
                {-1, kSmMarker, Axis::Right, 1, 90}, {-1, kSmToe, Axis::Up, 1, 90},
                {TurnOf(kSmToe, {Forward, Zero, Zero}), TurnOf(kSmMarker, {Zero, -Side, Zero})}, kSmMarker}),
    RowOf(Biped{kSmToe, kSmMarker, {-Add, Zero, Zero}, {-2 * Bend, Zero, Zero}, {Bend + SideAdd, Zero, Zero},
                {-1, kSmMarker, Axis::Up, -1, 90}, {-1, kSmToe, Axis::Up, 1, 90},
                {TurnOf(kSmToe, {Forward, Zero, Zero}), TurnOf(kSmMarker, {Zero, Zero, Side})}, kSmMarker}),
};

// Large bipeds: the toe T = E.child0 with its toes T.child0 to T.child2, the
// second of them its marker F.
constexpr LimbBone kLgToe = E0;
constexpr LimbBone kLgToes[] = {EndChild(0, 0), EndChild(0, 1), EndChild(0, 2)};
constexpr FP::Row kLgBipedRows[] = {
    RowOf(Biped{kLgToe, kLgToes[1], {Zero, -Add, Zero}, {Zero, -2 * Bend, Zero}, {Zero, Bend - SideAdd, Zero},
                {-1, kLgToes[1], Axis::Right, 1, 90}, {-1, kLgToe, Axis::Up, 1, 90},
                {TurnOf(kLgToe, {Forward, Zero, Zero}), TurnOf(kLgToes[0], {Zero, -Side, Zero}),
                 TurnOf(kLgToes[1], {Zero, -Side, Zero}), TurnOf(kLgToes[2], {Zero, -Side, Zero})}, kLgToe}),
    RowOf(Biped{kLgToe, kLgToes[1], {Zero, -Add, Zero}, {Zero, -2 * Bend, Zero}, {Zero, Bend + SideAdd, Zero},
                {-1, kLgToes[1], Axis::Up, 1, 90}, {-1, kLgToe, Axis::Up, 1, 90},
                {TurnOf(kLgToe, {Forward, Zero, Zero}), TurnOf(kLgToes[0], {Zero, Side, Zero}),
                 TurnOf(kLgToes[1], {Side, Zero, Zero}), TurnOf(kLgToes[2], {Zero, Side, Zero})}, kLgToe}),
};

// The large bipeds whose toe T lies two levels below the foot (E.child0.child0)
// with its marker F = T.child3; they bend about the bones' x axes.
constexpr LimbBone kGiganoToe = EndChild(0, 0);
constexpr LimbBone kGiganoMarker = EndChild(0, 0, 3);
constexpr FP::Row kGiganoRows[] = {
    RowOf(Biped{kGiganoToe, kGiganoMarker, {-Add, Zero, Zero}, {-2 * Bend, Zero, Zero},
                {Bend - SideAdd, Zero, Zero}, {-1, kGiganoToe, Axis::Right, 1, 90},
                {-1, kGiganoToe, Axis::Forward, 1, 90},
                {TurnOf(kGiganoToe, {-Forward, Zero, Side})}, kGiganoToe}),
    RowOf(Biped{kGiganoToe, kGiganoMarker, {-Add, Zero, Zero}, {-2 * Bend, Zero, Zero},
                {Bend + SideAdd, Zero, Zero}, {-1, kGiganoToe, Axis::Right, 1, 90},
                {-1, kGiganoToe, Axis::Forward, 1, 90},
                {TurnOf(kGiganoToe, {Forward, Zero, -Side})}, kGiganoToe}),
};
// clang-format on

bool FlyingPlanted(const Creature& c) {
    return !c.IsConstrained && !c.IsDead && c.IsOnGround && !c.IsOnLevitation;
}
bool SmBipedPlanted(const Creature& c) {
    return !c.IsConstrained && !c.IsDead && c.IsOnGround;
}
// A large biped keeps placing its feet while constrained (asleep, eating).
bool LgBipedPlanted(const Creature& c) {
    return !c.IsDead && c.IsOnGround;
}

constexpr FP::Plan kFlying{"Flying", 4, kFlyingRows, kFlyingFields, FlyingPlanted};
constexpr FP::Plan kSmBiped{"SmBiped", 2, kSmBipedRows, kSmBipedFields, SmBipedPlanted};
constexpr FP::Plan kLgBiped{"LgBiped", 2, kLgBipedRows, kLgBipedFields, LgBipedPlanted};
constexpr FP::Plan kGigano{"Gigano", 2, kGiganoRows, kLgBipedFields, LgBipedPlanted};

void RunLegs(Creature& c, const FP::Plan& plan, const Creature::Bone& RLeg1, const Creature::Bone& RLeg2,
             const Creature::Bone& RLeg3, const Creature::Bone& LLeg1, const Creature::Bone& LLeg2,
             const Creature::Bone& LLeg3) {
    const FP::LimbBones limbs[] = {{&RLeg1, &RLeg2, &RLeg3}, {&LLeg1, &LLeg2, &LLeg3}};
    FP::Run(c, plan, limbs, 0.0f);
}

} // namespace

void Creature::Flying(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                      const Bone& LLeg2, const Bone& LLeg3, const Bone& RArm1, const Bone& RArm2,
                      const Bone& RArm3, const Bone& LArm1, const Bone& LArm2, const Bone& LArm3) {
    const FP::LimbBones limbs[] = {{&RArm1, &RArm2, &RArm3},
                                   {&LArm1, &LArm2, &LArm3},
                                   {&RLeg1, &RLeg2, &RLeg3},
                                   {&LLeg1, &LLeg2, &LLeg3}};
    FP::Run(*this, kFlying, limbs, 0.0f);
}

void Creature::SmBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                       const Bone& LLeg2, const Bone& LLeg3) {
    RunLegs(*this, kSmBiped, RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3);
}

void Creature::LgBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                       const Bone& LLeg2, const Bone& LLeg3) {
    RunLegs(*this, kLgBiped, RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3);
}

void Creature::LgBipedGigano(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                             const Bone& LLeg2, const Bone& LLeg3) {
    RunLegs(*this, kGigano, RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3);
}

void Creature::SetScaleGigano(float resize) {
    ScaleWithWithersUnder(resize, 2);
}
