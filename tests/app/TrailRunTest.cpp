// The player's trail (tests/content/game/land/trail, over the core's meadow)
// through the real executable: the committed timeline walks the player's Troo
// to the lake, where it drinks and sleeps, then into a weak wild Comp that it
// bites to death, and it eats the corpse. The printed summary counts the kill
// and the kill's reward, and the data folder keeps them.
#include "tests/app/SceneRun.h"

#include "engine/storage/PreferenceStore.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

class TrailRunTest : public primeval::testing::SceneRunTest {
protected:
    void SetUp() override { MakeContent("land/trail"); }
};

TEST_F(TrailRunTest, TheTrailKillsOneCompAndTheSummaryAndTheStoreShowItsReward) {
    const primeval::testing::PrimevalProcess::Result run = RunScene("Trail", "31");
    ASSERT_EQ(run.code, 0) << run.err << run.out;
    EXPECT_EQ(run.err, "");

    // The summary's line "  player   level L, C coins, K kills".
    const std::size_t line = run.out.find("\n  player ");
    ASSERT_NE(line, std::string::npos) << run.out;
    int level = 0, coins = 0, kills = 0;
    char end = 0;
    const int read =
        std::sscanf(run.out.c_str() + line, "\n  player level %d, %d coins, %d kills%c", &level, &coins, &kills, &end);
    ASSERT_EQ(read, 4) << run.out;
    EXPECT_EQ(end, '\n') << run.out;
    EXPECT_EQ(kills, 1) << run.out;
    // The kill pays coins over the starting 200 and experience enough to rise from level 1.
    EXPECT_GT(coins, 200) << run.out;
    EXPECT_GT(level, 1) << run.out;
    EXPECT_NE(run.out.find(kCleanLog), std::string::npos) << run.out;
    // The summary says nothing else of the creatures.
    EXPECT_EQ(run.out.find("Comp"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Troo"), std::string::npos) << run.out;

    // The store, reopened, holds what the summary showed, and the kill's experience.
    auto store = engine::PreferenceStore::Open(Data());
    EXPECT_EQ(store->GetInt("Game_Kill_Comp", 0), 1);
    EXPECT_EQ(store->GetInt("Game_Gold", -1), coins);
    EXPECT_EQ(store->GetInt("PlayerLevel", 1), level);
    EXPECT_GT(store->GetFloat("PlayerLevelExp", 0.0f), 0.0f) << "the kill's experience was saved";
}

} // namespace
