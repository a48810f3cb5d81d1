// Foot placement on the synthetic rigs of tests/content/game/feet: every bone
// starts at the identity rotation with bent knees, and ground at height 0 under
// each limb's end is where the rig stands.
#include "engine/core/Log.h"
#include "engine/core/math/Quaternion.h"
#include "engine/scene/Objects.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistration.h"
#include "game/creature/core/Creature.h"
#include "tests/game/creature/core/WalkerFixture.h"
#include "tests/support/WorldTest.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace {

SceneObject* FindBone(SceneObject& root, std::string_view name) {
    if (root.Name() == name) return &root;
    for (SceneObject* child : root.Children())
        if (SceneObject* found = FindBone(*child, name)) return found;
    return nullptr;
}

// A species that places its feet with one plan and its rig's bones, found by
// slot name. `gigano` stands for the large bipeds with the toe two levels
// below the foot and the withers under the third child: it replaces LgBiped and
// SetScale as those species do.
class FootRig : public Creature {
    ENGINE_TYPE(FootRig, Creature)
public:
    IkType plan = IkType::None;
    bool gigano = false;
    bool placeAfterAnimation = false;
    float feetOffset = 0.0f;

    void SetScale(float resize) override {
        if (gigano)
            SetScaleGigano(resize);
        else
            Creature::SetScale(resize);
    }
    void LgBiped(const Bone& RLeg1, const Bone& RLeg2, const Bone& RLeg3, const Bone& LLeg1,
                 const Bone& LLeg2, const Bone& LLeg3) override {
        if (gigano)
            LgBipedGigano(RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3);
        else
            Creature::LgBiped(RLeg1, RLeg2, RLeg3, LLeg1, LLeg2, LLeg3);
    }
    void LateUpdate() override {
        if (placeAfterAnimation) Place();
    }

    Bone B(const char* name) { return Bone(FindBone(Object(), name)); }
    void Place() {
        switch (plan) {
        case IkType::Convex:
            Convex(B("RLeg1"), B("RLeg2"), B("RLeg3"), B("LLeg1"), B("LLeg2"), B("LLeg3"), B("RArm1"),
                   B("RArm2"), B("RArm3"), B("LArm1"), B("LArm2"), B("LArm3"));
            break;
        case IkType::Quad:
            Quad(B("RLeg1"), B("RLeg2"), B("RLeg3"), B("LLeg1"), B("LLeg2"), B("LLeg3"), B("RArm1"),
                 B("RArm2"), B("RArm3"), B("LArm1"), B("LArm2"), B("LArm3"), feetOffset);
            break;
        case IkType::Flying:
            Flying(B("RLeg1"), B("RLeg2"), B("RLeg3"), B("LLeg1"), B("LLeg2"), B("LLeg3"), B("RArm1"),
                   B("RArm2"), B("RArm3"), B("LArm1"), B("LArm2"), B("LArm3"));
            break;
        case IkType::SmBiped:
            SmBiped(B("RLeg1"), B("RLeg2"), B("RLeg3"), B("LLeg1"), B("LLeg2"), B("LLeg3"));
            break;
        case IkType::LgBiped:
            LgBiped(B("RLeg1"), B("RLeg2"), B("RLeg3"), B("LLeg1"), B("LLeg2"), B("LLeg3"));
            break;
        case IkType::None:
            break;
        }
    }
    static void Reflect(TypeBuilder<FootRig>&) {}
};
ENGINE_REGISTER(FootRig)

// A plan, its rig, and per limb (in the plan's order) the bone under which
// its ground lies and the upper, middle and reach bones of its correction.
struct PlanCase {
    const char* name;
    const char* rig;
    Creature::IkType type;
    bool gigano;
    std::vector<const char*> ground;
    std::vector<std::array<const char*, 3>> upperMiddleReach;
};

