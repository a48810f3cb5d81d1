/*
 * Implements the math helpers that need more than a line: wrapping, angles, easing towards a
 * target, rounding to int, powers of two and gradient noise. The angle functions reduce to
 * DeltaAngle, which rests on Repeat, and then use the plain MoveTowards or SmoothDamp. SmoothDamp
 * keeps its state in the caller's velocity; the noise table is built at compile time.
 */
#include "engine/core/math/Mathf.h"

#include <array>
#include <climits>
#include <cmath>
#include <cstdint>

namespace engine {

namespace {

// A float converted to int, saturating at the int range; NaN gives 0.
int ToIntSaturated(float f) {
    // Has to come first: NaN fails both comparisons below, and casting it to int is undefined.
    if (std::isnan(f)) return 0;
    // 2^31 is exactly representable; every float below it fits in int.
    if (f >= 2147483648.0f) return INT_MAX;
    if (f <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(f);
}

// The permutation behind PerlinNoise: 0..255 shuffled once by a fixed linear
// congruential sequence, stored twice so that lookups need no wrapping.
constexpr std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat quickly in such a sequence. j lies in
        // 0..i, so an entry may stay in place.
        int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        std::uint8_t t = p[i];
        p[i] = p[j];
        p[j] = t;
    }
    std::array<std::uint8_t, 512> twice{};
    // The largest index PerlinNoise forms is 255 + 255 + 1 = 511, the last entry.
    for (int i = 0; i < 512; ++i) twice[i] = p[i & 255];
    return twice;
}

constexpr std::array<std::uint8_t, 512> kPermutation = MakePermutation();

// Maps 0 to 0, 0.5 to 0.5 and 1 to 1 with a flat slope at both ends, so neighbouring noise cells
// join smoothly.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// Dot product of one of eight gradients (four diagonal, four axis) with (x, y).
float Gradient(int hash, float x, float y) {
    switch (hash & 7) {
    case 0:
        return x + y;
    case 1:
        return -x + y;
    case 2:
        return x - y;
    case 3:
        return -x - y;
    case 4:
        return x;
    case 5:
        return -x;
    case 6:
        return y;
    default:
        return -y;
    }
}

// The lattice cell of a coordinate, wrapped into 0..255 without overflowing int.
int LatticeIndex(float floored) {
    // Floor, unlike a remainder, keeps negatives in range: -1 gives -1 + 256 = 255.
    float wrapped = floored - 256.0f * std::floor(floored / 256.0f);
    int i = static_cast<int>(wrapped);
    return i & 255;
}

} // namespace

// Works for negative t: -30 with length 360 gives 330. The clamp catches rounding just outside the
// range.
float Mathf::Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// With length 3, t = 4 stays 4 in the doubled range, then folds back to 3 - 1 = 2.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

// The shortest signed turn from a to b: 350 to 10 gives 20, 10 to 350 gives -20, and an exact half
// turn stays 180.
float Mathf::DeltaAngle(float a, float b) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped: from 350 towards 10 by 5 the goal is 370 and the result 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Landing exactly on the target here prevents stepping past it and back.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    // The tolerance grows with the values, about 0.001 at 1000; the second term keeps it above
    // zero near 0.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) for a critically damped spring, and stays in 0..1 for any x from 0 up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    // Kept because target is moved below when the distance is clamped, while the overshoot test
    // needs the real one.
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never pass the target: stop on it, at rest.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Replaces the target by its equivalent within half a turn of current, so the motion takes the
    // short way round.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

int Mathf::RoundToInt(float f) {
    // In the default rounding mode halves go to the even number: 0.5 gives 0, 1.5 and 2.5 both
    // give 2.
    return ToIntSaturated(std::nearbyint(f));
}
int Mathf::FloorToInt(float f) {
    return ToIntSaturated(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return ToIntSaturated(std::ceil(f));
}

int Mathf::NextPowerOfTwo(int value) {
    if (value <= 1) return 1;
    // The next power, 2^31, does not fit in int, so larger values get 2^30.
    if (value > (1 << 30)) return 1 << 30;
    int p = 1;
    while (p < value) p <<= 1;
    return p;
}

int Mathf::ClosestPowerOfTwo(int value) {
    int next = NextPowerOfTwo(value);
    if (next <= 1) return 1;
    int previous = next >> 1;
    // A tie goes up: 5 gives 4, but 6, which is 2 away from both, gives 8.
    return value - previous < next - value ? previous : next;
}

float Mathf::PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float fx = std::floor(x);
    float fy = std::floor(y);
    int xi = LatticeIndex(fx);
    int yi = LatticeIndex(fy);
    float xf = x - fx;
    float yf = y - fy;
    float u = Fade(xf);
    float v = Fade(yf);
    const auto& p = kPermutation;
    // Hashes the four cell corners. At xi = 255 the index xi + 1 reads the second copy, so the
    // pattern repeats every 256 units.
    int aa = p[p[xi] + yi];
    int ab = p[p[xi] + yi + 1];
    int ba = p[p[xi + 1] + yi];
    int bb = p[p[xi + 1] + yi + 1];
    // Each corner's gradient is applied to the offset from that corner, so at whole coordinates
    // the noise is 0 and the result 0.5.
    float bottom = LerpUnclamped(Gradient(aa, xf, yf), Gradient(ba, xf - 1.0f, yf), u);
    float top = LerpUnclamped(Gradient(ab, xf, yf - 1.0f), Gradient(bb, xf - 1.0f, yf - 1.0f), u);
    float n = LerpUnclamped(bottom, top, v);
    // With these gradients n lies in -1..1.
    return Clamp01(n * 0.5f + 0.5f);
}

} // namespace engine
