/*
 * Makes rotations from angles, axes and directions, blends them, and converts them back to angles.
 * Constructors work with half angles, and LookRotation goes through an orthonormal set of axes.
 * Since q and -q are the same rotation, the blends, Angle and ApproxEqual each deal with the sign
 * themselves. Input without a usable direction or length falls back to identity or a fixed axis
 * instead of dividing by almost zero.
 */
#include "engine/core/math/Quaternion.h"

#include <cmath>

namespace engine {

namespace {

// Compared with squared lengths in LookRotation and Inverse, where it means a length of 1e-5, but
// with plain lengths in NormalizedSlow and ToAngleAxis.
constexpr float kTiny = 1e-10f;
// Below this cosine of the x turn, y and z turn about the same axis (gimbal lock).
constexpr float kGimbalCosine = 1e-5f;

Quaternion Negated(const Quaternion& q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

// An angle from atan2 in radians as degrees in [0, 360).
float ToPositiveDegrees(float radians) {
    float degrees = radians * Mathf::Rad2Deg;
    // -90 becomes 270. A tiny negative angle can round to exactly 360 after the addition, which
    // the next line folds to 0.
    if (degrees < 0.0f) degrees += 360.0f;
    if (degrees >= 360.0f || degrees == 0.0f) degrees = 0.0f; // also turns -0 into 0
    return degrees;
}

// The rotation whose matrix has the unit columns right, up and forward.
Quaternion FromColumns(const Vector3& right, const Vector3& up, const Vector3& forward) {
    float m00 = right.x, m10 = right.y, m20 = right.z;
    float m01 = up.x, m11 = up.y, m21 = up.z;
    float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The trace is 4w² - 1, so here w is above one half and s = 4w is a good divisor. The other
    // branches start from the largest diagonal entry for the same reason: a half turn about y has
    // w = 0, takes the m11 branch with s = 4 and gets y = 1.
    if (trace > 0.0f) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 unit = axis.Normalized();
    if (unit == Vector3::Zero()) return Identity();
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // EulerAngles assumes exactly this product order; change both together.
    return AngleAxis(yDegrees, Vector3::Up()) * AngleAxis(xDegrees, Vector3::Right()) *
           AngleAxis(zDegrees, Vector3::Forward());
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    float cosine = Vector3::Dot(a, b);
    if (cosine >= 1.0f - 1e-6f) return Identity();
    // Opposite directions have a vanishing cross product, so any perpendicular axis serves for the
    // half turn.
    if (cosine <= -1.0f + 1e-6f) return AngleAxis(180.0f, Vector3::AnyPerpendicular(a));
    Vector3 axis = Vector3::Cross(a, b);
    // The cross product has length sin and w is 1 + cos, which are in the ratio of the half
    // angle's sine and cosine. Normalising therefore halves the angle without trigonometry: for 90
    // degrees, lengths 1 and 1 become 0.7071 each.
    return Quaternion{axis.x, axis.y, axis.z, 1.0f + cosine}.Normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 right = Vector3::Cross(upwards, f);
    // Also taken for a zero upwards, which cannot define a right axis either.
    if (right.SqrMagnitude() < kTiny) return FromToRotation(Vector3::Forward(), f);
    right.Normalize();
    // Recomputed to be perpendicular to f; it is already of unit length because f and right are
    // perpendicular unit vectors.
    Vector3 up = Vector3::Cross(f, right);
    return FromColumns(right, up, f);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float norm = Dot(q, q);
    if (norm < kTiny) return Identity();
    // Dividing by the squared norm keeps q * Inverse(q) at identity even when q is not of unit
    // length.
    return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The half angle of the relative turn from its vector and scalar parts: exact for
    // small angles too.
    Quaternion r = Inverse(a) * b;
    float sine = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    // The absolute value picks the shorter way: a relative turn of 270 degrees reads as 90.
    return 2.0f * std::atan2(sine, Mathf::Abs(r.w)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // A negative dot means b's other sign is nearer to a; without the flip the blend would go the
    // long way round.
    Quaternion end = Dot(a, b) < 0.0f ? Negated(b) : b;
    return Quaternion{a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                      a.w + (end.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float cosine = Dot(a, b);
    Quaternion end = b;
    if (cosine < 0.0f) {
        cosine = -cosine;
        end = Negated(b);
    }
    // Below roughly 3.6 degrees of rotation the sine divisor gets close to zero, and a straight
    // blend is nearly the same.
    if (cosine > 0.9995f) return LerpUnclamped(a, end, t);
    float angle = std::acos(Mathf::Clamp(cosine, -1.0f, 1.0f));
    float sine = std::sin(angle);
    // The weights are 1 and 0 at t = 0. Halfway through a 90 degree turn the quaternion angle is
    // 45 degrees and both are 0.3827 / 0.7071 = 0.541.
    float wa = std::sin((1.0f - t) * angle) / sine;
    float wb = std::sin(t * angle) / sine;
    return Quaternion{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb,
                      a.w * wa + end.w * wb}
        .Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // 30 degrees allowed out of 90 gives t = 1/3. Only the upper end is capped, so a negative
    // delta turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::NormalizedSlow(float squaredNorm) const {
    const float norm = std::sqrt(squaredNorm);
    if (norm < kTiny) return Identity();
    return {x / norm, y / norm, z / norm, w / norm};
}

Vector3 Quaternion::EulerAngles() const {
    Quaternion q = Normalized();
    // The rotation matrix entries that the decomposition reads (row, column).
    float r00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    float r01 = 2.0f * (q.x * q.y - q.w * q.z);
    float r02 = 2.0f * (q.x * q.z + q.w * q.y);
    float r10 = 2.0f * (q.x * q.y + q.w * q.z);
    float r11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    float r12 = 2.0f * (q.y * q.z - q.w * q.x);
    float r20 = 2.0f * (q.x * q.z - q.w * q.y);
    float r21 = 2.0f * (q.y * q.z + q.w * q.x);
    float r22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    // R = Ry Rx Rz: row 1 is (cos x sin z, cos x cos z, -sin x).
    float cosX = std::sqrt(r10 * r10 + r11 * r11);
    // cosX is a square root and so not negative, which keeps x within -90..90 before wrapping.
    float ax = std::atan2(-r12, cosX);
    float ay;
    float az;
    if (cosX > kGimbalCosine) {
        ay = std::atan2(r02, r22);
        // z from what remains after undoing y, which stays accurate near the lock.
        float sy = std::sin(ay);
        float cy = std::cos(ay);
        az = std::atan2(sy * r21 - cy * r01, cy * r00 - sy * r20);
    } else {
        // With z set to 0, these entries are -sin y and cos y, so y takes the combined turn:
        // Euler(90, 30, 10) reads back as about (90, 20, 0).
        ay = std::atan2(-r20, r00);
        az = 0.0f;
    }
    return {ToPositiveDegrees(ax), ToPositiveDegrees(ay), ToPositiveDegrees(az)};
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
    Quaternion q = Normalized();
    float sine = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // A negative w gives more than 180 degrees: w = -0.7071 reads as 270.
    degrees = 2.0f * std::atan2(sine, q.w) * Mathf::Rad2Deg;
    axis = sine > kTiny ? Vector3{q.x / sine, q.y / sine, q.z / sine} : Vector3::Right();
}

bool ApproxEqual(const Quaternion& a, const Quaternion& b, float eps) {
    auto close = [eps](const Quaternion& p, const Quaternion& q) {
        return Mathf::Abs(p.x - q.x) <= eps && Mathf::Abs(p.y - q.y) <= eps && Mathf::Abs(p.z - q.z) <= eps &&
               Mathf::Abs(p.w - q.w) <= eps;
    };
    return close(a, b) || close(a, Negated(b));
}

} // namespace engine
