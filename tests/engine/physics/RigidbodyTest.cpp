/*
 * Drives rigid bodies through a physics world step by step and compares their speeds and positions
 * with numbers worked out by hand. A typical test creates an object, attaches a body with the
 * fixture's Body helper, takes one step to settle it in, then pushes it and steps again, so the
 * push acts over a known number of steps. The expected values assume a fixed step of 0.02 s.
 * Passing false to Body leaves gravity off, which keeps it out of the sums. Bodies made in one
 * test share its world, so the loops destroy each body before the next case.
 */
#include "engine/core/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;

namespace {

class RigidbodyTest : public primeval::testing::PhysicsTest {};

// One fixed step of 0.02 s after a push of 10 along x, by mode and mass.
TEST_F(RigidbodyTest, ForceModesChangeVelocityByTheirRule) {
    struct Case {
        ForceMode mode;
        float mass;
        // The expected x speed after that step. For mass 2 the push of 10 gives 0.1 as a force,
        // 0.2 as an acceleration, 5 as an impulse and 10 as a velocity change; only the first and
        // third depend on the mass.
        float velocity;
    } cases[] = {
        {ForceMode::Force, 2, 10.0f / 2 * 0.02f},    {ForceMode::Force, 5, 10.0f / 5 * 0.02f},
        {ForceMode::Acceleration, 2, 10.0f * 0.02f}, {ForceMode::Acceleration, 5, 10.0f * 0.02f},
        {ForceMode::Impulse, 2, 10.0f / 2},          {ForceMode::Impulse, 5, 10.0f / 5},
        {ForceMode::VelocityChange, 2, 10.0f},       {ForceMode::VelocityChange, 5, 10.0f},
    };
    for (const Case& c : cases) {
        SceneObject* o = SceneObject::Create("Body");
        Rigidbody* rb = Body(o, false);
        rb->SetMass(c.mass);
        Steps(1);
        rb->AddForce(Vector3(10, 0, 0), c.mode);
        EXPECT_EQ(rb->Velocity(), Vector3::Zero()) << "forces wait for the fixed step";
        Steps(1);
        EXPECT_NEAR(rb->Velocity().x, c.velocity, 1e-5f) << static_cast<int>(c.mode) << " mass " << c.mass;
        // The position moved by the new velocity over the step.
        EXPECT_NEAR(o->Position().x, c.velocity * 0.02f, 1e-5f);
        DestroyImmediate(o);
    }
}

TEST_F(RigidbodyTest, AWrittenVelocityReplacesTheOldOneAndForcesAddToIt) {
    SceneObject* o = SceneObject::Create("Body");
    Rigidbody* rb = Body(o, false);
    Steps(1);
    rb->SetVelocity(Vector3(0, 0, 7));
    rb->AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
    rb->SetVelocity(Vector3(3, 0, 0)); // replaces, the pending force still adds
    EXPECT_EQ(rb->Velocity(), Vector3(3, 0, 0));
    Steps(1);
    // The written 3 plus the waiting push of 1 gives 4. A result of 3 would mean the second write
    // had dropped the push, and a z speed of 7 that it had added to the first write instead of
    // replacing it.
    EXPECT_NEAR(rb->Velocity().x, 4.0f, 1e-5f);
    EXPECT_NEAR(rb->Velocity().z, 0.0f, 1e-6f);
}

TEST_F(RigidbodyTest, TorquesUseTheInertiaUnlessAccelerationOrVelocityChange) {
    SceneObject* o = SceneObject::Create("Body");
    o->AddComponent<SphereCollider>()->SetRadius(1);
    Rigidbody* rb = Body(o, false);
    rb->SetMass(2);
    rb->SetAngularDrag(0);
    Steps(1);
    // Taken from the body, not computed here, so the test pins how a torque is divided by the
    // inertia and not the formula for a sphere's inertia.
    const float inertia = rb->InertiaTensor().y;
    ASSERT_GT(inertia, 0);
    rb->AddTorque(Vector3(0, 1, 0), ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(rb->AngularVelocity().y, 1.0f / inertia, 1e-4f);
    // Clears the spin left by the impulse, so the next check sees the second torque alone: a push
    // of 2 must give exactly 2, with no division by the inertia.
    rb->SetAngularVelocity(Vector3::Zero());
    rb->AddTorque(Vector3(0, 2, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->AngularVelocity().y, 2.0f, 1e-5f);
}

TEST_F(RigidbodyTest, DragScalesVelocityByOneMinusDragTimesStep) {
    SceneObject* o = SceneObject::Create("Body");
    Rigidbody* rb = Body(o, false);
    rb->SetDrag(2);
    rb->SetAngularDrag(1);
    Steps(1);
    rb->SetVelocity(Vector3(10, 0, 0));
    rb->SetAngularVelocity(Vector3(0, 5, 0));
    Steps(1);
    // The factors are 0.96 for the speed and 0.98 for the spin, so 10 becomes 9.6 and 5 becomes
    // 4.9. They apply once per step, which makes the speed 9.216 after the second one.
    EXPECT_NEAR(rb->Velocity().x, 10.0f * (1 - 2 * 0.02f), 1e-5f);
    EXPECT_NEAR(rb->AngularVelocity().y, 5.0f * (1 - 1 * 0.02f), 1e-5f);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 10.0f * 0.96f * 0.96f, 1e-4f);
    // A drag that would reverse the motion stops it.
    rb->SetDrag(100);
    // Here 1 - 100 * 0.02 is -1. Without a lower bound of zero on the factor, the speed of 9.216
    // would flip to -9.216 instead of stopping.
    Steps(1);
    EXPECT_EQ(rb->Velocity().x, 0.0f);
}

TEST_F(RigidbodyTest, GravityIsPerBodyAndWorldWide) {
    SceneObject* falling = SceneObject::Create("Falling");
    Rigidbody* a = Body(falling, true);
    SceneObject* floating = SceneObject::Create("Floating");
    Rigidbody* b = Body(floating, false);
    // Gravity is set through a static call, both below and in a later test, so this also shows
    // that the test starts from the default value.
    EXPECT_EQ(Physics::Gravity(), Vector3(0, -9.81f, 0));
    Steps(1);
    EXPECT_NEAR(a->Velocity().y, -9.81f * 0.02f, 1e-5f);
    EXPECT_EQ(b->Velocity(), Vector3::Zero());
    Physics::SetGravity(Vector3(1, 0, 0));
    Steps(1);
    // The new gravity of 1 along x acts from the next step on: 1 * 0.02 = 0.02. The body needs no
    // other call to pick it up.
    EXPECT_NEAR(a->Velocity().x, 0.02f, 1e-6f);
}

TEST_F(RigidbodyTest, FrozenAxesKeepStill) {
    SceneObject* o = SceneObject::Create("Body");
    o->AddComponent<BoxCollider>();
    Rigidbody* rb = Body(o, false);
    rb->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation);
    Steps(1);
    rb->AddForce(Vector3(5, 0, 3), ForceMode::VelocityChange);
    rb->AddTorque(Vector3(4, 4, 4), ForceMode::VelocityChange);
    Steps(3);
    EXPECT_EQ(rb->Velocity().x, 0.0f);
    EXPECT_NEAR(rb->Velocity().z, 3.0f, 1e-5f);
    EXPECT_EQ(o->Position().x, 0.0f);
    // A z speed of 3 held for three steps of 0.02 s covers 0.18, so the frozen x axis and rotation
    // do not slow the free axis.
    EXPECT_NEAR(o->Position().z, 3 * 3 * 0.02f, 1e-4f);
    EXPECT_EQ(rb->AngularVelocity(), Vector3::Zero());
    EXPECT_TRUE(ApproxEqual(o->Rotation(), Quaternion::Identity()));
    // Released: the axis moves again.
    rb->SetConstraints(RigidbodyConstraints::None);
    // The earlier x push of 5 was lost while the axis was frozen, not stored up. After the release
    // only this one counts, so the speed is 5 and not 10.
    rb->AddForce(Vector3(5, 0, 0), ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 5.0f, 1e-5f);
}

// A long, thin body turned about the vertical and held on one or two rotation
// axes, landing on the ground with its corners: the frozen axes must not make
// a contact's effective mass vanish or turn negative, which made the solver's
// impulses grow without bound (a swimmer on the lake floor once went from
// speed 7.6 to 5e11 in one step).
TEST_F(RigidbodyTest, AHeldRotationKeepsContactsOfATurnedLongBodyBounded) {
    const struct {
        RigidbodyConstraints freeze;
        float yaw;
    } cases[] = {
        {RigidbodyConstraints::FreezeRotationZ, 30}, {RigidbodyConstraints::FreezeRotationZ, 45},
        {RigidbodyConstraints::FreezeRotationZ, 60}, {RigidbodyConstraints::FreezeRotationX, 30},
        {RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ, 45},
    };
    SceneObject* ground = Box("Ground", Vector3(0, -0.5f, 0), Vector3(40, 1, 40));
    for (const auto& c : cases) {
        // The ground's top is at y = 0 and this box is 0.2 high, so it starts with its underside
        // 0.1 above the ground and should come to rest with its centre at 0.1.
        SceneObject* o = Box("Body", Vector3(0, 0.2f, 0), Vector3(0.2f, 0.2f, 4));
        o->SetRotation(Quaternion::Euler(0, c.yaw, 0));
        Rigidbody* rb = Body(o);
        rb->SetMass(1);
        rb->SetConstraints(c.freeze);
        rb->SetVelocity(Vector3(1, -1, 2));
        float fastest = 0, fastestTurn = 0;
        for (int step = 0; step < 100; ++step) {
            Steps(1);
            // The peak over all 100 steps is kept because a burst in a single step could have died
            // down again by the end.
            fastest = std::max(fastest, rb->Velocity().Magnitude());
            fastestTurn = std::max(fastestTurn, rb->AngularVelocity().Magnitude());
        }
        const std::string what = "freeze " + std::to_string(static_cast<int>(c.freeze)) + " yaw " +
                                 std::to_string(static_cast<int>(c.yaw));
        // The body starts at a speed of sqrt(1 + 1 + 4), about 2.45, so 5 leaves room for the
        // landing but not for growing impulses.
        EXPECT_LT(fastest, 5.0f) << what;
        EXPECT_LE(fastestTurn, rb->MaxAngularVelocity() + 1e-3f) << what;
        EXPECT_NEAR(o->Position().y, 0.1f, 0.05f) << what << ": it lies on the ground";
        // The next case puts its box in the same place, so this one has to be gone or the two
        // would collide.
        DestroyImmediate(o);
    }
    DestroyImmediate(ground);
}

// Each position flag alone holds its own axis and no other, pushed by (1, 1, 1).
TEST_F(RigidbodyTest, EachPositionFreezeHoldsItsOwnAxisOnly) {
    const struct {
        RigidbodyConstraints flag;
        int axis;
    } cases[] = {{RigidbodyConstraints::FreezePositionX, 0},
                 {RigidbodyConstraints::FreezePositionY, 1},
                 {RigidbodyConstraints::FreezePositionZ, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.axis);
        SceneObject* o = SceneObject::Create("Body");
        // Gravity is off because it would take 0.196 off the y speed in the measured step, and the
        // free y axis is expected to keep its full 1.
        Rigidbody* rb = Body(o, false);
        rb->SetConstraints(c.flag);
        Steps(1);
        rb->AddForce(Vector3(1, 1, 1), ForceMode::VelocityChange);
        Steps(1);
        for (int axis = 0; axis < 3; ++axis) {
            const float moved = axis == c.axis ? 0.0f : 1.0f;
            EXPECT_NEAR(rb->Velocity()[axis], moved, 1e-5f) << "axis " << axis;
            EXPECT_NEAR(o->Position()[axis], moved * 0.02f, 1e-6f) << "axis " << axis;
        }
        DestroyImmediate(o);
    }
}

// The angular speed is cut to the body's maximum (7 by default), keeping its direction (no
// angular drag here, so what is under the maximum stays as pushed).
TEST_F(RigidbodyTest, AngularSpeedStopsAtTheBodysMaximum) {
    const struct {
        float maximum; // below 0: the default
        float pushed;
        float speed;
    } cases[] = {{-1, 20, 7}, {-1, 5, 5}, {12, 20, 12}, {30, 20, 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.maximum);
        SceneObject* o = SceneObject::Create("Body");
        Rigidbody* rb = Body(o, false);
        rb->SetAngularDrag(0);
        if (c.maximum >= 0) rb->SetMaxAngularVelocity(c.maximum);
        Steps(1);
        // The factors 0.6 and 0.8 form a direction of length 1, so the pushed value is the angular
        // speed itself. A push of 20 is (0, 12, 16); cut to 7 it becomes (0, 4.2, 5.6), and the y
        // check shows that the direction survived.
        rb->AddTorque(Vector3(0, c.pushed * 0.6f, c.pushed * 0.8f), ForceMode::VelocityChange);
        Steps(1);
        EXPECT_NEAR(rb->AngularVelocity().Magnitude(), c.speed, 1e-4f);
        EXPECT_NEAR(rb->AngularVelocity().y, c.speed * 0.6f, 1e-4f);
        DestroyImmediate(o);
    }
}

TEST_F(RigidbodyTest, ASleepingBodyStaysUntilWoken) {
    SceneObject* o = Box("Body", Vector3(0, 10, 0));
    Rigidbody* rb = Body(o, true);
    Steps(2);
    EXPECT_FALSE(rb->IsSleeping());
    // Two steps of falling have given the body a speed of about -0.39. Sleep clears it, so nothing
    // is left to carry on with after waking.
    rb->Sleep();
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    const float y = o->Position().y;
    Steps(5);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(o->Position().y, y);
    // Adding a force wakes the body at once, before any step. The push up of 1 is weaker than
    // gravity, so the next step leaves about (1 - 9.81) * 0.02 = -0.18.
    rb->AddForce(Vector3(0, 1, 0), ForceMode::Acceleration);
    EXPECT_FALSE(rb->IsSleeping());
    Steps(1);
    EXPECT_LT(rb->Velocity().y, 0.0f); // gravity again
}

TEST_F(RigidbodyTest, ABodyAtRestFallsAsleepByItself) {
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    SceneObject* o = Box("Body", Vector3(0, 0.5f, 0));
    Rigidbody* rb = Body(o, true);
    // The box starts at its rest height, so nearly all of these two seconds count as rest. No call
    // to Sleep is made.
    Steps(100);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_NEAR(o->Position().y, 0.5f, 0.02f);
}

TEST_F(RigidbodyTest, KinematicBodiesFollowTheirMovesAndIgnoreForces) {
    SceneObject* o = Box("Platform", Vector3(0, 0, 0));
    Rigidbody* rb = Body(o, true);
    rb->SetIsKinematic(true);
    Steps(1);
    rb->AddForce(Vector3(100, 0, 0), ForceMode::VelocityChange);
    rb->MovePosition(Vector3(0.1f, 0, 0));
    Steps(1);
    EXPECT_NEAR(o->Position().x, 0.1f, 1e-6f);
    EXPECT_NEAR(o->Position().y, 0.0f, 1e-6f);
    // A kinematic body's velocity comes from the distance it was moved: 0.1 in 0.02 s is 5. The
    // push of 100 leaves no trace in it, and gravity, though on, has not changed y.
    EXPECT_NEAR(rb->Velocity().x, 0.1f / 0.02f, 1e-3f);
    // Moved by its transform, it pushes a dynamic box in its way.
    SceneObject* box = Box("Box", Vector3(1.5f, 0, 0));
    Rigidbody* pushed = Body(box, false);
    Steps(1);
    // Twenty moves of 0.05 take the platform from x = 0.1 to 1.1 at 2.5 units a second. A step
    // after each move lets the contact see it as motion, not as one large jump.
    for (int i = 0; i < 20; ++i) {
        o->SetPosition(o->Position() + Vector3(0.05f, 0, 0));
        Steps(1);
    }
    EXPECT_GT(pushed->Velocity().x, 0.5f);
    EXPECT_GT(box->Position().x, 1.6f);
}

TEST_F(RigidbodyTest, CenterOfMassIsTheVolumeWeightedCentreOfTheColliders) {
    SceneObject* o = SceneObject::Create("Body");
    o->SetPosition(Vector3(5, 0, 0));
    o->SetRotation(Quaternion::Euler(0, 90, 0));
    auto* big = o->AddComponent<BoxCollider>();
    big->SetSize(Vector3(2, 2, 2)); // volume 8 at the origin
    SceneObject* tail = SceneObject::Create("Tail");
    // With false the tail keeps its local pose, so the offset below is measured in the turned
    // body's space. Having no body of its own, its collider counts towards the parent's mass.
    tail->SetParent(o, false);
    tail->SetLocalPosition(Vector3(0, 0, -9));
    tail->AddComponent<BoxCollider>()->SetSize(Vector3(2, 1, 1)); // volume 2
    Rigidbody* rb = Body(o, false);
    Steps(1);
    const Vector3 com = rb->CenterOfMass();
    // (8 * 0 + 2 * -9) / 10 = -1.8 along the body's z, which puts the world centre at x = 5 - 1.8
    // = 3.2.
    EXPECT_NEAR(com.z, -9.0f * 2 / 10, 1e-4f);
    EXPECT_NEAR(com.x, 0, 1e-4f);
    const Vector3 world = rb->WorldCenterOfMass();
    EXPECT_NEAR(world.x, 5 + com.z, 1e-4f); // the body's +z points along world +x
    // An explicit centre holds until reset.
    rb->SetCenterOfMass(Vector3(0, 1, 0));
    // A step is taken before the check to show that the centre derived from the colliders does not
    // creep back in.
    Steps(1);
    EXPECT_EQ(rb->CenterOfMass(), Vector3(0, 1, 0));
    rb->ResetCenterOfMass();
    Steps(1);
    EXPECT_NEAR(rb->CenterOfMass().z, -1.8f, 1e-4f);
    // The body still turns about its own origin when its rotation is set.
    rb->SetRotation(Quaternion::Identity());
    // Turning about the centre of mass would have kept that point fixed and moved the origin to x
    // = 3.2.
    EXPECT_NEAR(o->Position().x, 5.0f, 1e-5f);
}

TEST_F(RigidbodyTest, MaxDepenetrationVelocityLimitsThePushOut) {
    // Without gravity the push out of the ground is the only thing that moves the boxes, so the
    // rise measures it alone.
    Physics::SetGravity(Vector3::Zero());
    Box("Ground", Vector3(0, -0.5f, 0), Vector3(20, 1, 20));
    struct Case {
        float limit;
        // The most the box may rise in five steps: limit * 0.02 * 5, with half as much again as
        // slack. A limit of 0.25 allows 0.0375; a limit of 0 allows only a trace.
        float maxRise;
    } cases[] = {{0.0f, 0.002f}, {0.25f, 0.25f * 0.02f * 5 * 1.5f}, {5.0f, 5.0f * 0.02f * 5 * 1.5f}};
    float rises[3];
    for (int i = 0; i < 3; ++i) {
        SceneObject* o = Box("Sunk", Vector3(static_cast<float>(i) * 3, 0.2f, 0)); // 0.3 into the ground
        Rigidbody* rb = Body(o, false);
        rb->SetMaxDepenetrationVelocity(cases[i].limit);
        Steps(5);
        rises[i] = o->Position().y - 0.2f;
        EXPECT_LE(rises[i], cases[i].maxRise) << "limit " << cases[i].limit;
        DestroyImmediate(o);
        Steps(1);
    }
    // The upper bounds alone would also pass if no box rose at all. The strict order shows that a
    // higher limit really does push out faster.
    EXPECT_LT(rises[0], rises[1]);
    EXPECT_LT(rises[1], rises[2]);
}

TEST_F(RigidbodyTest, DeactivatedBodiesLeaveTheSimulationAndComeBack) {
    SceneObject* o = SceneObject::Create("Body");
    Rigidbody* rb = Body(o, false);
    Steps(1);
    rb->SetVelocity(Vector3(1, 0, 0));
    Steps(1);
    EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 1u);
    o->SetActive(false);
    // The body leaves the world inside SetActive itself, without waiting for a step.
    EXPECT_EQ(PhysicsWorld::Current().BodyCount(), 0u);
    const float x = o->Position().x;
    Steps(5);
    EXPECT_EQ(o->Position().x, x);
    o->SetActive(true);
    Steps(1);
    EXPECT_NEAR(rb->Velocity().x, 1.0f, 1e-5f);
    // The speed of 1 outlasts the pause, but the five steps spent inactive are not made up: the
    // body moves 0.02 for the one step since its return.
    EXPECT_NEAR(o->Position().x, x + 0.02f, 1e-5f);
}

TEST_F(RigidbodyTest, SetDensityUsesTheVolumeOfTheSolidColliders) {
    SceneObject* o = Box("Piece", Vector3::Zero(), Vector3(1, 2, 0.5f));
    Rigidbody* rb = Body(o);
    rb->SetDensity(2.75f);
    // The box's volume is 1 * 2 * 0.5 = 1, so the mass equals the density. It is ready at once,
    // with no step in between.
    EXPECT_NEAR(rb->Mass(), 2.75f, 1e-5f);
}

} // namespace
