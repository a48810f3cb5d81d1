// The player's scene timelines through the real executable: each committed
// timeline of a scene test over the core's content runs to its end with a
// clean log (the in-process tests assert what the creatures did; the summary
// shows none of it).
#include "tests/app/PrimevalProcess.h"
#include "tests/game/creature/core/CoreContent.h"

#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

using primeval::testing::PrimevalProcess;
namespace fs = std::filesystem;

namespace {

struct SceneRun {
    const char* folder; // below tests/content/game
    const char* scene;  // its timeline is Timelines/<scene>.jsonl
    const char* seconds;
};

void PrintTo(const SceneRun& s, std::ostream* out) {
    *out << s.folder << '/' << s.scene;
}

class PlayerSceneRunTest : public ::testing::TestWithParam<SceneRun> {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "primeval-scene-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        engine::Log::SetEchoLevel(engine::LogLevel::Off);
        content = primeval::testing::CoreContentFolder(base);
        fs::copy(fs::path(engine::BuildPaths::SourceFolder()) / "tests" / "content" / "game" / GetParam().folder,
                 content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(base, error);
    }

    fs::path base, content;
};

TEST_P(PlayerSceneRunTest, TheTimelineRunsToItsEndWithACleanLog) {
    const SceneRun& s = GetParam();
    // The in-process scene tests run at 60 frames a second; so does this run.
    const PrimevalProcess::Result run = PrimevalProcess::Run(
        {"--content", content.string(), "--scene", s.scene, "--input",
         (content / "Timelines" / (std::string(s.scene) + ".jsonl")).string(), "--seconds", s.seconds, "--seed", "1",
         "--frame-time", "0.016666666666666666", "--data", (base / "data").string()});
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\n  log              0 warnings, 0 errors\n"), std::string::npos) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Scenes, PlayerSceneRunTest,
                         ::testing::Values(SceneRun{"water/lake", "SpinoLake", "28"},
                                           SceneRun{"water/lake", "MosaLake", "10"},
                                           SceneRun{"water/lake", "MegaLake", "7"},
                                           SceneRun{"land/herd", "DiloSpit", "10"},
                                           SceneRun{"land/herd", "OlorotitanRear", "9"}),
                         [](const ::testing::TestParamInfo<SceneRun>& info) { return std::string(info.param.scene); });

} // namespace