const std::vector<PlanCase>& Plans() {
    using T = Creature::IkType;
    static const std::vector<PlanCase> plans = {
        {"Convex",
         "Convex",
         T::Convex,
         false,
         {"RFingerTip", "LFingerTip", "RSole", "LSole"},
         {{"RArm1", "RArm2", "RFingerTip"},
          {"LArm1", "LArm2", "LFingerTip"},
          {"RLeg1", "RLeg2", "RLeg3"},
          {"LLeg1", "LLeg2", "LLeg3"}}},
        {"Quad",
         "Quad",
         T::Quad,
         false,
         {"RHoof", "LHoof", "RHindHoof", "LHindHoof"},
         {{"RArm1", "RArm2", "RArm3"},
          {"LArm1", "LArm2", "LArm3"},
          {"RLeg1", "RLeg2", "RLeg3"},
          {"LLeg1", "LLeg2", "LLeg3"}}},
        {"Flying",
         "Flying",
         T::Flying,
         false,
         {"RWingRest", "LWingRest", "RToe2", "LToe2"},
         {{"RArm1", "RArm2", "RWingRest"},
          {"LArm1", "LArm2", "LWingRest"},
          {"RLeg1", "RLeg2", "RToe2"},
          {"LLeg1", "LLeg2", "LToe2"}}},
        {"SmBiped",
         "SmBiped",
         T::SmBiped,
         false,
         {"RToeTip", "LToeTip"},
         {{"RLeg1", "RLeg2", "RLeg3"}, {"LLeg1", "LLeg2", "LLeg3"}}},
        {"LgBiped",
         "LgBiped",
         T::LgBiped,
         false,
         {"RSole", "LSole"},
         {{"RLeg1", "RLeg2", "RLeg3"}, {"LLeg1", "LLeg2", "LLeg3"}}},
        {"Gigano",
         "Gigano",
         T::LgBiped,
         true,
         {"RSole", "LSole"},
         {{"RLeg1", "RLeg2", "RLeg3"}, {"LLeg1", "LLeg2", "LLeg3"}}},
    };
    return plans;
}

const PlanCase& Plan(std::string_view name) {
    for (const PlanCase& p : Plans())
        if (p.name == name) return p;
    throw std::runtime_error("no plan " + std::string(name));
}

// One limb's values: four-limbed plans number FR, FL, BR, BL from 1, the
// bipeds BR, BL.
struct LimbValues {
    float *bend, *side, *forward, *add;
    float *alt, *upper, *sideTilt, *forwardTilt;
    Vector3 *hit, *normal;
};

LimbValues Limb(Creature& c, bool biped, int k) {
    float* alt[] = {&c.alt1, &c.alt2, &c.alt3, &c.alt4};
    float* upper[] = {&c.a1, &c.a2, &c.a3, &c.a4};
    float* b[] = {&c.b1, &c.b2, &c.b3, &c.b4};
    float* cc[] = {&c.c1, &c.c2, &c.c3, &c.c4};
    const int limb = biped ? k + 2 : k; // FR 1, FL 2, BR 3, BL 4
    LimbValues v{};
    switch (limb) {
    case 1:
        v = {&c.FR1, &c.FR2, &c.FR3, &c.FR_Add, nullptr, nullptr, nullptr, nullptr, &c.FR_HIT, &c.FR_Norm};
        break;
    case 2:
        v = {&c.FL1, &c.FL2, &c.FL3, &c.FL_Add, nullptr, nullptr, nullptr, nullptr, &c.FL_HIT, &c.FL_Norm};
        break;
    case 3:
        v = {&c.BR1, &c.BR2, &c.BR3, &c.BR_Add, nullptr, nullptr, nullptr, nullptr, &c.BR_HIT, &c.BR_Norm};
        break;
    default:
        v = {&c.BL1, &c.BL2, &c.BL3, &c.BL_Add, nullptr, nullptr, nullptr, nullptr, &c.BL_HIT, &c.BL_Norm};
        break;
    }
    v.alt = alt[k - 1];
    v.upper = upper[k - 1];
    v.sideTilt = b[k - 1];
    v.forwardTilt = cc[k - 1];
    return v;
}

class CreatureFeetTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override {
        s.contentFolder = primeval::testing::TestContentFolder() / "game";
    }
    void SetUp() override {
        WorldTest::SetUp();
        World().Scenes().LoadNow("Bare");
    }

    // The plan's rig, standing on level ground at height 0, planted.
    FootRig* Make(const PlanCase& p, float scale = 1.0f) {
        SceneObject* copy = Instantiate(*Resources::Load<Template>(std::string("feet/") + p.rig));
        copy->SetLocalScale(Vector3::One() * scale);
        FootRig* rig = primeval::testing::SwapCreature<FootRig>(copy, [&](FootRig& r) {
            r.plan = p.type;
            r.gigano = p.gigano;
        });
        rig->IsOnGround = true;
        plan = &p;
        creature = rig;
        SetGround(0.0f);
        return rig;
    }
    int Limbs() const { return static_cast<int>(plan->ground.size()); }
    LimbValues LimbOf(int k) { return Limb(*creature, Limbs() == 2, k); }
    SceneObject* BoneOf(const char* name) { return FindBone(creature->Object(), name); }
    // Ground under limb k's end at `height`; the other limbs keep theirs.
    void SetGroundOf(int k, float height) {
        const Vector3 end = BoneOf(plan->ground[k - 1])->Position();
        *LimbOf(k).hit = Vector3(end.x, height, end.z);
    }
    void SetGround(float height) {
        for (int k = 1; k <= Limbs(); ++k) SetGroundOf(k, height);
    }
    // Every value a limb carries into a frame.
    void SetAngles(float bend, float side, float forward, float add) {
        for (int k = 1; k <= Limbs(); ++k) {
            LimbValues v = LimbOf(k);
            *v.bend = bend;
            *v.side = side;
            *v.forward = forward;
            *v.add = add;
        }
    }
    bool Turned(const char* bone) { return BoneOf(bone)->LocalRotation() != Quaternion::Identity(); }

    const PlanCase* plan = nullptr;
    FootRig* creature = nullptr;
};

