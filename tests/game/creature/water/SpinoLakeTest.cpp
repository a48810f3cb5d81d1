// The player's Spino crosses a lake (tests/content/game/water/lake), driven by
// a committed input timeline: it runs down the gentle shore into the water,
// swims across, dives with the dive button until it touches the floor, climbs
// back with the climb button, and climbs again at the far shore until it walks
// out onto the meadow beyond.
#include "game/creature/water/AmphibiousMoves.h"
#include "tests/game/creature/core/TimelineScene.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// The far shore's slope rises to the meadow only some 70 m from the lake's
// centre: the Spino leaves the water at about 20.7 s and reaches the level at
// about 25 s, but a run a fraction slower to climb out is up to 2 s later.
// The stick is held to 27.5 s, so even that run stands on the level, and the
// fastest stops by (251, 60, 249), short of the terrain's edge at 256; the
// last 2 s let it settle.
constexpr double kSeconds = 29.5;

class SpinoLakeTest : public primeval::testing::TimelineSceneTest {
protected:
    SpinoLakeTest() : TimelineSceneTest("water/lake") {}

    struct Run : primeval::testing::TimelineSceneRun {
        float lowest = 1e9f, mostPitch = 0, leastPitch = 0;
        bool submerged = false, swamOffGround = false;
        double firstInWater = -1, outAgain = -1;
        Vector3 end;
        bool endOnGround = false, endInWater = true, endOnGroundParam = false;
    };

    Run Play() {
        SpinoMove& spino = StartScene<SpinoMove>("SpinoLake", "SpinoLake.jsonl");
        Run r;
        RunScene(spino, kSeconds, r, [&](double t) {
            if (spino.IsInWater) {
                r.submerged = true;
                if (r.firstInWater < 0) r.firstInWater = t;
                r.lowest = std::min(r.lowest, spino.Object().Position().y);
                r.swamOffGround = r.swamOffGround || !spino.anm->GetBool("OnGround");
            } else if (r.submerged && r.outAgain < 0 && spino.IsOnGround && !spino.IsOnWater) {
                r.outAgain = t;
            }
            r.mostPitch = std::max(r.mostPitch, spino.pitch);
            r.leastPitch = std::min(r.leastPitch, spino.pitch);
        });
        r.end = spino.Object().Position();
        r.endOnGround = spino.IsOnGround;
        r.endInWater = spino.IsInWater || spino.IsOnWater;
        r.endOnGroundParam = spino.anm->GetBool("OnGround");
        return r;
    }
};

TEST_F(SpinoLakeTest, TheTimelineWalksIntoTheLakeSwimsDivesAndWalksOutTheSameWayEachRun) {
    const Run first = Play();
    for (const char* state : {"Spino|Run", "Spino|SwimFast"}) EXPECT_EQ(first.states.count(state), 1u) << state;
    EXPECT_TRUE(first.submerged);
    EXPECT_GT(first.firstInWater, 2.0) << "it ran down the shore first";
    EXPECT_TRUE(first.swamOffGround) << "the animator swims on \"OnGround\" false";
    EXPECT_GT(first.mostPitch, 45.0f) << "the dive button pitched it down";
    EXPECT_LT(first.leastPitch, -45.0f) << "the climb button pitched it up";
    EXPECT_LT(first.lowest, 47.0f) << "the dive took it toward the floor at 45";
    EXPECT_GT(first.outAgain, first.firstInWater) << "it walked out";
    // Out on the meadow north-east of the lake, level again.
    EXPECT_GT(first.end.x, 225.0f);
    EXPECT_GT(first.end.z, 225.0f);
    EXPECT_NEAR(first.end.y, 60.0f, 0.1f);
    EXPECT_TRUE(first.endOnGround);
    EXPECT_FALSE(first.endInWater);
    EXPECT_TRUE(first.endOnGroundParam);
    EXPECT_EQ(first.errors, 0u) << primeval::testing::LoggedErrors();

    World().Prefs()->DeleteAll();
    Restart();
    const Run second = Play();
    EXPECT_EQ(second.hash, first.hash) << "the same timeline and seed give the same final world and saved keys";
}

} // namespace
