// The player's scene timelines through the real executable: each committed
// timeline of a scene test over the core's content runs to its end with a
// clean log (the in-process tests assert what the creatures did; the summary
// shows none of it).
#include "tests/app/SceneRun.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

struct SceneRun {
    const char* folder; // below tests/content/game
    const char* scene;  // its timeline is Timelines/<scene>.jsonl
    const char* seconds;
};

void PrintTo(const SceneRun& s, std::ostream* out) {
    *out << s.folder << '/' << s.scene;
}

class PlayerSceneRunTest : public primeval::testing::SceneRunTest, public ::testing::WithParamInterface<SceneRun> {
protected:
    void SetUp() override { MakeContent(GetParam().folder); }
};

TEST_P(PlayerSceneRunTest, TheTimelineRunsToItsEndWithACleanLog) {
    const SceneRun& s = GetParam();
    const primeval::testing::PrimevalProcess::Result run = RunScene(s.scene, s.seconds);
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find(kCleanLog), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlayerSceneRunTest,
                         ::testing::Values(SceneRun{"water/lake", "SpinoLake", "29.5"},
                                           SceneRun{"water/lake", "MosaLake", "10"},
                                           SceneRun{"water/lake", "MegaLake", "7"},
                                           SceneRun{"land/herd", "DiloSpit", "10"},
                                           SceneRun{"land/herd", "OlorotitanRear", "9"}),
                         [](const ::testing::TestParamInfo<SceneRun>& info) { return std::string(info.param.scene); });

} // namespace