TEST_F(CreatureFeetTest, GroundAtTheSoleGivesNoReachError) {
    for (const PlanCase& p : Plans()) {
        FootRig* rig = Make(p);
        for (int k = 1; k <= Limbs(); ++k) *LimbOf(k).alt = 50.0f;
        rig->Place();
        for (int k = 1; k <= Limbs(); ++k)
            EXPECT_NEAR(*LimbOf(k).alt, 0.0f, 1e-3f) << p.name << " limb " << k;
    }
}

TEST_F(CreatureFeetTest, RaisedGroundUnderOneLimbGivesThatLimbAPositiveReachError) {
    for (const PlanCase& p : Plans()) {
        for (int raised = 1; raised <= static_cast<int>(p.ground.size()); ++raised) {
            FootRig* rig = Make(p);
            SetGroundOf(raised, 0.1f);
            rig->Place();
            for (int k = 1; k <= Limbs(); ++k) {
                if (k == raised)
                    EXPECT_GT(*LimbOf(k).alt, 1.0f) << p.name << " limb " << k;
                else
                    EXPECT_NEAR(*LimbOf(k).alt, 0.0f, 1e-3f)
                        << p.name << " limb " << k << " raised " << raised;
            }
            DestroyImmediate(&rig->Object());
        }
    }
    // The front right hoof of the upright walker, by hand: sole 0, hip 2, ground
    // 0.1 gives P2 at 2.1 and P3 at 0.2: (2.1 - 1.9) 100 / 2.1.
    FootRig* quad = Make(Plan("Quad"));
    SetGroundOf(1, 0.1f);
    quad->Place();
    EXPECT_NEAR(quad->alt1, 9.5238f, 1e-3f);
}

// Ground far below a limb (as a missed ground ray leaves it) never bends it. The
// legs of bipeds and flyers measure from a reference straight up the body from
// the sole, which the far target only leaves further behind; the other limbs'
// reference sinks with the ground, so their error stays small.
TEST_F(CreatureFeetTest, GroundFarBelowALimbGivesANegativeReachErrorStrongestForAlongUpLegs) {
    for (const PlanCase& p : Plans()) {
        const bool twoLegs = p.ground.size() == 2;
        for (int k = 1; k <= static_cast<int>(p.ground.size()); ++k) {
            const bool alongUp = twoLegs || (p.type == Creature::IkType::Flying && k >= 3);
            FootRig* rig = Make(p);
            SetGroundOf(k, -100.0f);
            rig->Place();
            const float alt = *LimbOf(k).alt;
            if (alongUp)
                EXPECT_LT(alt, -1000.0f) << p.name << " limb " << k;
            else
                EXPECT_TRUE(alt < 0.0f && alt > -10.0f) << p.name << " limb " << k << ": " << alt;
            DestroyImmediate(&rig->Object());
        }
    }
}

TEST_F(CreatureFeetTest, TheFeetOffsetRaisesEverySoleOfAFourLeggedWalker) {
    FootRig* rig = Make(Plan("Quad"));
    rig->feetOffset = rig->size * -0.5f;
    rig->Place();
    for (const Vector3* sole : {&rig->quad_va1, &rig->quad_vb1, &rig->quad_vc1, &rig->quad_vd1})
        EXPECT_NEAR(sole->y, 0.5f, 1e-5f);
    EXPECT_LT(rig->alt1, -1.0f); // the ground now lies below the sole
    SetGround(0.5f);
    rig->Place();
    for (int k = 1; k <= 4; ++k) EXPECT_NEAR(*LimbOf(k).alt, 0.0f, 1e-3f) << k;
}

