/*
 * Gives four floats the same arithmetic as the shorter vectors, with w treated like the other
 * components in sums, Dot and equality. VectorOps<Vector4> builds length, interpolation,
 * projection and angles on these operators, so w counts in those too. Converting down to Vector3
 * or Vector2 just leaves components out, with no division by w.
 */
#pragma once

#include "engine/core/math/Vector3.h"
#include "engine/core/math/VectorOps.h"

namespace engine {

// A four-component float vector (homogeneous points, matrix rows and columns).
// Equality is exact; use ApproxEqual for a tolerance.
struct Vector4 : VectorOps<Vector4> {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w keeps its member default of 0.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // w is 0.
    explicit constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    // In homogeneous use, a w of 1 makes a point that translation moves, and 0 a direction that it
    // leaves alone.
    constexpr Vector4(const Vector3& v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w.
    explicit constexpr operator Vector3() const { return {x, y, z}; }
    // Drops z and w.
    explicit constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Any index other than 0, 1 or 2 falls through to w, without a range check.
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr Vector4 operator+(const Vector4& o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vector4 operator-(const Vector4& o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    constexpr Vector4 operator/(float s) const { return {x / s, y / s, z / s, w / s}; }
    constexpr bool operator==(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }
    constexpr bool operator!=(const Vector4& o) const { return !(*this == o); }

    // A signed maximum: (-5, 1, 0, 0) gives 1, not 5. ApproxEqual passes in Max(d, -d), so there
    // it yields the largest absolute difference.
    constexpr float MaxComponent() const { return Mathf::Max(Mathf::Max(x, y), Mathf::Max(z, w)); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // The way to multiply component by component; unlike Vector2, this type has no operator*
    // taking two vectors.
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
};

} // namespace engine
