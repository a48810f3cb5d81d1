// The player's trail (tests/content/game/land/trail, over the core's meadow)
// through the real executable: the committed timeline walks the player's Troo
// to the lake, where it drinks and sleeps, then into a weak wild Comp that it
// bites to death, and it eats the corpse. The printed summary counts the kill
// and the kill's reward, and the data folder keeps them.
#include "tests/app/PrimevalProcess.h"
#include "tests/game/creature/core/CoreContent.h"

#include "engine/core/BuildPaths.h"
#include "engine/core/Log.h"
#include "engine/storage/PreferenceStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <regex>
#include <string>

using primeval::testing::PrimevalProcess;
namespace fs = std::filesystem;

namespace {

class TrailRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "primeval-trail-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base = pattern;
        engine::Log::SetEchoLevel(engine::LogLevel::Off);
        content = primeval::testing::CoreContentFolder(base);
        fs::copy(fs::path(engine::BuildPaths::SourceFolder()) / "tests" / "content" / "game" / "land" / "trail",
                 content, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    void TearDown() override {
        std::error_code error;
        fs::remove_all(base, error);
    }

    fs::path base, content;
};

TEST_F(TrailRunTest, TheTrailKillsOneCompAndTheSummaryAndTheStoreShowItsReward) {
    const fs::path data = base / "data";
    // The in-process trail test runs at 60 frames a second; so does this run.
    const PrimevalProcess::Result run = PrimevalProcess::Run(
        {"--content", content.string(), "--scene", "Trail", "--input", (content / "Timelines" / "Trail.jsonl").string(),
         "--seconds", "31", "--seed", "1", "--frame-time", "0.016666666666666666", "--data", data.string()});
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    EXPECT_EQ(run.err, "");

    std::smatch player;
    ASSERT_TRUE(std::regex_search(run.out, player, std::regex(R"(\n  player +level (\d+), (\d+) coins, (\d+) kills\n)")))
        << run.out;
    EXPECT_EQ(player[3], "1") << run.out;
    // The kill pays coins over the starting 200 and experience enough to rise from level 1.
    EXPECT_GT(std::stoi(player[2]), 200) << run.out;
    EXPECT_GT(std::stoi(player[1]), 1) << run.out;
    EXPECT_NE(run.out.find("\n  log              0 warnings, 0 errors\n"), std::string::npos) << run.out;
    // The summary says nothing else of the creatures.
    EXPECT_EQ(run.out.find("Comp"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Troo"), std::string::npos) << run.out;

    // The store, reopened, holds what the summary showed, and the kill's experience.
    auto store = engine::PreferenceStore::Open(data);
    EXPECT_EQ(store->GetInt("Game_Kill_Comp", 0), 1);
    EXPECT_EQ(std::to_string(store->GetInt("Game_Gold", -1)), player[2].str());
    EXPECT_EQ(std::to_string(store->GetInt("PlayerLevel", 1)), player[1].str());
    EXPECT_GT(store->GetFloat("PlayerLevelExp", 0.0f), 0.0f) << "the kill's experience was saved";
}

} // namespace
