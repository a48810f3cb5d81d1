/*
 * Interpolates directions along an arc: Slerp clamps t and hands over to SlerpUnclamped, which
 * turns unit vectors and scales the result by a separately interpolated length.
 */
#include "engine/core/math/Vector3.h"

#include <cmath>

namespace engine {

Vector3 Vector3::AnyPerpendicular(const Vector3& unit) {
    // Crossing with a nearly parallel axis would give almost zero, so once x reaches 0.9 in size
    // Up replaces Right.
    Vector3 other = Mathf::Abs(unit.x) < 0.9f ? Right() : Up();
    return Cross(unit, other).Normalized();
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lengthA = a.Magnitude();
    float lengthB = b.Magnitude();
    // A near-zero vector has no usable direction to turn, so blend in a straight line.
    if (lengthA < kNormalizeEpsilon || lengthB < kNormalizeEpsilon) return LerpUnclamped(a, b, t);
    Vector3 unitA = a / lengthA;
    Vector3 unitB = b / lengthB;
    float cosine = Mathf::Clamp(Dot(unitA, unitB), -1.0f, 1.0f);
    float angle = std::acos(cosine);
    float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    if (angle < 1e-6f) return LerpUnclamped(unitA, unitB, t).Normalized() * length;
    // The unit vector at a right angle to unitA in the plane of the turn.
    Vector3 across = unitB - unitA * cosine;
    // Opposite inputs cancel to zero here (unitB = -unitA, cosine -1), so an arbitrary
    // perpendicular picks the plane of the half turn.
    across = across.Magnitude() > 1e-4f ? across.Normalized() : AnyPerpendicular(unitA);
    float turned = angle * t;
    return (unitA * std::cos(turned) + across * std::sin(turned)) * length;
}

} // namespace engine
