#pragma once

#include "engine/core/math/Mathf.h"

#include <cmath>

namespace engine {

// What Vector2, Vector3 and Vector4 share. Each vector type V defines its components,
// its component-wise operators (+, -, unary -, * and / by a scalar), Scale, Min, Max
// and Dot; everything built from those lives here once.
template <typename V>
struct VectorOps {
    float SqrMagnitude() const { return V::Dot(Self(), Self()); }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    // The unit vector in the same direction, or zero when the magnitude is below 1e-5.
    V Normalized() const {
        float m = Magnitude();
        return m > kNormalizeEpsilon ? Self() / m : V();
    }
    void Normalize() { MutableSelf() = Normalized(); }

    static float Distance(const V& a, const V& b) { return (a - b).Magnitude(); }
    static float SqrDistance(const V& a, const V& b) { return (a - b).SqrMagnitude(); }
    // a + (b - a) t with t clamped to 0..1.
    static V Lerp(const V& a, const V& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static V LerpUnclamped(const V& a, const V& b, float t) { return a + (b - a) * t; }
    // current moved in a straight line toward target by at most maxDistanceDelta.
    static V MoveTowards(const V& current, const V& target, float maxDistanceDelta) {
        V delta = target - current;
        float sqr = delta.SqrMagnitude();
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        return current + delta / std::sqrt(sqr) * maxDistanceDelta;
    }
    // v shortened to maxLength when it is longer.
    static V ClampMagnitude(const V& v, float maxLength) {
        float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
        return v;
    }
    // v projected onto the line along onNormal; zero when onNormal is (nearly) zero.
    static V Project(const V& v, const V& onNormal) {
        float sqr = V::Dot(onNormal, onNormal);
        if (sqr < kProjectEpsilon) return V();
        return onNormal * (V::Dot(v, onNormal) / sqr);
    }
    // direction mirrored by the plane with the given unit normal.
    static V Reflect(const V& direction, const V& normal) {
        return direction - normal * (2.0f * V::Dot(normal, direction));
    }
    // The unsigned angle between two vectors in degrees, 0..180; 0 when either is zero.
    static float Angle(const V& from, const V& to) {
        float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kAngleEpsilon) return 0.0f;
        float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
        return std::acos(cosine) * Mathf::Rad2Deg;
    }
    // A spring toward target like Mathf::SmoothDamp, on the whole vector: the step is
    // limited to maxSpeed and the result never passes the target.
    static V SmoothDamp(const V& current, const V& target, V& currentVelocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        V limitedTarget = current - change;
        V temp = (currentVelocity + change * omega) * deltaTime;
        currentVelocity = (currentVelocity - temp * omega) * decay;
        V output = limitedTarget + (change + temp) * decay;
        if (V::Dot(target - current, output - target) > 0.0f) {
            output = target;
            currentVelocity = V();
        }
        return output;
    }

    constexpr V& operator+=(const V& o) { return MutableSelf() = Self() + o; }
    constexpr V& operator-=(const V& o) { return MutableSelf() = Self() - o; }
    constexpr V& operator*=(float s) { return MutableSelf() = Self() * s; }
    constexpr V& operator/=(float s) { return MutableSelf() = Self() / s; }
    friend constexpr V operator*(float s, const V& v) { return v * s; }

    // Component-wise comparison within eps.
    friend bool ApproxEqual(const V& a, const V& b, float eps = 1e-5f) {
        V d = a - b;
        return V::Max(d, -d).MaxComponent() <= eps;
    }

    static constexpr float kNormalizeEpsilon = 1e-5f;
    static constexpr float kProjectEpsilon = 1e-15f;
    static constexpr float kAngleEpsilon = 1e-15f;

private:
    constexpr const V& Self() const { return static_cast<const V&>(*this); }
    constexpr V& MutableSelf() { return static_cast<V&>(*this); }
};

} // namespace engine
