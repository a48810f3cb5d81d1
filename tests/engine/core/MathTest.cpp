/*
 * Pins down the conventions of the engine's math types: scalar helpers, vectors, quaternions,
 * matrices, simple shapes and colours. Results are compared exactly where the arithmetic allows
 * it, and otherwise through EXPECT_VEC3_NEAR for vectors and SameRotation for rotations, which
 * compares the angle between them because q and -q are one rotation. The sections share their
 * conventions: turns in degrees, a left-handed frame with x right, y up and z forward, and
 * products that apply the right factor first. Many cases fix what happens on zero vectors, NaN,
 * ties and exact limits.
 */
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Mathf.h"
#include "engine/core/math/Matrix4x4.h"
#include "engine/core/math/Plane.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Ray.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <type_traits>

namespace engine {

// Readable failure messages.
static void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stay in the
// namespace of the types they print.
static void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

namespace {

// Meant for results of about size 1; tests with larger values or longer chains of products use
// 1e-4f.
constexpr float kTol = 1e-5f;

// The lambda fixes the argument types: ApproxEqual is used with other types too, so its bare name
// would not tell EXPECT_PRED3 which one is meant.
#define EXPECT_VEC3_NEAR(actual, expected, eps)                                                              \
    EXPECT_PRED3([](const Vector3& a, const Vector3& b, float e) { return ApproxEqual(a, b, e); }, actual,   \
                 expected, eps)

// Two rotations that differ by less than `degrees`.
::testing::AssertionResult SameRotation(const Quaternion& a, const Quaternion& b, float degrees = 1e-3f) {
    float angle = Quaternion::Angle(a, b);
    // A NaN angle fails here as well, since the comparison is then false.
    if (angle <= degrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rotations differ by " << angle << " degrees";
}

// ---- Mathf -------------------------------------------------------------------------

TEST(Mathf, AngleRulesFollowTheShortestTurnWithoutWrapping) {
    struct Case {
        float a, b, delta, lerpHalf;
    };
    // The shortest turn lies in (-180, 180], so half a turn is +180 whichever way it is written,
    // and 0 to 181 becomes -179. The interpolated angle is the start plus part of that turn, not
    // wrapped: 350 to 10 turns by 20, so halfway is 360, not 0.
    const Case cases[] = {
        {0, 190, -170, -85}, {0, 180, 180, 90},      {0, -180, 180, 90},    {350, 10, 20, 360},
        {10, 350, -20, 0},   {-170, 170, -20, -180}, {720, 45, 45, 742.5f}, {90, 90, 0, 90},
        {0, 540, 180, 90},   {0, 181, -179, -89.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.a << " -> " << c.b);
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.a, c.b), c.delta);
        EXPECT_FLOAT_EQ(Mathf::LerpAngle(c.a, c.b, 0.5f), c.lerpHalf);
    }
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 2.0f), 370.0f); // t clamped
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, -1.0f), 350.0f);

    struct Wrap {
        float in, out;
    };
    // The wrapped range is (-180, 180]: -180 becomes 180, and 725 loses two full turns to give 5.
    for (Wrap w :
         {Wrap{180, 180}, Wrap{-180, 180}, Wrap{190, -170}, Wrap{360, 0}, Wrap{-10, -10}, Wrap{725, 5}}) {
        EXPECT_FLOAT_EQ(Mathf::WrapAngle(w.in), w.out) << w.in;
    }

    struct Step {
        float a, b, max, result;
    };
    // The target is returned only when the shortest turn is strictly smaller than the step;
    // otherwise the result is the start plus or minus the step. From 0 to 190 the shortest turn is
    // -170, so a step of 10 gives -10.
    const Step steps[] = {
        {350, 10, 30, 10},  // shortest turn 20 < 30: the target itself, as given
        {350, 10, 5, 355},  // moved 5 along the shortest turn
        {350, 10, 20, 370}, // exactly the step: moved, not wrapped
        {10, 350, 5, 5},    {0, 190, 10, -10}, {0, 0, 1, 0},
    };
    for (const Step& s : steps) {
        EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(s.a, s.b, s.max), s.result)
            << s.a << " -> " << s.b << " by " << s.max;
    }
}

