/*
 * Builds transforms and projections as column-major matrices, applies them to points and
 * directions, and inverts them or reads rotation and scale back. Products all reduce to the matrix
 * times Vector4 operator: the matrix product runs it once per column, and the point and direction
 * helpers differ in the w they supply and in whether they divide afterwards. Determinant and
 * Inverse start from the same 2x2 minors.
 */
#include "engine/core/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    Matrix4x4 r = Rotate(rotation);
    for (int row = 0; row < 3; ++row) {
        // Scaling the columns equals multiplying by a scale matrix on the right, so scale acts
        // before the turn.
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r.SetColumn(3, Vector4(position, 1.0f));
    return r;
}

Matrix4x4 Matrix4x4::Translate(const Vector3& offset) {
    Matrix4x4 t = Identity();
    t.SetColumn(3, Vector4(offset, 1.0f));
    return t;
}

// Each brace group is a column, the image of one axis. For a quarter turn about y, yy and wy are
// 0.5, so the first group is (0, 0, -1). The quaternion must be of unit length, since nothing here
// normalises it.
Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{1.0f - 2.0f * (yy + zz), 2.0f * (xy + wz), 2.0f * (xz - wy), 0.0f},
            {2.0f * (xy - wz), 1.0f - 2.0f * (xx + zz), 2.0f * (yz + wx), 0.0f},
            {2.0f * (xz + wy), 2.0f * (yz - wx), 1.0f - 2.0f * (xx + yy), 0.0f},
            {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
    return {
        {s.x, 0.0f, 0.0f, 0.0f}, {0.0f, s.y, 0.0f, 0.0f}, {0.0f, 0.0f, s.z, 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    float depth = zFar - zNear;
    Matrix4x4 p;
    p(0, 0) = f / aspect;
    p(1, 1) = f;
    // With zNear 1 and zFar 3 the two depth terms are 2 and -3: depth 1 gives (2 - 3) / 1 = -1 and
    // depth 3 gives (6 - 3) / 3 = 1. The planes must differ.
    p(2, 2) = (zFar + zNear) / depth;
    p(2, 3) = -2.0f * zFar * zNear / depth;
    p(3, 2) = 1.0f;
    return p;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 o = Identity();
    // Left 0 and right 10 give scale 0.2 and offset -1, so x = 10 lands on 1. Opposite bounds must
    // differ.
    o(0, 0) = 2.0f / (right - left);
    o(1, 1) = 2.0f / (top - bottom);
    o(2, 2) = 2.0f / (zFar - zNear);
    o(0, 3) = -(right + left) / (right - left);
    o(1, 3) = -(top + bottom) / (top - bottom);
    o(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return o;
}

Quaternion Matrix4x4::Rotation() const {
    // Column 0 is not read, so a mirrored x axis does not show in the result.
    return Quaternion::LookRotation(Vector3(GetColumn(2)), Vector3(GetColumn(1)));
}

Vector3 Matrix4x4::LossyScale() const {
    // Lengths carry no sign: a scale of -2 reads back as 2.
    return {Vector3(GetColumn(0)).Magnitude(), Vector3(GetColumn(1)).Magnitude(),
            Vector3(GetColumn(2)).Magnitude()};
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& b) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c) r.SetColumn(c, *this * b.GetColumn(c));
    return r;
}

Vector4 Matrix4x4::operator*(const Vector4& v) const {
    return GetColumn(0) * v.x + GetColumn(1) * v.y + GetColumn(2) * v.z + GetColumn(3) * v.w;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    Vector4 h = *this * Vector4(p, 1.0f);
    // Needs a nonzero w; under Perspective that excludes points at view depth 0.
    return Vector3(h) / h.w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
    return Vector3(*this * Vector4(p, 1.0f));
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
    return Vector3(*this * Vector4(v, 0.0f));
}

Matrix4x4 Matrix4x4::Transpose() const {
    Matrix4x4 t;
    for (int r = 0; r < 4; ++r) t.SetColumn(r, GetRow(r));
    return t;
}

namespace {

// The 2x2 minors of the top two rows (s) and the bottom two rows (c) of a matrix, from
// which the determinant and the adjugate are built (Laplace expansion by row pairs).
struct Minors {
    // Both arrays run over the column pairs 01, 02, 03, 12, 13, 23 in that order; the formulas
    // below depend on it.
    float s[6];
    float c[6];
};

Minors MinorsOf(const Matrix4x4& a) {
    auto e = [&a](int r, int c) { return a(r, c); };
    return {{e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1), e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2),
             e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3), e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2),
             e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3), e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3)},
            {e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1), e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2),
             e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3), e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2),
             e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3), e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3)}};
}

