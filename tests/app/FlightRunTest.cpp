// The player's flight (tests/content/game/air/flight, over the core's meadow)
// through the real executable: the committed timeline runs the player's Ptera,
// takes off, climbs, dives, glides with the HUD's glide button and lands, and
// the run ends clean.
#include "tests/app/PrimevalProcess.h"
#include "tests/game/creature/core/CoreContent.h"

#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

using primeval::testing::PrimevalProcess;
namespace fs = std::filesystem;

namespace {

class FlightRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "primeval-flight-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        engine::Log::SetEchoLevel(engine::LogLevel::Off);
        content = primeval::testing::CoreContentFolder(base);
        fs::copy(fs::path(engine::BuildPaths::SourceFolder()) / "tests" / "content" / "game" / "air" / "flight",
                 content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(base, error);
    }

    fs::path base, content;
};

TEST_F(FlightRunTest, TheFlightTimelineRunsCleanInTheExecutable) {
    const PrimevalProcess::Result run = PrimevalProcess::Run(
        {"--content", content.string(), "--scene", "Flight", "--input", (content / "Timelines" / "Flight.jsonl").string(),
         "--seconds", "11", "--seed", "1", "--frame-time", "0.016666666666666666", "--data", (base / "data").string()});
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_NE(run.out.find("\n  log              0 warnings, 0 errors\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("11.00 s in 660 frames, 550 fixed steps"), std::string::npos) << run.out;
}

} // namespace