TEST(Mathf, RoundsHalfToEven) {
    struct Case {
        float in, out;
    };
    // Ties go to the even neighbour: 2.5 gives 2 but 3.5 gives 4. At 1e7 floats are one apart, so
    // adding a half and flooring would turn 10000001 into 10000002. A result of -0 for -0.5 would
    // still compare equal to 0.
    const Case cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},
                          {1.5f, 2}, {2.4f, 2}, {2.6f, 3},   {-0.5f, 0},  {1e7f + 1, 1e7f + 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
    // Outside the int range the integer forms saturate instead of being undefined.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), INT_MAX);
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), INT_MIN);
    // NaN is nearer to neither end of the range and gives 0.
    EXPECT_EQ(Mathf::RoundToInt(NAN), 0);
}

TEST(Mathf, ClampsLerpsAndWraps) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    // Mixed int and float arguments pick the float forms.
    static_assert(Mathf::Clamp(2.5f, 0, 1) == 1.0f);
    // 0.5 is a double, yet the result is still a float.
    static_assert(std::is_same_v<decltype(Mathf::Max(0, 0.5)), float>);
    static_assert(std::is_same_v<decltype(Mathf::Min(3, 4)), int>);
    EXPECT_EQ(Mathf::Clamp(-1.5f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, 1.5f), 20.0f);
    EXPECT_EQ(Mathf::Lerp(10, 20, -1), 10.0f);
    // Only the unclamped form goes past the ends: 10 + 1.5 * 10 = 25.
    EXPECT_EQ(Mathf::LerpUnclamped(10, 20, 1.5f), 25.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends leave no range to divide by; the answer is 0.
    EXPECT_EQ(Mathf::InverseLerp(10, 10, 15), 0.0f);
    // Repeat stays in [0, length) for negative input too: -1 + 3 = 2.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1.0f);
    // The value climbs to 3 and falls back, with a period of 6: 4 is one past the top, giving 2,
    // and 7 is one into the next period, giving 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7, 3), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 2, 3), 2.0f);
    // Zero counts as positive, so the result is never 0 for it.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    // 3 * 0.25 - 2 * 0.125 = 0.5, so the curve passes through the middle; a t of 2 is clamped to
    // the end.
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 2), 10.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // An empty list gives 0 instead of reading a first element.
    EXPECT_EQ(Mathf::Max(std::initializer_list<int>{}), 0);
    // Rounding just past 1 gives no NaN.
    EXPECT_EQ(Mathf::Acos(1.0000001f), 0.0f);
    // -1.5 is taken as -1, the edge of the domain. The result is in radians.
    EXPECT_FLOAT_EQ(Mathf::Asin(-1.5f), -Mathf::PI / 2);
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(0));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(48));
    // 5 is one away from 4 and three from 8; 7 is one away from 8.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(5), 4);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(7), 8);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(1), 1);
}

TEST(Mathf, SmoothDampSettlesOnTheTargetWithoutPassingIt) {
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int i = 0; i < 300; ++i) {
        // The velocity is passed by reference and carried from call to call, so each smoothed
        // value needs its own. 300 steps of 1/60 s are 5 s, ten times the smoothing time.
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.5f, Mathf::Infinity, 1.0f / 60.0f);
        ASSERT_GE(value, previous);
        ASSERT_LE(value, 10.0f);
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // The speed limit holds: at most maxSpeed * dt per step from rest.
    float limited = 0.0f;
    float v = 0.0f;
    // Thirty steps of 0.1 s are 3 s, which at a limit of 2 per second allow a distance of 6.
    for (int i = 0; i < 30; ++i) limited = Mathf::SmoothDamp(limited, 100.0f, v, 0.1f, 2.0f, 0.1f);
    EXPECT_LE(limited, 2.0f * 3.0f + 1e-3f);

    // A paused clock (dt 0) sitting on the target keeps it at rest, not NaN.
    float still = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, still, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(still, 0.0f);
}

// A step that would carry past the target stops on it, at rest, from either side.
TEST(Mathf, SmoothDampStopsOnATargetItWouldPass) {
    const struct {
        float from, to, velocity;
    } cases[] = {{0, 10, 100}, {10, 0, -100}, {-5, 5, 120}};
    // Starting below, above and across zero shows that the stop depends on the direction of travel
    // and not on the sign of the value.
    for (const auto& c : cases) {
        float velocity = c.velocity;
        EXPECT_EQ(Mathf::SmoothDamp(c.from, c.to, velocity, 0.3f, Mathf::Infinity, 0.5f), c.to) << c.from;
        EXPECT_EQ(velocity, 0.0f) << c.from;
    }
    // Short of the target it keeps its velocity.
    float velocity = 10.0f;
    EXPECT_LT(Mathf::SmoothDamp(0.0f, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.1f), 10.0f);
    EXPECT_GT(velocity, 0.0f);
}

