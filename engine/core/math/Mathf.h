#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <type_traits>

namespace engine {

// Arithmetic arguments of which at least one is floating point.
template <typename... T>
concept FloatMix = (std::is_arithmetic_v<T> && ...) && (std::is_floating_point_v<T> || ...);

// Scalar maths in 32-bit float. Angles are in degrees unless a name says otherwise
// (Sin, Cos, Tan take radians, the inverse functions return radians).
//
// Angle conventions: a signed angle lies in (-180, 180]; DeltaAngle(a, b) is the
// shortest turn from a to b in that range. LerpAngle and MoveTowardsAngle step along
// that shortest turn and do not wrap their result (LerpAngle(350, 10, 0.5) is 360).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), as used by Approximately.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    // Mixed arguments with a floating point one (Clamp(f, 0, 1)) work in float.
    template <typename A, typename B, typename C>
    requires FloatMix<A, B, C>
    static constexpr float Clamp(A value, B min, C max) {
        return Clamp(static_cast<float>(value), static_cast<float>(min), static_cast<float>(max));
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // a + (b - a) t with t clamped to 0..1.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to 0..1; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // t wrapped into [0, length].
    static float Repeat(float t, float length);
    // t bounced between 0 and length.
    static float PingPong(float t, float length);

    // Shortest angle from a to b, in (-180, 180].
    static float DeltaAngle(float a, float b);
    // The same direction as a, expressed in (-180, 180].
    static float WrapAngle(float a) { return DeltaAngle(0.0f, a); }
    // a + Clamp01(t) * DeltaAngle(a, b); not wrapped.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // b when the shortest angle from a to b is smaller than maxDelta, else a moved by
    // maxDelta along it; not wrapped.
    static float MoveTowardsAngle(float current, float target, float maxDelta);

    // current moved toward target by at most maxDelta (a negative maxDelta moves away).
    static float MoveTowards(float current, float target, float maxDelta);

    static bool Approximately(float a, float b);
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Hermite ease between from and to, t clamped to 0..1.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // A critically damped spring toward target that reaches it in about smoothTime
    // seconds; currentVelocity is carried between calls by the caller. It never
    // overshoots the target.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                                 float maxSpeed, float deltaTime);

    // Rounding halves to the even neighbour: Round(2.5) is 2, Round(3.5) is 4.
    static float Round(float f) { return std::nearbyint(f); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    // The integer forms saturate at the int range; NaN gives 0.
    static int RoundToInt(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int i) { return i < 0 ? -i : i; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    template <typename A, typename B>
    requires FloatMix<A, B>
    static constexpr float Min(A a, B b) { return Min(static_cast<float>(a), static_cast<float>(b)); }
    template <typename A, typename B>
    requires FloatMix<A, B>
    static constexpr float Max(A a, B b) { return Max(static_cast<float>(a), static_cast<float>(b)); }
    // An empty list gives 0.
    static float Min(std::initializer_list<float> values) { return values.size() ? std::min(values) : 0.0f; }
    static float Max(std::initializer_list<float> values) { return values.size() ? std::max(values) : 0.0f; }
    static int Min(std::initializer_list<int> values) { return values.size() ? std::min(values) : 0; }
    static int Max(std::initializer_list<int> values) { return values.size() ? std::max(values) : 0; }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float p) { return std::exp(p); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    // The argument is clamped to -1..1, so rounding just outside the range gives no NaN.
    static float Asin(float f) { return std::asin(Clamp(f, -1.0f, 1.0f)); }
    static float Acos(float f) { return std::acos(Clamp(f, -1.0f, 1.0f)); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    static constexpr bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    // The power of two nearest to value (the larger one on a tie); 1 for value <= 1.
    static int ClosestPowerOfTwo(int value);
    // The smallest power of two >= value, at most 2^30; 1 for value <= 1.
    static int NextPowerOfTwo(int value);

    // Two-dimensional gradient noise in 0..1 (0.5 on every integer lattice point),
    // smooth and the same on every run and device.
    static float PerlinNoise(float x, float y);
};

} // namespace engine
