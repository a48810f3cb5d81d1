/*
 * Produces random numbers from a small xoshiro state, either the shared one behind Random or a
 * RandomStream's own. Each basic Random draw first looks for a forced value, generates one only if
 * none is waiting, and then records the result when recording is on. The shapes and rotations are
 * built from those basic draws, so forcing and recording reach them too. Streams use the same
 * arithmetic but bypass the forced queue and the recording, and leave the shared state alone.
 */
#include "engine/core/Random.h"

#include <climits>
#include <cmath>
#include <deque>

namespace engine {

namespace {

constexpr float kTwoPi = 2.0f * Mathf::PI;

struct Generator {
    Random::State state;
    bool recording = false;
    std::vector<Random::Draw> draws;
    std::deque<double> forced;
};

// Advances x as well as returning a mixed value, so repeated calls on the same x give different
// words.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

Random::State StateFromSeed(std::uint64_t seed) {
    Random::State s;
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x);
    std::uint64_t b = SplitMix64(x);
    s.words = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
               static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    // xoshiro must not start from all zeros.
    if (s.words == std::array<std::uint32_t, 4>{}) s.words[0] = 1;
    return s;
}

// Starts from DefaultSeed, so a run that never sets a seed draws the same sequence each time.
Generator& G() {
    static Generator generator = [] {
        Generator g;
        g.state = StateFromSeed(Random::DefaultSeed);
        return g;
    }();
    return generator;
}

// k must be 1 to 31: with 0 the right shift would be by 32, which is undefined.
constexpr std::uint32_t RotateLeft(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

// xoshiro128**: 32 random bits.
std::uint32_t NextBits(Random::State& state) {
    auto& s = state.words;
    std::uint32_t result = RotateLeft(s[1] * 5u, 7) * 9u;
    // Taken before s[1] is changed below; the order of these updates defines the sequence, so
    // reordering them changes every seeded result.
    std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RotateLeft(s[3], 11);
    return result;
}

// The next forced value, when one is waiting.
bool TakeForced(double& value) {
    auto& forced = G().forced;
    if (forced.empty()) return false;
    value = forced.front();
    forced.pop_front();
    return true;
}

// Draws made while recording is off are not kept.
void Record(Random::Draw::Kind kind, double lo, double hi, double value, bool forced) {
    Generator& g = G();
    if (g.recording) g.draws.push_back({kind, lo, hi, value, forced});
}

// Floors rather than truncates, so -0.5 gives -1. Not-a-number gives 0 and large values stop at
// the int limits, since casting them directly would be undefined.
int ForcedToInt(double value) {
    double floored = std::floor(value);
    if (std::isnan(floored)) return 0;
    if (floored >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (floored <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(floored);
}

std::uint32_t NextBits() {
    return NextBits(G().state);
}

// An offset in [0, range) without bias (multiply and reject, range > 0).
std::uint32_t BoundedBits(Random::State& state, std::uint32_t range) {
    std::uint64_t product = static_cast<std::uint64_t>(NextBits(state)) * range;
    std::uint32_t low = static_cast<std::uint32_t>(product);
    // The threshold is below range, so the costly remainder is needed only when low is below
    // range. For range 6 it is 4 (2^32 mod 6): bits 0x80000000 give offset 3 with low 0 and are
    // drawn again, while 0xC0000000 gives 4 with a large low and is kept.
    if (low < range) {
        std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            product = static_cast<std::uint64_t>(NextBits(state)) * range;
            low = static_cast<std::uint32_t>(product);
        }
    }
    return static_cast<std::uint32_t>(product >> 32);
}

// A whole number in [a, b); a when b <= a.
int IntBetween(Random::State& state, int a, int b) {
    // An empty range uses up no random bits, so the sequence does not move.
    if (b <= a) return a;
    // Subtracted in 64 bits because INT_MIN to INT_MAX overflows an int; the difference,
    // 4294967295, still fits 32 unsigned bits.
    auto range = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(BoundedBits(state, range)));
}

// a + (b - a) u, kept inside the closed range and exactly b for u == 1.
float Between(float a, float b, float u) {
    if (u >= 1.0f) return b;
    float value = a + (b - a) * u;
    // Rounding can carry the sum just past an end. Min and Max let a be greater than b.
    return Mathf::Clamp(value, Mathf::Min(a, b), Mathf::Max(a, b));
}

} // namespace

RandomStream::RandomStream(std::uint64_t seed) : state_(StateFromSeed(seed)) {}

void RandomStream::InitState(std::uint64_t seed) {
    state_ = StateFromSeed(seed);
}
int RandomStream::Range(int a, int b) {
    return IntBetween(state_, a, b);
}
float RandomStream::Range(float a, float b) {
    return Between(a, b, Random::UnitFromBits(NextBits(state_)));
}
float RandomStream::Value() {
    return Random::UnitFromBits(NextBits(state_));
}

std::uint64_t RandomStream::SeedFor(std::uint64_t seed, std::string_view name) {
    // FNV-1a over the name, mixed into the seed.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    // Bytes are read as unsigned so that non-ASCII names hash alike whether or not the platform's
    // char is signed.
    for (unsigned char c : name) hash = (hash ^ c) * 0x100000001B3ULL;
    std::uint64_t x = seed ^ hash;
    return SplitMix64(x);
}

// Only the state is replaced; forced values still waiting come first, and recording carries on.
void Random::InitState(std::uint64_t seed) {
    G().state = StateFromSeed(seed);
}
Random::State Random::GetState() {
    return G().state;
}
void Random::SetState(const State& state) {
    G().state = state;
}

void Random::Reset() {
    Generator& g = G();
    g.state = StateFromSeed(DefaultSeed);
    g.recording = false;
    g.draws.clear();
    g.forced.clear();
}

// Gives 0 to 1, both ends included; the low 8 bits are dropped, so any bits below 256 give 0.
float Random::UnitFromBits(std::uint32_t bits) {
    // 24 bits fill a float's mantissa; dividing by the largest of them reaches 1 exactly.
    return static_cast<float>(bits >> 8) / 16777215.0f;
}

int Random::Range(int a, int b) {
    double forcedValue;
    int result;
    // A forced value leaves the generator state where it was, and it is not held to the bounds:
    // forcing 42.7 makes Range(0, 10) return 42.
    bool forced = TakeForced(forcedValue);
    if (forced)
        result = ForcedToInt(forcedValue);
    else
        result = IntBetween(G().state, a, b);
    Record(Draw::Int, a, b, result, forced);
    return result;
}

float Random::Range(float a, float b) {
    double forcedValue;
    bool forced = TakeForced(forcedValue);
    float result = forced ? static_cast<float>(forcedValue) : Between(a, b, UnitFromBits(NextBits()));
    Record(Draw::Float, a, b, result, forced);
    return result;
}

float Random::Value() {
    double forcedValue;
    bool forced = TakeForced(forcedValue);
    float result = forced ? static_cast<float>(forcedValue) : UnitFromBits(NextBits());
    Record(Draw::Value, 0.0, 1.0, result, forced);
    return result;
}

Vector2 Random::InsideUnitCircle() {
    float angle = Range(0.0f, kTwoPi);
    // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
    // gives radius 0.5, which encloses a quarter of the disc. Forced values are taken as angle
    // first, then this one.
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

Vector3 Random::OnUnitSphere() {
    // Equal steps in z cut bands of equal area from a sphere, so a uniform z gives uniform points.
    float z = Range(-1.0f, 1.0f);
    float angle = Range(0.0f, kTwoPi);
    // A forced z of 2 would put -3 under the root; the floor of 0 avoids a not-a-number.
    float ring = std::sqrt(Mathf::Max(0.0f, 1.0f - z * z));
    return {std::cos(angle) * ring, std::sin(angle) * ring, z};
}

Vector3 Random::InsideUnitSphere() {
    Vector3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius: a draw of 0.125 gives 0.5. This is the third draw,
    // after z and angle.
    return direction * std::cbrt(Value());
}

Quaternion Random::RotationUniform() {
    // Three uniform numbers to a uniform unit quaternion (Shoemake's method).
    float u1 = Value();
    // Separate statements fix the order in which forced values are used, which function arguments
    // would not.
    float u2 = Value();
    float u3 = Value();
    float a = std::sqrt(1.0f - u1);
    float b = std::sqrt(u1);
    // The squares of a and b add up to 1, so normalising only removes rounding error.
    return Quaternion{a * std::sin(kTwoPi * u2), a * std::cos(kTwoPi * u2), b * std::sin(kTwoPi * u3),
                      b * std::cos(kTwoPi * u3)}
        .Normalized();
}

// Adds to the draws already kept; ClearDraws starts afresh.
void Random::StartRecording() {
    G().recording = true;
}
void Random::StopRecording() {
    G().recording = false;
}
bool Random::IsRecording() {
    return G().recording;
}
// Refers to the live list, so a later recorded draw can invalidate iterators into it.
const std::vector<Random::Draw>& Random::Draws() {
    return G().draws;
}
void Random::ClearDraws() {
    G().draws.clear();
}
// Values queue up and are used first in, first out, one per basic draw; a rotation takes three.
void Random::Force(double value) {
    G().forced.push_back(value);
}
void Random::ClearForced() {
    G().forced.clear();
}
std::size_t Random::ForcedCount() {
    return G().forced.size();
}

} // namespace engine