TEST(Mathf, PerlinNoiseIsSmoothRepeatableAndInUnitRange) {
    float minimum = 1.0f;
    float maximum = 0.0f;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 200; ++j) {
            // The odd spacing makes the samples fall at many different places inside the noise
            // cells, and x starts below zero so that negative cells are covered.
            float x = i * 0.173f - 17.0f;
            float y = j * 0.219f + 3.0f;
            float n = Mathf::PerlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            ASSERT_EQ(n, Mathf::PerlinNoise(x, y));
            // The bound also holds across cell borders, where a wrong blend would show as a jump.
            ASSERT_LT(Mathf::Abs(Mathf::PerlinNoise(x + 0.001f, y) - n), 0.01f) << x << ", " << y;
            minimum = Mathf::Min(minimum, n);
            maximum = Mathf::Max(maximum, n);
        }
    }
    // A constant 0.5 would pass the range checks above, so the samples must also spread out.
    EXPECT_LT(minimum, 0.25f);
    EXPECT_GT(maximum, 0.75f);
    EXPECT_EQ(Mathf::PerlinNoise(3.0f, -7.0f), 0.5f); // lattice points
    EXPECT_NE(Mathf::PerlinNoise(0.5f, 0.5f), Mathf::PerlinNoise(1.5f, 0.5f));
    // NaN is not passed on; it gives the middle value.
    EXPECT_EQ(Mathf::PerlinNoise(NAN, 1.0f), 0.5f);
}

// ---- vectors -----------------------------------------------------------------------

TEST(Vector, BasicsAndConversions) {
    constexpr Vector3 v = Vector3(1, 2, 3) * 2.0f - Vector3::One();
    static_assert(v == Vector3(1, 3, 5));
    // x cross y is z in any frame; with z pointing forward, away from the viewer, the frame is
    // left-handed.
    static_assert(Vector3::Cross(Vector3::Right(), Vector3::Up()) == Vector3::Forward());
    EXPECT_EQ(2.0f * Vector2(1, -1), Vector2(2, -2));
    EXPECT_EQ(v[2], 5.0f);
    Vector3 w = v;
    w[1] = 9;
    w += Vector3::One();
    EXPECT_EQ(w, Vector3(2, 10, 6));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(Vector3(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(2, 3, 4)), Vector3(2, 6, 12));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, 3), Vector3(2, 3, 4)), Vector3(1, 3, 3));
    // The default tolerance accepts a difference of 1e-6 and refuses one of 1e-3.
    EXPECT_TRUE(ApproxEqual(Vector3(1, 1, 1), Vector3(1, 1, 1.000001f)));
    EXPECT_FALSE(ApproxEqual(Vector3(1, 1, 1), Vector3(1, 1, 1.001f)));
    EXPECT_FALSE(ApproxEqual(Vector2(1, 1), Vector2(0.999f, 1)));
}

TEST(Vector, NormalizeLerpAndMove) {
    EXPECT_VEC3_NEAR(Vector3(3, 0, 4).Normalized(), Vector3(0.6f, 0, 0.8f), kTol);
    // A length of 9e-6 is too short to have a direction and gives zero, so a caller cannot count
    // on a unit vector.
    EXPECT_EQ(Vector3(9e-6f, 0, 0).Normalized(), Vector3::Zero());
    EXPECT_EQ(Vector3(3, 4, 0).Magnitude(), 5.0f);
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), Vector3(10, 0, 0), 2.0f), Vector3(10, 0, 0));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::Zero(), Vector3(10, 0, 0), 2.0f), Vector3(20, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    // A step longer than the way left ends on the target.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    EXPECT_VEC3_NEAR(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2), Vector3(0, 2, 0), kTol);
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2), Vector3(0, 1, 0));
    EXPECT_EQ(Vector3::Project(Vector3(2, 3, 4), Vector3(0, 5, 0)), Vector3(0, 3, 0));
    // Projecting onto a zero vector gives zero instead of dividing by its length.
    EXPECT_EQ(Vector3::Project(Vector3(2, 3, 4), Vector3::Zero()), Vector3::Zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(2, 3, 4), Vector3::Up()), Vector3(2, 0, 4));
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::Up()), Vector3(1, 1, 0));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(Vector, AnglesAreUnsignedUnlessSigned) {
    struct Case {
        Vector3 from, to;
        float angle;
    };
    // A zero vector has no direction and gives an angle of 0, but a length of 1e-3 is still enough
    // for the true 90.
    const Case cases[] = {
        {Vector3::Right(), Vector3::Forward(), 90}, {Vector3::Right(), Vector3::Left(), 180},
        {Vector3(1, 1, 0), Vector3::Right(), 45},   {Vector3::Up(), Vector3::Up() * 7, 0},
        {Vector3::Zero(), Vector3::Up(), 0},        {Vector3(0, 1e-3f, 0), Vector3::Back(), 90},
    };
    for (const Case& c : cases) EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
    // A positive signed angle is the same sense as a positive rotation about the axis.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Right(), Vector3::Back(), Vector3::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f);
    Vector3 turned = Quaternion::AngleAxis(30, Vector3::Up()) * Vector3::Right();
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::Right(), turned, Vector3::Up()), 30.0f, 1e-3f);
    // In two dimensions counter-clockwise is positive, from x towards y.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::Right(), Vector2(-1, -1)), 135.0f);
}

