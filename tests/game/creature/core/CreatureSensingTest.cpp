// Ground and water sensing after animation: the held height, the ground normal,
// the medium flags, the body's constraints, the slope rotation and the foot
// samples, by terrain heights and by rays on the walkable layer.
#include "engine/core/Error.h"
#include "engine/core/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/support/CallLog.h"
#include "game/creature/core/Creature.h"
#include "tests/game/creature/core/PoserFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace engine;
using IkType = Creature::IkType;

namespace {

constexpr int kWalkLayer = 8;

// Terrain heights are stored normalised, so sampled points carry its rounding.
bool Near(const Vector3& a, const Vector3& b) {
    return ApproxEqual(a, b, 1e-3f);
}

class CreatureSensingTest : public primeval::testing::PoserTest {
protected:
    void SetUp() override {
        PoserTest::SetUp();
        terrain = manager->T.Get();
        ASSERT_NE(terrain, nullptr);
        SetGround(10.0f, 0.0f, 0.0f);
        creature->body->SetCenterOfMass(Vector3(0, 1, 0));
        ASSERT_FLOAT_EQ(creature->withersSize, 1.5f);
        CallLog::Clear();
    }

    // Terrain heights on the plane h = h0 + slopeX x + slopeZ z (world units) over
    // x and z from -50 to 50, on the terrain's own data.
    void SetGround(float h0, float slopeX, float slopeZ) {
        // Whole heights are exact in normalised form over this span.
        constexpr float kBase = -256.0f, kHeight = 512.0f;
        auto data = std::make_shared<TerrainData>();
        data->SetHeightmapResolution(3);
        data->SetSize(Vector3(100, kHeight, 100));
        std::vector<std::vector<float>> rows(3, std::vector<float>(3));
        for (int z = 0; z < 3; ++z)
            for (int x = 0; x < 3; ++x)
                rows[z][x] =
                    (h0 + slopeX * (x * 50.0f - 50.0f) + slopeZ * (z * 50.0f - 50.0f) - kBase) / kHeight;
        data->SetHeights(0, 0, rows);
        terrain->Object().SetPosition(Vector3(-50, kBase, -50));
        terrain->SetTerrainData(data);
        manager->tdata = data;
        manager->tpos = terrain->GetPosition();
    }
    // A static box on the walkable layer whose top face is at `top`.
    SceneObject* Slab(const Vector3& centre, float top, const Vector3& size, int layer = kWalkLayer) {
        SceneObject* o = SceneObject::Create("Slab");
        o->SetLayer(layer);
        o->SetPosition(Vector3(centre.x, top - size.y / 2, centre.z));
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    Creature::Bone Bone(const char* path) const {
        return creature->Object().Find(std::string("Poser/") + path);
    }
    void Place(float x, float y, float z) {
        creature->Object().SetPosition(Vector3(x, y, z));
        Physics::SyncTransforms();
    }
    // A sensing call as the species of each plan make it (bones the plan does
    // not use stay empty; a biped's legs are the rig's back legs), less the bone
    // at the path `missing`.
    void Sense(IkType type, float feetOffset = 0.0f, const char* missing = nullptr) {
        const bool arms = type == IkType::Quad || type == IkType::Convex || type == IkType::Flying;
        const bool legs = type != IkType::None;
        auto b = [&](bool use, const char* path) {
            return use && !(missing && std::string(path) == missing) ? Bone(path) : Creature::Bone();
        };
        creature->GetGroundPos(type, b(legs, "RLeg1"), b(legs, "RLeg1/RLeg2"), b(legs, "RLeg1/RLeg2/RLeg3"),
                               b(legs, "LLeg1"), b(legs, "LLeg1/LLeg2"), b(legs, "LLeg1/LLeg2/LLeg3"),
                               b(arms, "RArm1"), b(arms, "RArm1/RArm2"), b(arms, "RArm1/RArm2/RArm3"),
                               b(arms, "LArm1"), b(arms, "LArm1/LArm2"), b(arms, "LArm1/LArm2/LArm3"),
                               feetOffset);
    }
    // The state in which the limbs are sampled: on the ground and dry at the last call.
    void Grounded() {
        creature->IsOnGround = true;
        creature->IsInWater = false;
    }

    Terrain* terrain = nullptr;
};

// Ground at 10, water at 12, the centre of mass 1 above the origin, size 1.
TEST_F(CreatureSensingTest, GroundAndWaterFlagsFollowTheBodysHeights) {
    struct Case {
        bool rays;
        float y;
        float crouch;
        bool onGround, onWater, inWater;
        float posY;
    };
    const Case cases[] = {
        // Terrain heights: the ground is found at any height.
        {false, 10.0f, 0.0f, true, false, true, 11.0f},    // standing in shallow water: the water hold
        {false, 11.0f, 0.0f, true, false, false, 10.0f},   // just on the ground, centre of mass at the line
        {false, 11.01f, 0.0f, false, true, false, 11.0f},  // floating: origin below, centre above
        {false, 10.5f, 0.5f, true, false, false, 9.5f},    // the crouch lowers the water line too
        {false, 13.0f, 0.0f, false, false, false, -13.0f}, // in the air: minus its own height
        // Rays: from the withers (1.5) down 2.25, so the ground is found up to 0.75 below the origin.
        {true, 10.5f, 0.0f, true, false, true, 11.0f},
        {true, 10.8f, 0.0f, false, false, true, 11.0f}, // the ray falls short: in water, not on ground
        {true, 13.0f, 0.0f, false, false, false, -13.0f},
    };
    for (const Case& c : cases) {
        manager->UseRaycast = c.rays;
        SceneObject* slab = c.rays ? Slab(Vector3(0, 0, 0), 10.0f, Vector3(20, 1, 20)) : nullptr;
        creature->crouch = c.crouch;
        Place(0, c.y, 0);
        Sense(IkType::None);
        const std::string at = (c.rays ? "rays at " : "terrain at ") + std::to_string(c.y);
        EXPECT_EQ(creature->IsOnGround, c.onGround) << at;
        EXPECT_EQ(creature->IsOnWater, c.onWater) << at;
        EXPECT_EQ(creature->IsInWater, c.inWater) << at;
        EXPECT_FLOAT_EQ(creature->waterY, 12.0f - c.crouch) << at;
        EXPECT_NEAR(creature->posY, c.posY, 1e-4f) << at;
        if (slab) DestroyImmediate(slab);
    }
}

TEST_F(CreatureSensingTest, OnDryGroundTheHoldIsTheGroundLoweredByTheCrouch) {
    manager->WaterAlt = 0.0f;
    for (bool rays : {false, true}) {
        manager->UseRaycast = rays;
        if (rays) Slab(Vector3(0, 0, 0), 10.0f, Vector3(20, 1, 20));
        creature->crouch = 0.25f;
        creature->normal = Vector3::Zero();
        Place(0, 10.2f, 0);
        Sense(IkType::None);
        EXPECT_TRUE(creature->IsOnGround) << rays;
        EXPECT_FALSE(creature->IsOnWater || creature->IsInWater) << rays;
        EXPECT_NEAR(creature->posY, 9.75f, 1e-4f) << rays;
        EXPECT_TRUE(Near(creature->normal, Vector3::Up())) << rays;
    }
}

TEST_F(CreatureSensingTest, ARayOnlySeesTheWalkableLayer) {
    manager->UseRaycast = true;
    manager->WaterAlt = 0.0f;
    Slab(Vector3(0, 0, 0), 10.0f, Vector3(20, 1, 20), Layers::kDefault);
    Place(0, 10.2f, 0);
    Sense(IkType::None);
    EXPECT_FALSE(creature->IsOnGround);
    EXPECT_FLOAT_EQ(creature->posY, -10.2f);
}

// The mend for positions off the terrain: the terrain's own queries answer with
// its nearest edge, the sensing finds nothing there, as a ray that meets nothing.
TEST_F(CreatureSensingTest, ACreatureOffTheTerrainFindsNoGround) {
    manager->WaterAlt = 0.0f;
    creature->normal = Vector3(0, 0, 1); // kept
    Place(60, 10.0f, 0);                 // beyond the terrain's edge at x = 50, where the height is 10
    Sense(IkType::None);
    EXPECT_FALSE(creature->IsOnGround);
    EXPECT_FLOAT_EQ(creature->posY, -10.0f);
    EXPECT_EQ(creature->normal, Vector3(0, 0, 1));

    // The feet of a grounded creature astride the edge: those off the terrain find nothing.
    Place(49.7f, 10.0f, 0);
    creature->FR_HIT = creature->BL_HIT = Vector3(7, 7, 7);
    Grounded();
    Sense(IkType::Quad);
    EXPECT_EQ(creature->FR_HIT, Vector3(7, -10, 7)) << "x 50.1: off";
    EXPECT_TRUE(Near(creature->BL_HIT, Vector3(49.3f, 10, -0.6f))) << "x 49.3: on";

    // A terrain of no width has no cell for anything.
    auto flat = std::make_shared<TerrainData>();
    flat->SetSize(Vector3(0, 10, 0));
    manager->tdata = flat;
    Place(0, 10.0f, 0);
    Sense(IkType::None);
    EXPECT_FLOAT_EQ(creature->posY, -10.0f);
    EXPECT_FALSE(creature->IsOnGround);
}

TEST_F(CreatureSensingTest, OnASlopeAWalkersTiltIsClampedAndAFlyersIsNot) {
    struct Case {
        float slopeX, slopeZ; // rise per unit along x and z
        bool canFly;
        float pitch, roll; // expected signed Euler x and z of normAng
    };
    const float s60 = std::tan(60.0f * Mathf::Deg2Rad), s30 = std::tan(30.0f * Mathf::Deg2Rad);
    const float s20 = std::tan(20.0f * Mathf::Deg2Rad), s8 = std::tan(8.0f * Mathf::Deg2Rad);
    const Case cases[] = {
        {0, s60, false, -45, 0}, // nose up 60 degrees: the walker's pitch stops at 45
        {0, s60, true, -60, 0},   {0, -s20, false, 20, 0}, // nose down 20: within the range
        {s30, 0, false, 0, 10}, // rising to the right: rolled 30, the walker's roll stops at 10
        {-s30, 0, false, 0, -10}, {s30, 0, true, 0, 30},   {-s8, 0, false, 0, -8},
    };
    manager->WaterAlt = -500.0f;
    creature->anm->SetFloat("Turn", 30.0f);
    for (const Case& c : cases) {
        SetGround(0.0f, c.slopeX, c.slopeZ);
        creature->CanFly = c.canFly;
        creature->crouch = 0.1f;
        Place(0, 0, 0);
        Sense(IkType::None);
        ASSERT_TRUE(creature->IsOnGround);
        const Quaternion expected = Quaternion::Euler(c.pitch, 30.0f, c.roll);
        EXPECT_LT(Quaternion::Angle(creature->normAng, expected), 0.05f)
            << c.slopeX << ", " << c.slopeZ << ", fly " << c.canFly;
        EXPECT_NEAR(creature->posY, -0.1f, 1e-4f);
    }
}

TEST_F(CreatureSensingTest, OffTheGroundOrInWaterTheBodyTurnsLevelToTheHeading) {
    SetGround(0.0f, 0.0f, std::tan(30.0f * Mathf::Deg2Rad));
    creature->anm->SetFloat("Turn", -70.0f);
    struct Case {
        float y, waterAlt;
    };
    for (const Case c : {Case{5.0f, -500.0f}, Case{0.0f, 12.0f}}) {
        manager->WaterAlt = c.waterAlt;
        Place(0, c.y, 0);
        Sense(IkType::None);
        EXPECT_LT(Quaternion::Angle(creature->normAng, Quaternion::Euler(0, -70, 0)), 0.01f) << c.y;
    }
}

// Feet over a slope rising 0.5 per unit toward +z, the body at height 0: the
// arms (z 0.6) stand at 0.3, the legs (z -0.6) at -0.3.
TEST_F(CreatureSensingTest, FourLimbedBodiesHoldTheirLowestOrMeanFootHeight) {
    struct Case {
        IkType type;
        bool useIK, constrained;
        float posY;
    };
    const Case cases[] = {
        {IkType::Quad, false, false, -0.3f},                // lowest
        {IkType::Quad, true, true, -0.3f},                  // lowest
        {IkType::Quad, true, false, (0.0f - 2.0f) * 0.25f}, // mean lowered by a quarter of the size 2
        {IkType::Convex, false, true, -0.3f},               // lowest
        {IkType::Convex, false, false, 0.0f},               // mean
    };
    SetGround(0.0f, 0.0f, 0.5f);
    manager->WaterAlt = -500.0f;
    creature->size = 2.0f;
    for (const Case& c : cases) {
        manager->UseIK = c.useIK;
        creature->IsConstrained = c.constrained;
        Grounded();
        Place(0, 0, 0);
        Sense(c.type);
        const std::string what = std::to_string(static_cast<int>(c.type)) + (c.useIK ? " ik" : "") +
                                 (c.constrained ? " constrained" : "");
        EXPECT_NEAR(creature->posY, c.posY, 1e-4f) << what;
        EXPECT_TRUE(Near(creature->FR_HIT, Vector3(0.4f, 0.3f, 0.6f))) << what;
        EXPECT_TRUE(Near(creature->BL_HIT, Vector3(-0.4f, -0.3f, -0.6f))) << what;
        const Vector3 slopeNormal = Vector3(0, 1, -0.5f).Normalized();
        EXPECT_TRUE(Near(creature->normal, slopeNormal)) << what;
        EXPECT_TRUE(Near(creature->FR_Norm, slopeNormal)) << what;
    }
}

TEST_F(CreatureSensingTest, ALiftedOrDeadOrSwimmingCreatureSamplesOnlyItsBody) {
    SetGround(0.0f, 0.0f, 0.5f);
    manager->WaterAlt = -500.0f;
    struct Case {
        bool wasOnGround, wasInWater, dead;
    };
    for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        creature->IsOnGround = c.wasOnGround;
        creature->IsInWater = c.wasInWater;
        creature->IsDead = c.dead;
        creature->FR_HIT = Vector3(1, 2, 3);
        Place(0, 0, 0);
        Sense(IkType::Quad);
        EXPECT_EQ(creature->FR_HIT, Vector3(1, 2, 3));
        EXPECT_NEAR(creature->posY, 0.0f, 1e-4f) << "the body's own ground";
    }
}

TEST_F(CreatureSensingTest, ABipedOnRaysHoldsTheHigherFootUphillAndTheLowerOneElsewhere) {
    manager->UseRaycast = true;
    manager->WaterAlt = -500.0f;
    Slab(Vector3(0.4f, 0, -0.6f), 0.0f, Vector3(0.5f, 1, 0.5f));  // under the right foot
    Slab(Vector3(-0.4f, 0, -0.6f), 0.2f, Vector3(0.5f, 1, 0.5f)); // under the left foot
    struct Case {
        float ahead; // top of the ground two units ahead; NAN: none
        float posY;
    };
    const Case cases[] = {{0.5f, 0.2f}, {0.2f, 0.0f}, {-0.3f, 0.0f}, {NAN, 0.0f}};
    for (const Case& c : cases) {
        SceneObject* ahead =
            std::isnan(c.ahead) ? nullptr : Slab(Vector3(0, 0, 2), c.ahead, Vector3(1, 1, 1));
        Grounded();
        creature->normal = Vector3::Up();
        Place(0, 0, 0);
        Sense(IkType::SmBiped);
        EXPECT_NEAR(creature->posY, c.posY, 1e-4f) << c.ahead;
        EXPECT_TRUE(Near(creature->BR_HIT, Vector3(0.4f, 0.0f, -0.6f))) << c.ahead;
        EXPECT_TRUE(Near(creature->BL_HIT, Vector3(-0.4f, 0.2f, -0.6f))) << c.ahead;
        EXPECT_TRUE(Near(creature->normal, Vector3::Up())) << c.ahead;
        if (ahead) DestroyImmediate(ahead);
    }
}

TEST_F(CreatureSensingTest, ABipedOnTerrainHoldsItsLowerFootAndAveragesTheNormals) {
    SetGround(0.0f, 0.5f, 0.0f); // the right foot (x 0.4) at 0.2, the left at -0.2
    manager->WaterAlt = -500.0f;
    Grounded();
    creature->normal = Vector3(0, 0, 3); // the kept normal joins the average, unnormalised
    Place(0, 0, 0);
    Sense(IkType::LgBiped);
    EXPECT_NEAR(creature->posY, -0.2f, 1e-4f);
    const Vector3 foot = Vector3(-0.5f, 1, 0).Normalized();
    EXPECT_TRUE(Near(creature->normal, (foot * 2.0f + Vector3(0, 0, 3)) / 3.0f));
}

TEST_F(CreatureSensingTest, AFlyerOnRaysNeedsGroundUnderItsBodyAndGivesMissedFeetTheBodysNormal) {
    manager->UseRaycast = true;
    manager->WaterAlt = -500.0f;
    // Nothing under the body within 4 withers: nothing sampled, the flyer is in the air.
    Grounded();
    creature->normal = Vector3(0, 0, 1);
    creature->FR_HIT = Vector3(1, 2, 3);
    Place(0, 10, 0);
    SceneObject* far = Slab(Vector3(0, 0, 0), 3.0f, Vector3(0.3f, 1, 0.3f));
    Sense(IkType::Flying);
    EXPECT_FLOAT_EQ(creature->posY, -10.0f);
    EXPECT_EQ(creature->normal, Vector3(0, 0, 1));
    EXPECT_EQ(creature->FR_HIT, Vector3(1, 2, 3));
    DestroyImmediate(far);

    // A post under the body only: its normal reaches every foot, whose height is "none".
    Slab(Vector3(0, 0, 0), 0.0f, Vector3(0.3f, 1, 0.3f));
    for (Vector3* n : {&creature->FR_Norm, &creature->FL_Norm, &creature->BR_Norm, &creature->BL_Norm})
        *n = Vector3(0, 0, 1);
    Grounded();
    Place(0, 0.5f, 0);
    Sense(IkType::Flying);
    EXPECT_TRUE(creature->IsOnGround);
    EXPECT_NEAR(creature->posY, 0.0f, 1e-4f);
    EXPECT_TRUE(Near(creature->normal, Vector3::Up()));
    for (const Vector3* n : {&creature->FR_Norm, &creature->FL_Norm, &creature->BR_Norm, &creature->BL_Norm})
        EXPECT_TRUE(Near(*n, Vector3::Up()));
    EXPECT_EQ(creature->FR_HIT, Vector3(1, -0.5f, 3));
    EXPECT_FLOAT_EQ(creature->BL_HIT.y, -0.5f);
}

TEST_F(CreatureSensingTest, TheBodysConstraintsFollowItsState) {
    using C = RigidbodyConstraints;
    struct Case {
        bool dead, constrained;
        float lastHit;
        float depenetration;
        C constraints;
        float crouchAfter;
    };
    const Case cases[] = {
        {true, true, 3, 0.25f, C::None, 0.4f},
        {false, true, 3, 0.0f, C::FreezePositionX | C::FreezePositionZ | C::FreezeRotation, 0.0f},
        {false, false, 0, 5.0f, C::FreezeRotationZ, 0.4f},
        {false, false, 3, 5.0f, C::None, 0.4f}, // recoiling from a hit, it may roll
    };
    manager->WaterAlt = 12.0f;
    for (const Case& c : cases) {
        creature->IsDead = c.dead;
        creature->IsConstrained = c.constrained;
        creature->lastHit = c.lastHit;
        creature->crouch = 0.4f;
        Place(0, 10, 0);
        Sense(IkType::None);
        EXPECT_FLOAT_EQ(creature->body->MaxDepenetrationVelocity(), c.depenetration);
        EXPECT_EQ(creature->body->Constraints(), c.constraints);
        EXPECT_FLOAT_EQ(creature->crouch, c.crouchAfter);
        EXPECT_FLOAT_EQ(creature->waterY, 11.6f) << "formed with the crouch it had";
    }
}

TEST_F(CreatureSensingTest, FeetArePlacedByThePlansRoutineOnlyWhenSeenAndWithFootPlacementOn) {
    // The poser's rig lacks most limb bones, so a foot routine that runs stops at
    // the first missing one and says which plan it was: that shows it was called.
    struct Case {
        IkType type;
        const char* plan; // nullptr: none
    };
    const Case cases[] = {
        {IkType::None, nullptr},    {IkType::Convex, "Convex"},   {IkType::Quad, "Quad"},
        {IkType::Flying, "Flying"}, {IkType::SmBiped, "SmBiped"}, {IkType::LgBiped, "LgBiped"},
    };
    manager->WaterAlt = -500.0f;
    for (const Case& c : cases) {
        for (int visible = 0; visible < 2; ++visible) {
            for (int useIK = 0; useIK < 2; ++useIK) {
                creature->IsVisible = visible;
                manager->UseIK = useIK;
                creature->posY = 99.0f;
                Grounded();
                Place(0, 10, 0);
                std::string ran;
                try {
                    Sense(c.type, -0.75f);
                } catch (const MissingReferenceError& e) {
                    ran = e.what();
                }
                const float held = c.type == IkType::Quad && useIK ? (40.0f - 1.0f) * 0.25f : 10.0f;
                EXPECT_NEAR(creature->posY, held, 1e-3f) << "computed in every case";
                const bool placed = c.plan && visible && useIK;
                if (placed) {
                    EXPECT_NE(ran.find(std::string(c.plan) + " foot placement"), std::string::npos) << ran;
                } else {
                    EXPECT_TRUE(ran.empty()) << ran;
                }
            }
        }
    }
}

TEST_F(CreatureSensingTest, AMissingReferenceEndsTheCallKeepingWhatWasWritten) {
    manager->WaterAlt = -500.0f;
    creature->FR_HIT = creature->BL_HIT = Vector3(1, 2, 3);
    Grounded();
    Place(0, 10, 0);
    // A four-legged plan without its left hand: the right hand was sampled, the rest is as it was.
    EXPECT_THROW(creature->GetGroundPos(IkType::Quad, Bone("RLeg1"), {}, Bone("RLeg1/RLeg2/RLeg3"), {}, {},
                                        Bone("LLeg1/LLeg2/LLeg3"), {}, {}, Bone("RArm1/RArm2/RArm3"), {}, {},
                                        {}, 0.0f),
                 MissingReferenceError);
    EXPECT_TRUE(Near(creature->FR_HIT, Vector3(0.4f, 10, 0.6f)));
    EXPECT_EQ(creature->BL_HIT, Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(creature->posY, -10.0f);
    EXPECT_TRUE(creature->IsOnGround) << "the flags wait for the samples";

    // Without a terrain in terrain mode nothing but the no-ground height is written.
    manager->T.Reset();
    creature->IsOnGround = false;
    EXPECT_THROW(Sense(IkType::None), MissingReferenceError);
    EXPECT_FALSE(creature->IsOnGround);
}

// The samples run in their plan's order, so a missing foot bone shows how far
// the call got: feet before it refreshed, feet after it and later fields as they were.
TEST_F(CreatureSensingTest, AMissingFootBoneStopsTheSamplesInThePlansOrder) {
    struct Case {
        const char* what;
        IkType type;
        bool rays;
        const char* missing;
        bool refreshed[4]; // FR, FL, BR, BL
        float posY;        // after the call; -10: still "no ground"
    };
    const Case cases[] = {
        {"flyer on terrain: body, then back feet, then front", IkType::Flying, false, "RArm1/RArm2/RArm3",
         {false, false, true, true}, 10.0f},
        {"flyer on rays: body normal, front feet, back feet, then the height", IkType::Flying, true,
         "LLeg1/LLeg2/LLeg3", {true, true, true, false}, -10.0f},
        {"biped on rays: the ahead ray, then right, then left", IkType::SmBiped, true, "LLeg1/LLeg2/LLeg3",
         {false, false, true, false}, 10.0f},
    };
    manager->WaterAlt = -500.0f;
    Slab(Vector3(0, 0, 0), 10.0f, Vector3(20, 1, 20));
    Vector3* hits[] = {&creature->FR_HIT, &creature->FL_HIT, &creature->BR_HIT, &creature->BL_HIT};
    const Vector3 ground[] = {Vector3(0.4f, 10, 0.6f), Vector3(-0.4f, 10, 0.6f), Vector3(0.4f, 10, -0.6f),
                              Vector3(-0.4f, 10, -0.6f)};
    for (const Case& c : cases) {
        manager->UseRaycast = c.rays;
        for (Vector3* h : hits) *h = Vector3(7, 7, 7);
        creature->normal = Vector3(0, 0, 1);
        Grounded();
        Place(0, 10, 0);
        EXPECT_THROW(Sense(c.type, 0.0f, c.missing), MissingReferenceError) << c.what;
        for (int i = 0; i < 4; ++i) {
            if (c.refreshed[i])
                EXPECT_TRUE(Near(*hits[i], ground[i])) << c.what << ", foot " << i;
            else
                EXPECT_EQ(*hits[i], Vector3(7, 7, 7)) << c.what << ", foot " << i;
        }
        EXPECT_NEAR(creature->posY, c.posY, 1e-4f) << c.what;
        EXPECT_TRUE(Near(creature->normal, Vector3::Up())) << c.what;
        EXPECT_TRUE(creature->IsOnGround) << c.what << ": the flags wait for the samples";
    }
}

TEST_F(CreatureSensingTest, AHitPointIsOnTheCreaturesOwnBodyOrAboveItsOrigin) {
    Place(0, 10, 0);
    // The creature's own box spans y 10..12 and z -1..1.
    EXPECT_TRUE(Near(creature->GetHitPoint(Vector3(0, 11, -5), Vector3::Forward()), Vector3(0, 11, -1)));
    EXPECT_EQ(creature->SetVec, Vector3(0, 10, 0));

    struct Case {
        const char* what;
        int layer; // of a wall between the ray's start and the creature; -1: no wall
        Vector3 start, dir;
        bool own;
    };
    const Case cases[] = {
        {"a wall on the default layer in between", Layers::kDefault, Vector3(0, 11, -5), Vector3::Forward(),
         false},
        {"a wall on another layer is passed", kWalkLayer, Vector3(0, 11, -5), Vector3::Forward(), true},
        {"a miss", -1, Vector3(0, 11, -5), Vector3::Back(), false},
        {"out of reach", -1, Vector3(0, 11, -102), Vector3::Forward(), false},
    };
    for (const Case& c : cases) {
        SceneObject* wall = nullptr;
        if (c.layer >= 0) {
            wall = Slab(Vector3(0, 0, -3), 12.0f, Vector3(2, 4, 0.2f), c.layer);
        }
        const Vector3 got = creature->GetHitPoint(c.start, c.dir);
        if (c.own)
            EXPECT_TRUE(ApproxEqual(got, Vector3(0, 11, -1))) << c.what;
        else {
            EXPECT_EQ(got, Vector3(0, 11.5f, 0)) << c.what;
            EXPECT_EQ(creature->SetVec, got) << c.what << ": the field keeps the raised point";
        }
        if (wall) DestroyImmediate(wall);
    }

    // A part of the body with a rigid body of its own still belongs to the creature.
    SceneObject* snout = SceneObject::Create("Snout");
    snout->SetParent(&creature->Object());
    snout->SetPosition(Vector3(0, 11, 1.5f));
    snout->AddComponent<Rigidbody>()->SetIsKinematic(true);
    snout->AddComponent<BoxCollider>()->SetSize(Vector3(0.4f, 0.4f, 1));
    Physics::SyncTransforms();
    EXPECT_TRUE(Near(creature->GetHitPoint(Vector3(0, 11, 5), Vector3::Back()), Vector3(0, 11, 2)));
}

} // namespace