TEST_F(CreatureFeetTest, ACorrectionIsTakenOnlyWhileThePlanIsPlanted) {
    enum Flag { Constrained, Dead, OffGround, InWater, Levitating, NoFlag };
    struct Case {
        const char* plan;
        Flag flag;
        bool planted;
    };
    const Case cases[] = {
        {"Convex", NoFlag, true},      {"Convex", Constrained, false}, {"Convex", Dead, false},
        {"Convex", OffGround, false},  {"Convex", InWater, false},     {"Quad", NoFlag, true},
        {"Quad", InWater, true},       {"Quad", Constrained, false},   {"Quad", OffGround, false},
        {"Flying", NoFlag, true},      {"Flying", Levitating, false},  {"Flying", Constrained, false},
        {"Flying", InWater, true},     {"SmBiped", NoFlag, true},      {"SmBiped", Constrained, false},
        {"SmBiped", Dead, false},      {"LgBiped", Constrained, true}, {"LgBiped", Dead, false},
        {"LgBiped", OffGround, false}, {"Gigano", Constrained, true},  {"Gigano", OffGround, false},
    };
    for (const Case& c : cases) {
        const PlanCase& p = Plan(c.plan);
        FootRig* rig = Make(p);
        rig->IsConstrained = c.flag == Constrained;
        rig->IsDead = c.flag == Dead;
        rig->IsOnGround = c.flag != OffGround;
        rig->IsInWater = c.flag == InWater;
        rig->IsOnLevitation = c.flag == Levitating;
        SetAngles(-20.0f, 0.0f, 0.0f, 0.0f);
        rig->Place();
        for (int k = 1; k <= Limbs(); ++k) {
            const LimbValues v = LimbOf(k);
            if (!c.planted) {
                EXPECT_EQ(*v.add, 0.0f) << c.plan << " flag " << c.flag << " limb " << k;
                continue;
            }
            // The angle at the upper joint after every turn minus the one before the bend.
            const auto& [u, m, z] = p.upperMiddleReach[k - 1];
            const Vector3 up = BoneOf(u)->Position();
            const float after = Vector3::Angle(up - BoneOf(m)->Position(), up - BoneOf(z)->Position());
            EXPECT_NE(*v.add, 0.0f) << c.plan << " limb " << k;
            EXPECT_NEAR(*v.add, after - *v.upper, 1e-4f) << c.plan << " limb " << k;
        }
        DestroyImmediate(&rig->Object());
    }
}

// Each plan turns one bone by a known Euler turn, on top of an animated
// rotation R0: the result is R0 * turn (the bone's own frame), not turn * R0.
TEST_F(CreatureFeetTest, OneTurnPerPlanActsInTheBonesOwnFrame) {
    struct Case {
        const char* plan;
        const char* bone;
        Vector3 animated;               // R0 as Euler angles
        float bend, side, forward, add; // set on limb `limb`
        int limb;
        Quaternion expected; // R0 * Euler(turn of the row)
    };
    const Case cases[] = {
        // Back right hip: Euler(0, -(2 BR1 + BR_Add), 0) = Euler(0, 15, 0).
        {"Convex", "RLeg1", {30, 0, 0}, -10, 0, 0, 5, 3, {0.256605f, 0.126079f, 0.033783f, 0.957662f}},
        // Front right hand: Euler(FR3, FR2, 0) = Euler(20, -10, 0).
        {"Quad", "RArm3", {0, 0, 40}, 0, -10, 20, 0, 1, {0.191911f, -0.021490f, 0.349764f, 0.916719f}},
        // Right wing root: Euler(FR1, FR_Add, FR1) = Euler(-12, 7, -12).
        {"Flying", "RArm1", {0, 45, 0}, -12, 0, 0, 7, 1, {-0.139006f, 0.423761f, -0.047864f, 0.893763f}},
        // Left toe tip: Euler(0, 0, BL2) = Euler(0, 0, 25).
        {"SmBiped", "LToeTip", {0, 90, 0}, 0, 25, 0, 0, 2, {0.153046f, 0.690346f, 0.153046f, 0.690346f}},
        // Left toe bone's second child: Euler(BL2, 0, 0) = Euler(15, 0, 0).
        {"LgBiped", "LSole", {0, 0, 60}, 0, 15, 0, 0, 2, {0.113039f, 0.065263f, 0.495722f, 0.858616f}},
        // Right toe two levels down: Euler(-BR3, 0, BR2) = Euler(-10, 0, 20).
        {"Gigano", "RToes", {0, 30, 0}, 0, 20, 10, 0, 1, {-0.038135f, 0.268536f, 0.189308f, 0.943714f}},
    };
    for (const Case& c : cases) {
        FootRig* rig = Make(Plan(c.plan));
        BoneOf(c.bone)->SetLocalRotation(Quaternion::Euler(c.animated));
        const LimbValues v = LimbOf(c.limb);
        *v.bend = c.bend;
        *v.side = c.side;
        *v.forward = c.forward;
        *v.add = c.add;
        rig->Place();
        EXPECT_TRUE(ApproxEqual(BoneOf(c.bone)->LocalRotation(), c.expected, 1e-5f))
            << c.plan << " " << c.bone << ": " << BoneOf(c.bone)->LocalRotation().x << " "
            << BoneOf(c.bone)->LocalRotation().y << " " << BoneOf(c.bone)->LocalRotation().z << " "
            << BoneOf(c.bone)->LocalRotation().w;
        DestroyImmediate(&rig->Object());
    }
}