TEST(Vector, SlerpTurnsAlongTheArcAndBlendsTheLength) {
    // Direction and length are blended apart: halfway is 45 degrees between the two, with a length
    // of (1 + 3) / 2 = 2.
    EXPECT_VEC3_NEAR(Vector3::Slerp(Vector3::Right(), Vector3::Forward() * 3, 0.5f),
                     Vector3(std::sqrt(0.5f), 0, std::sqrt(0.5f)) * 2.0f, kTol);
    EXPECT_VEC3_NEAR(Vector3::Slerp(Vector3::Right(), Vector3::Forward(), 2.0f), Vector3::Forward(), kTol);
    // Opposite vectors have no single arc between them, so only the length and the right angle are
    // checked, not which way the turn goes.
    Vector3 half = Vector3::Slerp(Vector3::Right(), Vector3::Left(), 0.5f);
    EXPECT_NEAR(half.Magnitude(), 1.0f, kTol);
    EXPECT_NEAR(Vector3::Dot(half, Vector3::Right()), 0.0f, kTol);
    // With a zero end there is no arc to follow, and the result is that of a straight blend.
    EXPECT_VEC3_NEAR(Vector3::Slerp(Vector3::Zero(), Vector3(2, 0, 0), 0.5f), Vector3(1, 0, 0), kTol);
}

// ---- quaternions -------------------------------------------------------------------

TEST(Quaternion, EulerTurnsFollowTheLeftHandedConvention) {
    struct Case {
        Vector3 euler, in, out;
    };
    // A positive yaw turns forward to the right, a positive pitch turns forward down, and a
    // positive roll turns right up. In the {90, 90, 0} case the pitch leaves +x where it is, so
    // only the yaw moves it, to the back.
    const Case cases[] = {
        {{0, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{90, 0, 0}, Vector3::Forward(), Vector3::Down()},
        {{0, 0, 90}, Vector3::Right(), Vector3::Up()},
        {{90, 90, 0}, Vector3::Right(), Vector3::Back()},
        {{0, 90, 0}, Vector3::Forward(), Vector3::Right()},
        // z first, then x, then y, about the fixed axes: +x -> +y -> +z -> +x.
        {{90, 90, 90}, Vector3::Right(), Vector3::Right()},
        {{90, 90, 90}, Vector3::Up(), Vector3::Forward()},
        {{0, 180, 0}, Vector3(1, 2, 3), Vector3(-1, 2, -3)},
    };
    for (const Case& c : cases) {
        EXPECT_VEC3_NEAR(Quaternion::Euler(c.euler) * c.in, c.out, kTol);
        // Read from the right, this product applies z, then x, then y.
        Quaternion composed = Quaternion::AngleAxis(c.euler.y, Vector3::Up()) *
                              Quaternion::AngleAxis(c.euler.x, Vector3::Right()) *
                              Quaternion::AngleAxis(c.euler.z, Vector3::Forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(c.euler), composed));
    }
}

TEST(Quaternion, ProductAppliesTheRightFactorFirst) {
    Quaternion a = Quaternion::Euler(10, 70, -30);
    Quaternion b = Quaternion::Euler(-45, 5, 80);
    Vector3 v(0.3f, -2, 5);
    EXPECT_VEC3_NEAR((a * b) * v, a * (b * v), 1e-4f);
    EXPECT_VEC3_NEAR(Quaternion::Inverse(a) * (a * v), v, 1e-4f);
    EXPECT_TRUE(SameRotation(a * Quaternion::Inverse(a), Quaternion::Identity()));
    EXPECT_EQ(Quaternion(), Quaternion::Identity());
}

