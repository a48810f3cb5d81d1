/*
 * Checks the shared random generator: seeding, saved states, whole and float ranges, and the tools
 * that make draws testable. A draw takes the next forced value if one is queued and otherwise
 * advances the generator; while recording is on, it is also logged. Points in a circle or sphere
 * and rotations are built from the same basic draws, so they can be forced and recorded too. Seed,
 * queue and log are static state, so the fixture resets them around each test.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <set>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Reset(); }
    // Resetting here as well keeps seeds and leftover forced values from reaching tests that do
    // not use this fixture.
    void TearDown() override { Random::Reset(); }
};

// Mixes the three kinds of draw, giving 3 * count values, so a change in how any one of them uses
// the generator shifts all that follow. A double holds each int and float exactly, so sequences
// can be compared with ==.
std::vector<double> Sequence(int count) {
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        values.push_back(Random::Range(0, 1000));
        values.push_back(Random::Range(-2.0f, 5.0f));
        values.push_back(Random::Value());
    }
    return values;
}

TEST_F(RandomTest, SameSeedSameSequence) {
    Random::InitState(42);
    std::vector<double> first = Sequence(200);
    Random::InitState(42);
    EXPECT_EQ(Sequence(200), first);
    Random::InitState(43);
    EXPECT_NE(Sequence(200), first);

    // Without InitState the default seed is used, so runs repeat.
    Random::Reset();
    std::vector<double> unseeded = Sequence(50);
    Random::InitState(Random::DefaultSeed);
    EXPECT_EQ(Sequence(50), unseeded);

    // A saved state resumes the very same sequence.
    Random::InitState(7);
    // Moves the generator on from its seed, so the saved state is one from mid-sequence.
    Sequence(10);
    Random::State saved = Random::GetState();
    std::vector<double> after = Sequence(20);
    Random::SetState(saved);
    EXPECT_EQ(Random::GetState(), saved);
    EXPECT_EQ(Sequence(20), after);
}

TEST_F(RandomTest, WholeNumberRangeIsHalfOpenAndCoversEveryValue) {
    Random::InitState(1);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        int r = Random::Range(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
        seen.insert(r);
    }
    // The seven values are -3 to 3. Each is expected about 2857 times in 20000 draws, so a missing
    // one means that the range is wrong.
    EXPECT_EQ(seen.size(), 7u);
    // Inclusive ranges are drawn as [a, b + 1): both ends come up.
    std::set<int> inclusive;
    for (int i = 0; i < 2000; ++i) inclusive.insert(Random::Range(1, 3 + 1));
    EXPECT_EQ(inclusive, (std::set<int>{1, 2, 3}));
    // The widest range works without overflow.
    for (int i = 0; i < 1000; ++i) ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);
    // "1 in N" lands roughly once in N.
    int hits = 0;
    for (int i = 0; i < 40000; ++i) hits += Random::Range(0, 4) == 0;
    // The spread of such a count is about 87, so 400 leaves wide room, and the fixed seed makes
    // each run give the same count.
    EXPECT_NEAR(hits, 10000, 400);
}

TEST_F(RandomTest, EmptyOrReversedRangeAnswersItsStart) {
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    std::vector<int> none;
    // The answer 0 is no valid index into an empty list, so code that picks an element must check
    // for emptiness first.
    EXPECT_EQ(Random::Range(0, none.size()), 0);
}

TEST_F(RandomTest, MixedArgumentsPickTheFloatOrWholeNumberRange) {
    // decltype does not run the call, so these checks take no draws and the count of 2 below
    // holds.
    static_assert(std::is_same_v<decltype(Random::Range(0, 2.5f)), float>);
    static_assert(std::is_same_v<decltype(Random::Range(0.0, 1)), float>);
    static_assert(std::is_same_v<decltype(Random::Range(0, std::size_t(3))), int>);
    Random::StartRecording();
    Random::Range(0, 2.5f);
    Random::Range(0, std::size_t(3));
    ASSERT_EQ(Random::Draws().size(), 2u);
    EXPECT_EQ(Random::Draws()[0].kind, Random::Draw::Float);
    EXPECT_EQ(Random::Draws()[1].kind, Random::Draw::Int);
}

TEST_F(RandomTest, FloatRangesAreClosedAtBothEnds) {
    EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
    EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
    // Just 256 steps below the largest input the result is already under 1, so the closed upper
    // end covers only a narrow band of inputs.
    EXPECT_LT(Random::UnitFromBits(0xFFFFFEFFu), 1.0f);
    Random::InitState(3);
    // Each starts at the opposite end, so the draws have to pull it across.
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        float v = Random::Value();
        // Neither bound is exact in binary, so scaling a fraction into the range could round past
        // an end; the asserts below rule that out.
        float r = Random::Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        ASSERT_GE(r, 0.1f);
        ASSERT_LE(r, 0.3f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
    // Forced to either end, a closed range returns it.
    Random::Force(0.1f);
    Random::Force(0.3f);
    // A forced value is the result itself, not a fraction of the range: taken as a fraction, 0.1
    // would give 0.12 here.
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.1f);
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
}

TEST_F(RandomTest, RecordsEveryDrawAndReplaysForcedValues) {
    Random::InitState(9);
    Random::State before = Random::GetState();
    Random::StartRecording();
    // Forced values are used in the order they were queued, by whichever draw comes next, whatever
    // its kind.
    Random::Force(3);
    Random::Force(0.75);
    Random::Force(2.9); // an Int draw rounds a forced value down
    EXPECT_EQ(Random::ForcedCount(), 3u);
    EXPECT_EQ(Random::Range(0, 10), 3);
    EXPECT_EQ(Random::Value(), 0.75f);
    EXPECT_EQ(Random::Range(0, 10), 2);
    EXPECT_EQ(Random::GetState(), before); // forced draws leave the generator alone
    // The queue is empty by now, so this draw comes from the generator and changes its state.
    float drawn = Random::Range(1.0f, 2.0f);
    EXPECT_NE(Random::GetState(), before);
    Random::StopRecording();
    Random::Value(); // not recorded

    const auto& draws = Random::Draws();
    // Three forced draws and one generated draw; the one made after StopRecording is missing.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].kind, Random::Draw::Int);
    EXPECT_EQ(draws[0].lo, 0);
    EXPECT_EQ(draws[0].hi, 10);
    EXPECT_EQ(draws[0].value, 3);
    EXPECT_TRUE(draws[0].forced);
    EXPECT_EQ(draws[1].kind, Random::Draw::Value);
    EXPECT_EQ(draws[1].value, 0.75);
    EXPECT_EQ(draws[3].kind, Random::Draw::Float);
    EXPECT_EQ(draws[3].lo, 1.0);
    EXPECT_EQ(draws[3].hi, 2.0);
    EXPECT_EQ(draws[3].value, drawn);
    EXPECT_FALSE(draws[3].forced);

    Random::ClearDraws();
    EXPECT_TRUE(Random::Draws().empty());
    Random::Force(1);
    Random::ClearForced();
    EXPECT_EQ(Random::ForcedCount(), 0u);
}

TEST_F(RandomTest, DerivedDrawsAreMadeOfRecordedForcibleDraws) {
    Random::StartRecording();
    // OnUnitSphere: z, then the angle about z.
    Random::Force(1.0);
    // With z at 1 the circle about the axis has radius 0, so the angle does not matter.
    Random::Force(0.0);
    EXPECT_TRUE(ApproxEqual(Random::OnUnitSphere(), Vector3(0, 0, 1)));
    // InsideUnitCircle: the angle, then the squared distance.
    Random::Force(Mathf::PI / 2);
    // The distance is the square root of the draw, 0.5 for 0.25, which spreads points evenly over
    // the area; the angle of PI / 2 puts the point on the y axis.
    Random::Force(0.25);
    EXPECT_TRUE(ApproxEqual(Random::InsideUnitCircle(), Vector2(0, 0.5f)));
    // InsideUnitSphere: a point on the sphere, then the cubed distance.
    Random::Force(-1.0);
    Random::Force(0.0);
    // The cube root of 0.125 is 0.5, which scales the sphere point (0, 0, -1) to half its length.
    Random::Force(0.125);
    EXPECT_TRUE(ApproxEqual(Random::InsideUnitSphere(), Vector3(0, 0, -0.5f)));
    // Two draws, two draws and three draws: each shape must keep its number and order of draws, or
    // forced values would land in the wrong place.
    EXPECT_EQ(Random::Draws().size(), 7u);
    Random::ClearDraws();
    Random::RotationUniform();
    EXPECT_EQ(Random::Draws().size(), 3u);
    // With recording on, the loop below would log 20000 draws, ten per round.
    Random::StopRecording();

    Random::InitState(5);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_NEAR(Random::OnUnitSphere().Magnitude(), 1.0f, 1e-5f);
        ASSERT_LE(Random::InsideUnitSphere().Magnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::InsideUnitCircle().Magnitude(), 1.0f + 1e-5f);
        Quaternion q = Random::RotationUniform();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

} // namespace
} // namespace engine
