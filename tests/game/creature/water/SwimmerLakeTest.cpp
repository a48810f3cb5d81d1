// The player's swimmers in the meadow's lake, driven by committed input
// timelines (tests/content/game/water/lake): the Mosa swims ahead, dives with
// one pitch button and climbs back to the surface with the other; the Mega
// noses up and dashes out of the water, its leap reported once.
#include "game/creature/water/SwimmerMoves.h"
#include "platform/quests/MessageSystem.h"
#include "tests/game/creature/core/TimelineScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

using namespace engine;

namespace {

class SwimmerLakeTest : public primeval::testing::TimelineSceneTest {
protected:
    SwimmerLakeTest() : TimelineSceneTest("water/lake") {}

    struct Run : primeval::testing::TimelineSceneRun {
        float startY = 0, lowestY = 1e9f, highestY = -1e9f, endY = 0;
        double firstUnder = -1, surfacedAt = -1, leftWaterAt = -1;
        float highestAboveWater = -1e9f;
        float lowestPitch = 0, highestPitch = 0;
        bool endInWater = false;
        bool sprinted = false;
        int leaps = 0;
        Vector3 start, end;
    };

    template <class T>
    Run Play(const char* scene, const char* timeline, double seconds) {
        T& c = StartScene<T>(scene, timeline);
        Run r;
        platform::quests::MessageSystem::AddListener(this, "MegaLeap", "", [&r](const auto&) { ++r.leaps; });
        r.start = c.Object().Position();
        r.startY = r.start.y;
        bool wasUnder = false;
        RunScene(c, seconds, r, [&](double t) {
            const float y = c.Object().Position().y;
            r.lowestY = std::min(r.lowestY, y);
            r.highestY = std::max(r.highestY, y);
            r.highestAboveWater = std::max(r.highestAboveWater, y - c.waterY);
            if (c.IsInWater) wasUnder = true;
            if (wasUnder && c.IsOnWater && r.surfacedAt < 0 && t > 3.0) r.surfacedAt = t;
            if (wasUnder && !c.IsInWater && !c.IsOnWater && r.leftWaterAt < 0) r.leftWaterAt = t;
            r.lowestPitch = std::min(r.lowestPitch, c.pitch);
            r.highestPitch = std::max(r.highestPitch, c.pitch);
            if constexpr (std::is_same_v<T, MegaMove>) r.sprinted = r.sprinted || c.Sprint;
        });
        platform::quests::MessageSystem::RemoveAllListeners(this);
        r.end = c.Object().Position();
        r.endY = r.end.y;
        r.endInWater = c.IsInWater || c.IsOnWater;
        return r;
    }
};

// Timeline (s): 0.5 stick ahead; 1.0-2.2 button 9 (dive) noses it down (75
// degrees at most; its jaw brushes the lake's floor from about 1.8); it
// reaches the floor at about 3.5 (lowest 44.3). 3.5-6.0 button 8 (climb) noses
// it up (-88): the pitch swings its tail into the floor, stopping it dead at
// about 3.8, and from about 4.9 the buried tail holds it near 47.7 until the
// button is let go; then it climbs ahead. 8.0 stick released. It surfaces at
// about 7.5, about 36 north of its start, and sinks back into the lake.
TEST_F(SwimmerLakeTest, MosaSwimsAheadDivesAndClimbsBackToTheSurface) {
    const Run first = Play<MosaMove>("MosaLake", "MosaLake.jsonl", 10.0);
    EXPECT_EQ(first.errors, 0u) << primeval::testing::LoggedErrors();
    EXPECT_EQ(first.states.count("Mosa|SwimFast"), 1u) << "the stick drives it at full speed";
    EXPECT_LT(first.lowestY, first.startY - 5.0f) << "it dived toward the lake's floor";
    EXPECT_GT(first.highestPitch, 45.0f) << "nosed down by the dive button";
    EXPECT_LT(first.lowestPitch, -45.0f) << "nosed up by the climb button";
    EXPECT_GT(first.surfacedAt, 4.0) << "it climbed back to the surface after the dive";
    EXPECT_GT(first.end.z - first.start.z, 30.0f) << "swimming ahead, north";
    EXPECT_TRUE(first.endInWater) << "and fell back into the lake";

    World().Prefs()->DeleteAll();
    Restart();
    const Run second = Play<MosaMove>("MosaLake", "MosaLake.jsonl", 10.0);
    EXPECT_EQ(second.hash, first.hash) << "the same timeline gives the same final world";
}

// Timeline (s): 0.5-4.5 button 8 (climb) noses it up (20 degrees at most for its
// root); 2.0 button 10 pressed: a dash of 2 s.
TEST_F(SwimmerLakeTest, MegaDashesOutOfTheWaterAndItsLeapIsCountedOnce) {
    const Run first = Play<MegaMove>("MegaLake", "MegaLake.jsonl", 7.0);
    EXPECT_EQ(first.errors, 0u) << primeval::testing::LoggedErrors();
    EXPECT_TRUE(first.sprinted);
    EXPECT_EQ(first.states.count("Mosa|SwimFastAtk"), 1u) << "the dash attacks at full speed";
    EXPECT_GT(first.leftWaterAt, 2.0) << "the dash carried it out of the water";
    EXPECT_GE(first.highestAboveWater, 10.0f) << "well above the water line";
    EXPECT_EQ(first.leaps, 1) << "the leap's quest message once for the dash";

    World().Prefs()->DeleteAll();
    Restart();
    const Run second = Play<MegaMove>("MegaLake", "MegaLake.jsonl", 7.0);
    EXPECT_EQ(second.leaps, 1);
    EXPECT_EQ(second.hash, first.hash) << "the same timeline gives the same final world";
}

} // namespace