TEST(Quaternion, BoneTurnOnTheRightActsInTheBoneFrame) {
    // A bone whose forward points along world +x.
    Quaternion animated = Quaternion::Euler(0, 90, 0);
    ASSERT_TRUE(ApproxEqual(animated * Vector3::Forward(), Vector3::Right()));
    Quaternion bent = animated * Quaternion::Euler(90, 0, 0);
    // Pitching the bone's own forward down: about the bone's x axis, not the world's.
    EXPECT_VEC3_NEAR(bent * Vector3::Forward(), Vector3::Down(), kTol);
    Vector3 boneRight = animated * Vector3::Right();
    // A local turn on the right equals a turn on the left about the place where the local axis
    // points in the world, here the bone's right.
    EXPECT_TRUE(SameRotation(bent, Quaternion::AngleAxis(90, boneRight) * animated));
    // The same turn on the left would pitch about world x and leave this forward alone.
    EXPECT_VEC3_NEAR((Quaternion::Euler(90, 0, 0) * animated) * Vector3::Forward(), Vector3::Right(), kTol);
}

TEST(Quaternion, EulerAnglesInvertEulerIncludingTheGimbalEdge) {
    struct Case {
        Vector3 in;
        bool sameAngles; // x in (-90, 90): the very angles come back (modulo 360)
    };
    // An x outside [-90, 90] comes back as an equal rotation with other angles: (120, 10, 20) is
    // the same turn as (60, 190, 200). At 89.9 the rotation must still match, but the split
    // between y and z is too sensitive to rounding to be demanded.
    const Case cases[] = {
        {{0, 0, 0}, true},        {{10, 20, 30}, true},      {{-30, -60, -120}, true}, {{45, 180, 270}, true},
        {{300, 200, 100}, true},  {{0, 359.5f, 0.5f}, true}, {{89, 30, 40}, true},     {{-89, 30, 40}, true},
        {{89.9f, 30, 40}, false}, {{-89.9f, 30, 40}, false}, {{90, 30, 40}, false},    {{-90, 30, 40}, false},
        {{120, 10, 20}, false},   {{180, 0, 0}, false},      {{89.999f, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "Euler(" << c.in.x << ", " << c.in.y << ", " << c.in.z << ")");
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 out = q.EulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
        // x stays within 90 degrees of level; wrapped into [0, 360), the negative half shows as
        // 270 and up.
        EXPECT_TRUE(out.x <= 90.0f || out.x >= 270.0f) << out.x;
        EXPECT_TRUE(SameRotation(Quaternion::Euler(out), q, 0.01f));
        if (c.sameAngles) {
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(Mathf::DeltaAngle(out[i], c.in[i]), 0.0f, 2e-3f) << i;
        }
    }
    // On the lock y and z share an axis: z is 0 and y holds the combined turn.
    EXPECT_VEC3_NEAR(Quaternion::Euler(90, 30, 40).EulerAngles(), Vector3(90, 350, 0), 1e-3f);
    // Looking down, the combined turn is y - z = 30 - 40 = -10, shown as 350. Looking up, it is y
    // + z = 70.
    EXPECT_VEC3_NEAR(Quaternion::Euler(-90, 30, 40).EulerAngles(), Vector3(270, 70, 0), 1e-3f);
    EXPECT_EQ(Quaternion::Identity().EulerAngles(), Vector3::Zero());
}

TEST(Quaternion, LookAndFromToRotations) {
    EXPECT_VEC3_NEAR(Quaternion::LookRotation(Vector3::Right()) * Vector3::Forward(), Vector3::Right(), kTol);
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Right()), Quaternion::Euler(0, 90, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::Down()), Quaternion::Euler(90, 0, 0)));
    Vector3 dir = Vector3(1, 2, -3).Normalized();
    Quaternion look = Quaternion::LookRotation(dir);
    EXPECT_VEC3_NEAR(look * Vector3::Forward(), dir, kTol);
    EXPECT_NEAR((look * Vector3::Right()).y, 0.0f, kTol); // no roll: right stays level
    // A level right vector alone would also fit a view hanging upside down.
    EXPECT_GT((look * Vector3::Up()).y, 0.0f);
    // With an up given, the up vector is kept as far as the forward allows.
    Quaternion rolled = Quaternion::LookRotation(Vector3::Forward(), Vector3::Right());
    EXPECT_VEC3_NEAR(rolled * Vector3::Up(), Vector3::Right(), kTol);
    // A zero direction gives no rotation rather than NaN.
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Here forward is parallel to the default up, which leaves the roll without a reference, so
    // only forward is checked.
    EXPECT_VEC3_NEAR(Quaternion::LookRotation(Vector3::Up()) * Vector3::Forward(), Vector3::Up(), kTol);

    struct FromTo {
        Vector3 from, to;
    };
    // Opposite directions leave the turning axis open, and parallel ones need no turn; both must
    // still give a valid rotation. Lengths do not matter.
    for (FromTo c : {FromTo{Vector3::Right(), Vector3::Up()}, FromTo{Vector3(1, 2, 3), Vector3(-3, 0.5f, 2)},
                     FromTo{Vector3::Forward(), Vector3::Back()}, FromTo{Vector3::Up(), Vector3::Up() * 2}}) {
        Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_VEC3_NEAR(q * c.from.Normalized(), c.to.Normalized(), kTol);
        // Many rotations carry one direction to the other. The total angle must equal the angle
        // between them, which rules out an added twist.
        EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Identity()), Vector3::Angle(c.from, c.to), 1e-2f);
    }
}

