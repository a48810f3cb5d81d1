// The player's flight (tests/content/game/air/flight, over the core's meadow)
// through the real executable: the committed timeline runs the player's Ptera,
// takes off, climbs, dives, glides with the HUD's glide button and lands, and
// the run ends clean.
#include "tests/app/SceneRun.h"

#include <gtest/gtest.h>
#include <string>

namespace {

class FlightRunTest : public primeval::testing::SceneRunTest {
protected:
    void SetUp() override { MakeContent("air/flight"); }
};

TEST_F(FlightRunTest, TheFlightTimelineRunsCleanInTheExecutable) {
    const primeval::testing::PrimevalProcess::Result run = RunScene("Flight", "11");
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(kCleanLog), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("11.00 s in 660 frames, 550 fixed steps"), std::string::npos) << run.out;
}

} // namespace
