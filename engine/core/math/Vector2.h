/*
 * Does two-float arithmetic for planar positions and directions. The component operators, Dot, Min
 * and Max are the building blocks: VectorOps<Vector2> reaches them through the derived type to
 * make lengths, Lerp, Angle and compound assignment, so a change to one of them carries over to
 * those as well.
 */
#pragma once

#include "engine/core/math/VectorOps.h"

#include <cmath>

namespace engine {

// A two-component float vector (screen and UI positions, sticks, texture coordinates).
// Equality is exact; use ApproxEqual for a tolerance.
struct Vector2 : VectorOps<Vector2> {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }

    // An index of 0 gives x and any other value gives y, with no range check, so keep i to 0 or 1.
    constexpr float operator[](int i) const { return i == 0 ? x : y; }
    constexpr float& operator[](int i) { return i == 0 ? x : y; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // Plain float division with no test for zero; Normalized checks the length before it divides
    // by it.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    // Component-wise product and quotient.
    constexpr Vector2 operator*(const Vector2& o) const { return {x * o.x, y * o.y}; }
    constexpr Vector2 operator/(const Vector2& o) const { return {x / o.x, y / o.y}; }
    constexpr bool operator==(const Vector2& o) const { return x == o.x && y == o.y; }
    constexpr bool operator!=(const Vector2& o) const { return !(*this == o); }
    using VectorOps<Vector2>::operator*=;
    // Declaring this overload hides the inherited operator*= by name; the using line above brings
    // the scalar form back, so v *= 2.0f still compiles.
    Vector2& operator*=(const Vector2& o) { return *this = *this * o; }

    constexpr float MaxComponent() const { return x > y ? x : y; }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return a * b; }
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // v turned 90 degrees counter-clockwise.
    static constexpr Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // The angle from `from` to `to` in degrees, positive counter-clockwise, -180..180.
    static float SignedAngle(const Vector2& from, const Vector2& to) {
        // The sign comes from the 2D cross product: from (1, 0) to (0, 1) it is 1 * 1 - 0 * 0 = 1,
        // giving +90; swapped it is -1, giving -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
};

} // namespace engine