TEST(Quaternion, InterpolationAndAngles) {
    Quaternion a = Quaternion::Euler(0, 10, 0);
    Quaternion b = Quaternion::Euler(0, 110, 0);
    EXPECT_NEAR(Quaternion::Angle(a, b), 100.0f, 1e-3f);
    // The cosine of half this angle differs from 1 by only about 1e-7, close to the resolution of
    // a float. An angle taken from that cosine alone would miss the tolerance.
    EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 10.05f, 0)), 0.05f, 1e-3f);
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 35, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 3.0f), b));
    // Beyond 1 the turn goes on at the same rate: 10 + 1.5 * 100 = 160.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 160, 0)));
    // Halfway is the point where a normalized straight blend and the arc agree, so the exact angle
    // can be expected.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0)));
    // The shorter way, whichever sign b carries.
    Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, negB, 0.5f), Quaternion::Euler(0, 60, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 40, 0)));
    // A limit larger than the remaining 100 degrees stops at b and does not pass it.
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(a, b, 500), b));
    EXPECT_TRUE(ApproxEqual(negB, b));

    float degrees = 0;
    Vector3 axis;
    Quaternion::AngleAxis(70, Vector3(0, 0, -2)).ToAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 70.0f, 1e-3f);
    // The axis comes back with length 1, though it was given with length 2.
    EXPECT_VEC3_NEAR(axis, Vector3::Back(), kTol);
    Quaternion::Identity().ToAngleAxis(degrees, axis);
    // A rotation of 0 has no particular axis, so only the angle is checked.
    EXPECT_EQ(degrees, 0.0f);
}

// ---- matrices ----------------------------------------------------------------------