// Every bone each plan turns, by the angles and axes of its own row, from the
// values each limb carries into the frame; every other bone stays as animated.
// The limbs carry distinct values so that a row reading another limb's values,
// or its bend where its tilt belongs, shows. The bipeds' and flyers' legs scale
// the correction in the end turn by the side factor s of their toe.
TEST_F(CreatureFeetTest, EveryRowTurnsItsBonesByItsOwnAnglesAndAxes) {
    struct V {
        float bend, side, forward, add;
    };
    using Angles = Vector3 (*)(const V&, float s);
    struct Turn {
        const char* bone;
        int limb;
        Angles euler;
    };
    struct Case {
        const char* plan;
        // The toe and hip of each leg whose end turn carries s (none for the others).
        std::vector<std::array<const char*, 2>> sideFactorOf;
        // Moves those toes ahead, where the rig has them straight under the hip (s = 0).
        float toeAhead;
        std::vector<Turn> turns;
    };
    // Turns several rows share.
    const Angles halfFoot = [](const V& v, float) { return Vector3(-v.forward / 2, -v.side / 2, 0); };
    const Angles foot = [](const V& v, float) { return Vector3(v.forward, v.side, 0); };
    const Angles hipY = [](const V& v, float) { return Vector3(0, -v.add, 0); };
    const Angles kneeY = [](const V& v, float) { return Vector3(0, -2 * v.bend, 0); };
    const Angles hipX = [](const V& v, float) { return Vector3(-v.add, 0, 0); };
    const Angles kneeX = [](const V& v, float) { return Vector3(-2 * v.bend, 0, 0); };
    const Angles quadKnee = [](const V& v, float) { return Vector3(0, v.add - 2 * v.bend, 0); };
    const Angles toeForward = [](const V& v, float) { return Vector3(v.forward, 0, 0); };
    const Angles toeSideY = [](const V& v, float) { return Vector3(0, -v.side, 0); };
    const Angles convexHandL = [](const V& v, float) { return Vector3(-v.side / 2, -v.forward / 2, 0); };
    const Angles flyFoot = [](const V& v, float s) { return Vector3(0, v.bend - s * v.add, v.forward); };
    const std::vector<Case> cases = {
        {"Convex",
         {},
         0.0f,
         {{"RArm1", 1, hipX},
          {"RArm2", 1, [](const V& v, float) { return Vector3(0, v.bend - v.add, 0); }},
          {"RArm3", 1, halfFoot},
          {"RFinger", 1, halfFoot},
          {"LArm1", 2, hipX},
          {"LArm2", 2, [](const V& v, float) { return Vector3(v.add - v.bend, 0, 0); }},
          {"LArm3", 2, convexHandL},
          {"LFinger", 2, convexHandL},
          {"RLeg1", 3, [](const V& v, float) { return Vector3(0, -(2 * v.bend + v.add), 0); }},
          {"RLeg2", 3, [](const V& v, float) { return Vector3(0, 2 * v.bend - v.add, 0); }},
          {"RLeg3", 3, halfFoot},
          {"RToe", 3, halfFoot},
          {"LLeg1", 4, [](const V& v, float) { return Vector3(2 * v.bend + v.add, 0, 0); }},
          {"LLeg2", 4, [](const V& v, float) { return Vector3(v.add - 2 * v.bend, 0, 0); }},
          {"LLeg3", 4, halfFoot},
          {"LToe", 4, halfFoot}}},
        {"Quad",
         {},
         0.0f,
         {{"RArm1", 1, [](const V& v, float) { return Vector3(0, v.add, 0); }},
          {"RArm2", 1, [](const V& v, float) { return Vector3(0, 2 * v.bend - v.add, 0); }},
          {"RArm3", 1, foot},
          {"LArm1", 2, [](const V& v, float) { return Vector3(v.add, 0, 0); }},
          {"LArm2", 2, [](const V& v, float) { return Vector3(2 * v.bend - v.add, 0, 0); }},
          {"LArm3", 2, foot},
          {"RLeg1", 3, hipY},
          {"RLeg2", 3, quadKnee},
          {"RLeg3", 3, foot},
          {"LLeg1", 4, hipY},
          {"LLeg2", 4, quadKnee},
          {"LLeg3", 4, foot}}},
        {"Flying",
         {{"RToe2", "RLeg1"}, {"LToe2", "LLeg1"}},
         0.3f,
         {{"RArm1", 1, [](const V& v, float) { return Vector3(v.bend, v.add, v.bend); }},
          {"RArm2", 1, [](const V& v, float) { return Vector3(0, 0, -2.4f * v.bend - v.add); }},
          {"RArm3", 1, foot},
          {"LArm1", 2, [](const V& v, float) { return Vector3(-v.bend, v.add, -v.bend); }},
          {"LArm2", 2, [](const V& v, float) { return Vector3(0, 0, 2.4f * v.bend + v.add); }},
          {"LArm3", 2, foot},
          {"RLeg1", 3, hipY},
          {"RLeg2", 3, kneeY},
          {"RLeg3", 3, flyFoot},
          {"RToe0", 3, toeSideY},
          {"RToe1", 3, toeSideY},
          {"RToe2", 3, toeSideY},
          {"RToe3", 3, toeSideY},
          {"LLeg1", 4, hipY},
          {"LLeg2", 4, kneeY},
          {"LLeg3", 4, flyFoot},
          {"LToe0", 4, toeSideY},
          {"LToe1", 4, toeSideY},
          {"LToe2", 4, toeSideY},
          {"LToe3", 4, toeSideY}}},
        {"SmBiped",
         {{"RToe", "RLeg1"}, {"LToe", "LLeg1"}},
         0.0f,
         {{"RLeg1", 1, hipY},
          {"RLeg2", 1, kneeY},
          {"RLeg3", 1, [](const V& v, float s) { return Vector3(0, v.bend - s * v.add, 0); }},
          {"RToe", 1, toeForward},
          {"RToeTip", 1, toeSideY},
          {"LLeg1", 2, hipX},
          {"LLeg2", 2, kneeX},
          {"LLeg3", 2, [](const V& v, float s) { return Vector3(v.bend + s * v.add, 0, 0); }},
          {"LToe", 2, toeForward},
          {"LToeTip", 2, [](const V& v, float) { return Vector3(0, 0, v.side); }}}},
        {"LgBiped",
         {{"RToes", "RLeg1"}, {"LToes", "LLeg1"}},
         0.0f,
         {{"RLeg1", 1, hipY},
          {"RLeg2", 1, kneeY},
          {"RLeg3", 1, [](const V& v, float s) { return Vector3(0, v.bend - s * v.add, 0); }},
          {"RToes", 1, toeForward},
          {"RToeIn", 1, toeSideY},
          {"RSole", 1, toeSideY},
          {"RToeOut", 1, toeSideY},
          {"LLeg1", 2, hipY},
          {"LLeg2", 2, kneeY},
          {"LLeg3", 2, [](const V& v, float s) { return Vector3(0, v.bend + s * v.add, 0); }},
          {"LToes", 2, toeForward},
          {"LToeIn", 2, [](const V& v, float) { return Vector3(0, v.side, 0); }},
          {"LSole", 2, [](const V& v, float) { return Vector3(v.side, 0, 0); }},
          {"LToeOut", 2, [](const V& v, float) { return Vector3(0, v.side, 0); }}}},
        {"Gigano",
         {{"RToes", "RLeg1"}, {"LToes", "LLeg1"}},
         0.0f,
         {{"RLeg1", 1, hipX},
          {"RLeg2", 1, kneeX},
          {"RLeg3", 1, [](const V& v, float s) { return Vector3(v.bend - s * v.add, 0, 0); }},
          {"RToes", 1, [](const V& v, float) { return Vector3(-v.forward, 0, v.side); }},
          {"LLeg1", 2, hipX},
          {"LLeg2", 2, kneeX},
          {"LLeg3", 2, [](const V& v, float s) { return Vector3(v.bend + s * v.add, 0, 0); }},
          {"LToes", 2, [](const V& v, float) { return Vector3(v.forward, 0, -v.side); }}}},
    };
    for (const Case& c : cases) {
        FootRig* rig = Make(Plan(c.plan));
        std::vector<V> values;
        for (int k = 1; k <= Limbs(); ++k) {
            const V v{-10.0f - k, 2.0f + k, 20.0f + k, 30.0f + k};
            const LimbValues limb = LimbOf(k);
            *limb.bend = v.bend;
            *limb.side = v.side;
            *limb.forward = v.forward;
            *limb.add = v.add;
            values.push_back(v);
        }
        // s per limb from the animated pose: y of (toe - origin) x (hip - origin), clamped.
        std::vector<float> s(Limbs(), 0.0f);
        const Vector3 origin = rig->Object().Position();
        for (size_t leg = 0; leg < c.sideFactorOf.size(); ++leg) {
            SceneObject* toe = BoneOf(c.sideFactorOf[leg][0]);
            toe->SetLocalPosition(toe->LocalPosition() + Vector3(0, 0, c.toeAhead));
            const Vector3 across = Vector3::Cross(BoneOf(c.sideFactorOf[leg][0])->Position() - origin,
                                                  BoneOf(c.sideFactorOf[leg][1])->Position() - origin);
            s[Limbs() - c.sideFactorOf.size() + leg] = Mathf::Clamp(across.y, -1.0f, 1.0f);
        }
        rig->Place();
        std::vector<SceneObject*> bones;
        auto collect = [&](auto&& self, SceneObject& at) -> void {
            for (SceneObject* child : at.Children()) {
                bones.push_back(child);
                self(self, *child);
            }
        };
        collect(collect, rig->Object());
        for (SceneObject* bone : bones) {
            Quaternion expected = Quaternion::Identity();
            for (const Turn& t : c.turns)
                if (bone->Name() == t.bone)
                    expected = Quaternion::Euler(t.euler(values[t.limb - 1], s[t.limb - 1]));
            const Quaternion got = bone->LocalRotation();
            EXPECT_TRUE(ApproxEqual(got, expected, 1e-5f)) << c.plan << " " << bone->Name() << ": " << got.x
                                                           << " " << got.y << " " << got.z << " " << got.w;
        }
        DestroyImmediate(&rig->Object());
    }
}

