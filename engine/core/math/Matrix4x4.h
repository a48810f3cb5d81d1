#pragma once

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"

namespace engine {

// A 4x4 float matrix acting on column vectors (M * v), stored column by column:
// m[column * 4 + row]. (row, column) reads an element; a 3D point is (x, y, z, 1), a
// direction (x, y, z, 0), and the translation sits in column 3. A * B applies B first.
//
// Projections: view space is the camera's own frame, x right, y up and z forward (the
// view matrix is the inverse of the camera's TRS with unit scale), so a point in front
// of the camera has positive view z, its depth along the view. Perspective and Ortho
// map the view volume to clip space with x, y and z each in -1..1 after the divide by
// w: x = -1 left, y = -1 bottom, z = -1 on the near plane and +1 on the far plane.
// For Perspective, w is the view depth, so a point behind the camera has w < 0.
struct Matrix4x4 {
    float m[16] = {};

    constexpr Matrix4x4() = default;
    // From four columns.
    constexpr Matrix4x4(const Vector4& c0, const Vector4& c1, const Vector4& c2, const Vector4& c3)
        : m{c0.x, c0.y, c0.z, c0.w, c1.x, c1.y, c1.z, c1.w, c2.x, c2.y, c2.z, c2.w, c3.x, c3.y, c3.z, c3.w} {}

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        return {{1.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 1.0f, 0.0f, 0.0f},
                {0.0f, 0.0f, 1.0f, 0.0f},
                {0.0f, 0.0f, 0.0f, 1.0f}};
    }
    // Scale first, then rotate, then move: TRS(p, r, s) * v == p + r * (s * v).
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    static Matrix4x4 Translate(const Vector3& offset);
    static Matrix4x4 Rotate(const Quaternion& rotation);
    static Matrix4x4 Scale(const Vector3& scale);
    // fovYDegrees is the full vertical angle; aspect is width over height.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    // Column-major index 0..15.
    constexpr float operator[](int index) const { return m[index]; }
    constexpr float& operator[](int index) { return m[index]; }

    constexpr Vector4 GetColumn(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vector4 GetRow(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void SetColumn(int c, const Vector4& v) {
        for (int r = 0; r < 4; ++r) m[c * 4 + r] = v[r];
    }
    constexpr void SetRow(int r, const Vector4& v) {
        for (int c = 0; c < 4; ++c) m[c * 4 + r] = v[c];
    }
    // Column 3 as a point.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    // The rotation of an affine TRS matrix (its scale divided out).
    Quaternion Rotation() const;
    // The lengths of the first three columns.
    Vector3 LossyScale() const;

    Matrix4x4 operator*(const Matrix4x4& b) const;
    Vector4 operator*(const Vector4& v) const;
    constexpr bool operator==(const Matrix4x4& o) const {
        for (int i = 0; i < 16; ++i) {
            if (m[i] != o.m[i]) return false;
        }
        return true;
    }
    constexpr bool operator!=(const Matrix4x4& o) const { return !(*this == o); }

    // The point transformed with the full matrix and divided by the resulting w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // The point transformed by the upper three rows (an affine matrix; no divide).
    Vector3 MultiplyPoint3x4(const Vector3& p) const;
    // The direction transformed by the upper-left 3x3 part (no translation).
    Vector3 MultiplyVector(const Vector3& v) const;

    float Determinant() const;
    // The general inverse; a singular matrix (determinant 0) gives Zero().
    Matrix4x4 Inverse() const;
    Matrix4x4 Transpose() const;
};

bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps = 1e-5f);

} // namespace engine