TEST(Matrix4x4, TrsAgreesWithTheQuaternionAndInverts) {
    Vector3 position(1, -2, 3);
    Quaternion rotation = Quaternion::Euler(20, -75, 140);
    Vector3 scale(2, 0.5f, 3);
    Matrix4x4 trs = Matrix4x4::TRS(position, rotation, scale);
    Vector3 p(0.7f, 4, -1.5f);
    // The order is scale, then rotate, then move. Changing it would give a different point, as the
    // scale is not uniform.
    EXPECT_VEC3_NEAR(trs.MultiplyPoint3x4(p), position + rotation * Vector3::Scale(scale, p), 1e-4f);
    EXPECT_VEC3_NEAR(trs.MultiplyPoint(p), trs.MultiplyPoint3x4(p), 1e-4f);
    // Directions take the scale and rotation but not the position.
    EXPECT_VEC3_NEAR(trs.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-4f);
    EXPECT_TRUE(ApproxEqual(trs, Matrix4x4::Translate(position) * Matrix4x4::Rotate(rotation) *
                                     Matrix4x4::Scale(scale)));
    EXPECT_TRUE(ApproxEqual(trs * trs.Inverse(), Matrix4x4::Identity(), 1e-5f));
    EXPECT_VEC3_NEAR(trs.Inverse().MultiplyPoint3x4(trs.MultiplyPoint3x4(p)), p, 1e-4f);
    EXPECT_EQ(trs.GetPosition(), position);
    EXPECT_TRUE(SameRotation(trs.Rotation(), rotation));
    EXPECT_VEC3_NEAR(trs.LossyScale(), scale, 1e-5f);
    // A rotation has determinant 1, so only the scale counts: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(trs.Determinant(), 3.0f, 1e-5f);

    // Element access: (row, column), stored column by column.
    EXPECT_EQ(trs(0, 3), 1.0f);
    // Index 13 is 3 * 4 + 1, that is column 3, row 1: the y of the position.
    EXPECT_EQ(trs[13], -2.0f);
    EXPECT_EQ(trs.GetRow(1).w, -2.0f);
    EXPECT_EQ(trs.GetColumn(3), Vector4(1, -2, 3, 1));
    EXPECT_EQ(trs.Transpose().GetRow(3), trs.GetColumn(3));
    EXPECT_EQ(trs.Transpose().Transpose(), trs);

    // A general (projective) matrix inverts too; a singular one gives all zeros.
    Matrix4x4 projective = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100) * trs;
    EXPECT_TRUE(ApproxEqual(projective.Inverse() * projective, Matrix4x4::Identity(), 1e-4f));
    EXPECT_EQ(Matrix4x4::Scale(Vector3(1, 0, 1)).Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, PerspectiveMapsTheViewVolumeToClipSpace) {
    const float nearPlane = 0.5f, farPlane = 100.0f;
    Matrix4x4 projection = Matrix4x4::Perspective(90, 2.0f, nearPlane, farPlane);
    // After the divide by w, depth runs from -1 at the near plane to 1 at the far plane.
    EXPECT_VEC3_NEAR(projection.MultiplyPoint(Vector3(0, 0, nearPlane)), Vector3(0, 0, -1), kTol);
    EXPECT_VEC3_NEAR(projection.MultiplyPoint(Vector3(0, 0, farPlane)), Vector3(0, 0, 1), 1e-4f);
    // With a 90 degree vertical field the frustum's top edge is at y = depth; x = 2 depth.
    float depth = ((farPlane + nearPlane) * 10 - 2 * farPlane * nearPlane) / (farPlane - nearPlane) / 10;
    // At depth 10 the view reaches 10 up and, with an aspect of 2, 20 to the side, so this point
    // lies on the corner.
    EXPECT_VEC3_NEAR(projection.MultiplyPoint(Vector3(20, -10, 10)), Vector3(1, -1, depth), 1e-4f);
    Vector4 front = projection * Vector4(1, 2, 10, 1);
    Vector4 behind = projection * Vector4(1, 2, -10, 1);
    // w carries the forward distance, so its sign tells points in front of the camera from points
    // behind it.
    EXPECT_FLOAT_EQ(front.w, 10.0f);
    EXPECT_LT(behind.w, 0.0f);
    // Both z and w are negative here, and dividing them gives about 1.11.
    EXPECT_GT(projection.MultiplyPoint(Vector3(1, 2, -10)).z, 1.0f); // behind: outside the depth range

    // A camera at the origin that turned to face +x: view = inverse of its TRS.
    Quaternion cameraRotation = Quaternion::Euler(0, 90, 0);
    Matrix4x4 view = Matrix4x4::TRS(Vector3(0, 1, 0), cameraRotation, Vector3::One()).Inverse();
    Matrix4x4 viewProjection = projection * view;
    Vector4 ahead = viewProjection * Vector4(10, 1, 0, 1);
    Vector4 back = viewProjection * Vector4(-10, 1, 0, 1);
    // The point is 10 ahead of the camera and at its height, so w is 10.
    EXPECT_NEAR(ahead.w, 10.0f, 1e-4f);
    EXPECT_LT(back.w, 0.0f);
    // Its right is world -z: a point there shows on the right half of the view.
    EXPECT_GT(viewProjection.MultiplyPoint(Vector3(10, 1, -2)).x, 0.0f);
    // Height 3 is above the camera's height of 1, so the point shows in the upper half.
    EXPECT_GT(viewProjection.MultiplyPoint(Vector3(10, 3, 0)).y, 0.0f);

    Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 2, 1, 11);
    // The arguments are left, right, bottom, top, near and far: this point is the right bottom
    // corner on the near plane. The next one lies halfway between near 1 and far 11, so its depth
    // is 0.
    EXPECT_VEC3_NEAR(ortho.MultiplyPoint(Vector3(4, -2, 1)), Vector3(1, -1, -1), kTol);
    EXPECT_VEC3_NEAR(ortho.MultiplyPoint(Vector3(0, 1, 6)), Vector3(0, 0.5f, 0), kTol);
}