// Ground tilted 10 degrees toward +x under every limb, no turns: each tilt is
// the angle between the (possibly negated) normal and the row's bone axis,
// minus 90 or 100. The rigs' bones are world-aligned, so the angles are 10,
// 80, 90, 100 or 170.
TEST_F(CreatureFeetTest, TheFootTiltsMeasureTheGroundNormalAgainstTheRowsBoneAxes) {
    struct Case {
        const char* plan;
        int limb;
        float side, forward; // b_k, c_k
    };
    const Case cases[] = {
        {"Convex", 1, -10, 80}, {"Convex", 2, 80, -10},  {"Convex", 3, -10, 80}, {"Quad", 1, -20, 80},
        {"Quad", 2, -10, 70},   {"Quad", 3, -10, 80},    {"Flying", 1, -10, 80}, {"Flying", 3, -10, -80},
        {"SmBiped", 1, 10, 80}, {"SmBiped", 2, -80, 80}, {"LgBiped", 1, 10, 80}, {"LgBiped", 2, 80, 80},
        {"Gigano", 1, 10, 0},   {"Gigano", 2, 10, 0},
    };
    const float t = 10.0f * Mathf::Deg2Rad;
    const Vector3 tilted(std::sin(t), std::cos(t), 0.0f);
    for (const Case& c : cases) {
        FootRig* rig = Make(Plan(c.plan));
        for (int k = 1; k <= Limbs(); ++k) *LimbOf(k).normal = tilted;
        rig->Place();
        EXPECT_NEAR(*LimbOf(c.limb).sideTilt, c.side, 1e-3f) << c.plan << " limb " << c.limb;
        EXPECT_NEAR(*LimbOf(c.limb).forwardTilt, c.forward, 1e-3f) << c.plan << " limb " << c.limb;
        DestroyImmediate(&rig->Object());
    }
}

