#pragma once

// The engine's random numbers: one seedable generator behind every random call, so a
// run with a given seed repeats exactly on every device.
//
// How the game's rules write a random number, and the one call for each:
//   a whole number in [a, b)           Random::Range(a, b)       never b; a when b <= a
//   a whole number in [a, b] or a..b   Random::Range(a, b + 1)   a and b both possible
//   "1 in N"                           Random::Range(0, N) == 0
//   a float in a range (a..b)          Random::Range(a, b)       with float arguments;
//                                      closed at both ends, a and b both possible
//   a float in 0..1                    Random::Value()           closed at both ends
//
// Every Range or Value call is one draw, an empty range included. The derived draws
// (InsideUnitCircle, OnUnitSphere, InsideUnitSphere, RotationUniform) are made of those
// calls, in the order their comments give, so they are recorded and can be forced the
// same way.
//
// Test hook: while recording, every draw is appended to Draws() with its kind, its range
// and the value returned. Force(v) queues a value that a later draw returns instead of
// drawing (first forced, first used); a forced draw is recorded too (marked forced) and
// leaves the generator untouched. An Int draw returns a forced value rounded down (and
// kept within int); forced values are not clamped to the range asked for.
//
// The generator is xoshiro128** seeded through splitmix64; it runs on the main thread
// only.

#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Random {
public:
    // The generator's whole state, to save and restore a sequence.
    struct State {
        std::array<std::uint32_t, 4> words{};
        bool operator==(const State&) const = default;
    };

    struct Draw {
        enum Kind { Int, Float, Value };
        Kind kind;
        // The range asked for: [lo, hi) for Int, [lo, hi] for Float, 0..1 for Value.
        double lo;
        double hi;
        // The number returned.
        double value;
        bool forced = false;
    };

    // The seed in use when nothing has called InitState.
    static constexpr std::uint64_t DefaultSeed = 0x5EED5EEDULL;

    static void InitState(std::uint64_t seed);
    static State GetState();
    static void SetState(const State& state);
    // Back to the default seed, with no forced values, no recorded draws and recording off.
    static void Reset();

    // A whole number in [a, b), each equally likely; a when b <= a.
    static int Range(int a, int b);
    // A float in the closed range [a, b] (a + (b - a) u for u in 0..1).
    static float Range(float a, float b);
    // Mixed arguments: a float range when either is floating point (Range(0, 2.5f)),
    // else a whole-number range (Range(0, list.size())).
    template <typename A, typename B>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B>) static auto Range(A a, B b) {
        if constexpr (std::is_floating_point_v<A> || std::is_floating_point_v<B>) {
            return Range(static_cast<float>(a), static_cast<float>(b));
        } else {
            return Range(static_cast<int>(a), static_cast<int>(b));
        }
    }
    // A float in the closed range [0, 1].
    static float Value();

    // A point in or on the unit circle, uniform over its area: an angle
    // Range(0, 2 pi) radians, then the squared distance from the center, Value().
    static Vector2 InsideUnitCircle();
    // A uniform point on the unit sphere: its z, Range(-1, 1), then its angle about z,
    // Range(0, 2 pi) radians.
    static Vector3 OnUnitSphere();
    // A point in or on the unit sphere, uniform over its volume: OnUnitSphere(), then the
    // cubed distance from the center, Value().
    static Vector3 InsideUnitSphere();
    // A rotation uniform over all rotations, from three Value() draws.
    static Quaternion RotationUniform();

    static void StartRecording();
    static void StopRecording();
    static bool IsRecording();
    static const std::vector<Draw>& Draws();
    static void ClearDraws();
    static void Force(double value);
    static void ClearForced();
    // How many forced values are still waiting.
    static std::size_t ForcedCount();

    // The unit value that Value() makes of 32 random bits: all zero bits give 0 and all
    // one bits give 1.
    static float UnitFromBits(std::uint32_t bits);
};

// A generator of its own, for work that must neither draw from nor reseed the
// engine's one (which would change every later draw of the run). The same
// algorithm and ranges as Random; nothing is recorded or forced.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = Random::DefaultSeed);
    void InitState(std::uint64_t seed);
    Random::State GetState() const { return state_; }

    // A whole number in [a, b); a when b <= a.
    int Range(int a, int b);
    // A float in the closed range [a, b].
    float Range(float a, float b);
    float Value();

    // A seed for a named stream of a run's seed: the same pair gives the same stream.
    static std::uint64_t SeedFor(std::uint64_t seed, std::string_view name);

private:
    Random::State state_;
};

} // namespace engine