// ---- shapes and colours ------------------------------------------------------------

TEST(Shapes, BoundsRectRayAndPlane) {
    // The second argument is the full size; half of it reaches to each side of the centre.
    Bounds box(Vector3(0, 1, 0), Vector3(2, 2, 2));
    EXPECT_EQ(box.Min(), Vector3(-1, 0, -1));
    EXPECT_EQ(box.Size(), Vector3(2, 2, 2));
    // This is a corner, and the faces count as inside.
    EXPECT_TRUE(box.Contains(Vector3(1, 2, 1)));
    EXPECT_FALSE(box.Contains(Vector3(1.01f, 1, 0)));
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(2, 1, 0), Vector3(2, 2, 2)))); // touching
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(2.1f, 1, 0), Vector3(2, 2, 2))));
    EXPECT_EQ(box.ClosestPoint(Vector3(5, 1, 0.5f)), Vector3(1, 1, 0.5f));
    // The nearest point of the box is (1, 2, 0), 3 away in x and 3 in y.
    EXPECT_FLOAT_EQ(box.SqrDistance(Vector3(4, 5, 0)), 9.0f + 9.0f);
    EXPECT_EQ(box.SqrDistance(Vector3(0, 1, 0)), 0.0f);
    box.Encapsulate(Vector3(3, 0, 0));
    EXPECT_EQ(box.Max(), Vector3(3, 2, 1));
    // A box of zero size still counts as a point to be taken in.
    box.Encapsulate(Bounds(Vector3(0, -5, 0), Vector3::Zero()));
    EXPECT_EQ(box.Min(), Vector3(-1, -5, -1));
    // The amount is added to the whole size, so each side moves by 1.
    box.Expand(2);
    EXPECT_EQ(box.Min(), Vector3(-2, -6, -2));
    Bounds set;
    set.SetMinMax(Vector3(1, 2, 3), Vector3(3, 6, 9));
    EXPECT_EQ(set.center, Vector3(2, 4, 6));
    EXPECT_EQ(set.extents, Vector3(1, 2, 3));

    Rect rect(10, 20, 100, 50);
    EXPECT_EQ(rect.xMax(), 110.0f);
    EXPECT_EQ(rect.center(), Vector2(60, 45));
    EXPECT_TRUE(rect.Contains(Vector2(10, 20)));
    EXPECT_FALSE(rect.Contains(Vector2(110, 30))); // the far edges are outside
    EXPECT_TRUE(rect.Overlaps(Rect(100, 60, 50, 50)));
    // Rectangles that only touch do not overlap, unlike the boxes above.
    EXPECT_FALSE(rect.Overlaps(Rect(110, 20, 5, 5)));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));

    Ray ray(Vector3(0, 5, 0), Vector3(0, -10, 0));
    // The direction is normalized on construction, so distances along the ray are in world units:
    // two along it from height 5 is height 3.
    EXPECT_EQ(ray.direction, Vector3::Down());
    EXPECT_EQ(ray.GetPoint(2), Vector3(0, 3, 0));
    Plane ground(Vector3::Up(), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(ground.GetDistanceToPoint(Vector3(7, 4, 2)), 3.0f);
    float enter = -1;
    EXPECT_TRUE(ground.Raycast(ray, enter));
    // From height 5 down to the plane at height 1.
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::Up()), enter));
    // On a miss the distance still tells why: negative when the plane lies behind the origin, 0
    // when the ray runs parallel to it.
    EXPECT_LT(enter, 0.0f);
    EXPECT_FALSE(ground.Raycast(Ray(Vector3(0, 5, 0), Vector3::Right()), enter));
    EXPECT_EQ(enter, 0.0f);
}

TEST(Shapes, Colors) {
    // Three components give an opaque colour, while a default one is fully transparent.
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color().a, 0.0f);
    EXPECT_EQ(Color::Grey(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::Clear(), Color(0, 0, 0, 0));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
    // The blend factor is clamped to 1.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::Red(), 4), Color::Red());
    // The product works channel by channel, alpha included.
    EXPECT_EQ(Color::Red() * Color(0.5f, 1, 1, 0.5f), Color(0.5f, 0, 0, 0.5f));
    EXPECT_NE(Color::Red(), Color::Magenta());
}

} // namespace
} // namespace engine