// The side factor is the y of (toe - origin) x (hip - origin), clamped to -1..1:
// on the unit rig 0.06 (right) and -0.06 (left), on a rig ten times larger
// saturated, so the end turn takes the whole correction.
TEST_F(CreatureFeetTest, ABipedsSideFactorScalesTheCorrectionInTheEndTurn) {
    struct Case {
        float scale;
        float s;
    };
    for (const Case c : {Case{1.0f, 0.06f}, Case{10.0f, 1.0f}}) {
        FootRig* rig = Make(Plan("SmBiped"), c.scale);
        SetAngles(-4.0f, 0.0f, 0.0f, 6.0f);
        rig->IsOnGround = false; // keep the corrections
        rig->Place();
        // Right: Euler(0, BR1 - s BR_Add, 0); left: Euler(BL1 + s BL_Add, 0, 0) with s negative.
        EXPECT_TRUE(
            ApproxEqual(BoneOf("RLeg3")->LocalRotation(), Quaternion::Euler(0, -4.0f - c.s * 6.0f, 0), 1e-5f))
            << c.scale;
        EXPECT_TRUE(ApproxEqual(BoneOf("LLeg3")->LocalRotation(),
                                Quaternion::Euler(-4.0f + -c.s * 6.0f, 0, 0), 1e-5f))
            << c.scale;
        DestroyImmediate(&rig->Object());
    }
}