float DeterminantOf(const Minors& n) {
    const float* s = n.s;
    const float* c = n.c;
    // Each top minor meets the bottom minor of the other two columns. For diag(2, 3, 4, 1) only
    // s[0] * c[5] = 6 * 4 = 24 remains.
    return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
}

} // namespace

float Matrix4x4::Determinant() const {
    return DeterminantOf(MinorsOf(*this));
}

Matrix4x4 Matrix4x4::Inverse() const {
    Minors n = MinorsOf(*this);
    float det = DeterminantOf(n);
    // Tested before the division by det; isfinite also catches overflow and NaN from the entries.
    if (det == 0.0f || !std::isfinite(det)) return Zero();
    const float* s = n.s;
    const float* c = n.c;
    auto a = [this](int r, int col) { return (*this)(r, col); };
    float k = 1.0f / det;
    Matrix4x4 b;
    // Entries are transposed cofactors over the determinant: columns 0 and 1 use the bottom
    // minors, columns 2 and 3 the top ones. For diag(2, 3, 4, 1) this entry is 3 * 4 / 24 = 0.5.
    b(0, 0) = (a(1, 1) * c[5] - a(1, 2) * c[4] + a(1, 3) * c[3]) * k;
    b(0, 1) = (-a(0, 1) * c[5] + a(0, 2) * c[4] - a(0, 3) * c[3]) * k;
    b(0, 2) = (a(3, 1) * s[5] - a(3, 2) * s[4] + a(3, 3) * s[3]) * k;
    b(0, 3) = (-a(2, 1) * s[5] + a(2, 2) * s[4] - a(2, 3) * s[3]) * k;
    b(1, 0) = (-a(1, 0) * c[5] + a(1, 2) * c[2] - a(1, 3) * c[1]) * k;
    b(1, 1) = (a(0, 0) * c[5] - a(0, 2) * c[2] + a(0, 3) * c[1]) * k;
    b(1, 2) = (-a(3, 0) * s[5] + a(3, 2) * s[2] - a(3, 3) * s[1]) * k;
    b(1, 3) = (a(2, 0) * s[5] - a(2, 2) * s[2] + a(2, 3) * s[1]) * k;
    b(2, 0) = (a(1, 0) * c[4] - a(1, 1) * c[2] + a(1, 3) * c[0]) * k;
    b(2, 1) = (-a(0, 0) * c[4] + a(0, 1) * c[2] - a(0, 3) * c[0]) * k;
    b(2, 2) = (a(3, 0) * s[4] - a(3, 1) * s[2] + a(3, 3) * s[0]) * k;
    b(2, 3) = (-a(2, 0) * s[4] + a(2, 1) * s[2] - a(2, 3) * s[0]) * k;
    b(3, 0) = (-a(1, 0) * c[3] + a(1, 1) * c[1] - a(1, 2) * c[0]) * k;
    b(3, 1) = (a(0, 0) * c[3] - a(0, 1) * c[1] + a(0, 2) * c[0]) * k;
    b(3, 2) = (-a(3, 0) * s[3] + a(3, 1) * s[1] - a(3, 2) * s[0]) * k;
    b(3, 3) = (a(2, 0) * s[3] - a(2, 1) * s[1] + a(2, 2) * s[0]) * k;
    return b;
}

bool ApproxEqual(const Matrix4x4& a, const Matrix4x4& b, float eps) {
    for (int i = 0; i < 16; ++i) {
        // The tolerance is absolute, so large translations get no extra slack.
        if (Mathf::Abs(a.m[i] - b.m[i]) > eps) return false;
    }
    return true;
}

} // namespace engine
