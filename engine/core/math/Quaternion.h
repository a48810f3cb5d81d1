#pragma once

#include "engine/core/math/Vector3.h"

namespace engine {

// A rotation as a unit quaternion (x, y, z the vector part, w the scalar part).
//
// The world is left-handed with y up, z forward and x right; a positive angle about an
// axis turns clockwise when seen looking along +axis from the origin. So a quarter turn
// about y takes +x to -z, about x takes +z to -y, and about z takes +x to +y.
//
// a * b is the rotation b followed by a: (a * b) * v == a * (b * v). A turn expressed
// in an object's own frame is multiplied on the right: rotation * Euler(...).
//
// Euler(x, y, z) turns z degrees about the z axis, then x about the x axis, then y about
// the y axis, each about the fixed world axes:
//   Euler(x, y, z) == AngleAxis(y, Up) * AngleAxis(x, Right) * AngleAxis(z, Forward).
// EulerAngles() inverts it, with x in [0, 90] or [270, 360) and every angle in [0, 360).
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // A turn of `degrees` about `axis` (normalised here; a zero axis gives identity).
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The rotation that takes +z to `forward` and keeps +y as close to `upwards` as it can.
    // A zero forward gives identity; an upwards along forward gives the shortest turn
    // from +z to forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::Up());
    // The shortest rotation that takes the direction of `from` to the direction of `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The inverse rotation (the conjugate over the squared norm).
    static Quaternion Inverse(const Quaternion& q);
    // The angle in degrees of the rotation that takes a to b, 0..180.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Component blend along the shorter way, normalised; t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Constant-speed turn along the shorter way; t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // from turned toward to by at most maxDegreesDelta.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    // The unit quaternion of the same rotation (identity for a zero one). A quaternion
    // already of unit length comes back as it is, so normalising on every write is cheap.
    Quaternion Normalized() const {
        const float n2 = x * x + y * y + z * z + w * w;
        if (n2 > 0.999999f && n2 < 1.000001f) return *this;
        return NormalizedSlow(n2);
    }
    void Normalize() { *this = Normalized(); }
    Quaternion NormalizedSlow(float squaredNorm) const;
    // The Euler angles (degrees, each in [0, 360)) that Euler turns back into this rotation.
    // Where x is at +-90 the y and z turns share an axis; then z is 0 and y holds the turn.
    Vector3 EulerAngles() const;
    // The turn as an angle in degrees (0..360) about a unit axis; identity gives 0 about +x.
    void ToAngleAxis(float& degrees, Vector3& axis) const;

    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Quaternion& operator*=(const Quaternion& b) { return *this = *this * b; }
    // v rotated.
    constexpr Vector3 operator*(const Vector3& v) const {
        // v + 2w (q x v) + 2 q x (q x v), with q the vector part.
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    constexpr bool operator==(const Quaternion& o) const {
        return x == o.x && y == o.y && z == o.z && w == o.w;
    }
    constexpr bool operator!=(const Quaternion& o) const { return !(*this == o); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
};

// True when a and b are the same rotation within eps per component (q and -q are the
// same rotation).
bool ApproxEqual(const Quaternion& a, const Quaternion& b, float eps = 1e-5f);

} // namespace engine