// A reference length of zero (the ground as far below the sole as the hip is
// above it) and a zero ground normal keep the limb's last values.
TEST_F(CreatureFeetTest, DegenerateReachOrNormalKeepsTheLimbsLastValues) {
    struct Case {
        const char* plan;
        bool zeroNormal;
        float groundY;
    };
    const Case cases[] = {{"Quad", false, -2.0f}, {"Quad", true, 0.1f}, {"SmBiped", true, 0.1f}};
    for (const Case& c : cases) {
        FootRig* rig = Make(Plan(c.plan));
        const LimbValues v = LimbOf(1);
        SetGroundOf(1, c.groundY);
        if (c.zeroNormal) *v.normal = Vector3::Zero();
        *v.alt = 7.0f;
        *v.sideTilt = 3.0f;
        *v.forwardTilt = -4.0f;
        rig->Place();
        if (c.zeroNormal) {
            EXPECT_EQ(*v.sideTilt, 3.0f) << c.plan;
            EXPECT_EQ(*v.forwardTilt, -4.0f) << c.plan;
            EXPECT_GT(*v.alt, 1.0f) << c.plan; // the reach is still measured
        } else {
            EXPECT_EQ(*v.alt, 7.0f) << c.plan;
            EXPECT_TRUE(std::isfinite(*v.sideTilt) && *v.sideTilt != 3.0f) << c.plan;
        }
        for (int k = 1; k <= Limbs(); ++k) {
            const LimbValues w = LimbOf(k);
            EXPECT_TRUE(std::isfinite(*w.alt) && std::isfinite(*w.add)) << c.plan << " limb " << k;
        }
        DestroyImmediate(&rig->Object());
    }
}

// A bone a row names that the rig lacks ends the routine: the error names it,
// the world goes on, limbs done keep their turns and the rest stay as animated
// (no correction is taken either).
TEST_F(CreatureFeetTest, AMissingBoneEndsTheRoutineWithoutACrash) {
    struct Case {
        const char* plan;
        const char* rig;     // the rig the plan is fed
        const char* removed; // nullptr: nothing removed
        std::vector<const char*> turned, untouched;
        const char* error;
    };
    const Case cases[] = {
        {"Convex",
         "Convex",
         "LSole",
         {"RArm2", "LArm2", "RLeg2"},
         {"LLeg1", "LLeg2", "LLeg3"},
         "child 0 of 'LToe' (below LLeg3) is missing"},
        {"Quad",
         "Quad",
         "LHoof",
         {"RArm2"},
         {"LArm2", "RLeg2", "LLeg2"},
         "child 0 of 'LPastern' (below LArm3) is missing"},
        {"Flying",
         "Flying",
         "RToe3",
         {"RArm2", "LArm2"},
         {"RLeg2", "LLeg2"},
         "child 3 of 'RLeg3' (below RLeg3) is missing"},
        {"SmBiped", "SmBiped", "RLeg1", {}, {"LLeg1", "LLeg2", "LLeg3"}, "RLeg1 is missing"},
        {"LgBiped",
         "LgBiped",
         "LToeOut",
         {"RLeg2"},
         {"LLeg1", "LLeg2", "LToes"},
         "child 2 of 'LToes' (below LLeg3) is missing"},
        // The toe one level below the foot: the toe's fourth child is not there.
        {"Gigano",
         "LgBiped",
         nullptr,
         {},
         {"RLeg1", "RLeg2", "RLeg3", "LLeg2"},
         "child 3 of 'RToeIn' (below RLeg3) is missing"},
    };
    for (const Case& c : cases) {
        PlanCase p = Plan(c.plan);
        p.rig = c.rig;
        p.ground = Plan(c.rig).ground;
        FootRig* rig = Make(p);
        if (c.removed) DestroyImmediate(BoneOf(c.removed));
        SetAngles(-20.0f, 5.0f, 5.0f, 0.0f);
        rig->placeAfterAnimation = true;
        Log::Clear();
        World().Step();
        EXPECT_TRUE(Log::Contains(c.error, LogLevel::Error)) << c.plan;
        for (const char* bone : c.turned) EXPECT_TRUE(Turned(bone)) << c.plan << " " << bone;
        for (const char* bone : c.untouched) EXPECT_FALSE(Turned(bone)) << c.plan << " " << bone;
        for (int k = 1; k <= Limbs(); ++k) EXPECT_EQ(*LimbOf(k).add, 0.0f) << c.plan << " limb " << k;
        DestroyImmediate(&rig->Object());
    }
}

// The player-driven large biped takes its withers under its third child; the
// wild one, like every other creature, under its first.
TEST_F(CreatureFeetTest, TheGiganoScaleTakesTheWithersUnderTheThirdChild) {
    for (const bool gigano : {false, true}) {
        PlanCase p = Plan("Gigano");
        p.gigano = gigano;
        FootRig* rig = Make(p, 1.5f);
        EXPECT_FLOAT_EQ(rig->withersSize, gigano ? 3.6f : 3.0f) << gigano;
        EXPECT_FLOAT_EQ(rig->size, 1.5f);
        EXPECT_FLOAT_EQ(rig->body->Mass(), 15.0f);
        DestroyImmediate(&rig->Object());
    }
}

} // namespace
