/*
 * Checks that terrain heights survive a trip through a text file with one number per line, and
 * that a failed save or restore leaves the file or the map as it was. Tests build a terrain with
 * the fixture, call saveTerrain or reserveTerrain on a new component, then read the file through
 * DataFiles or the samples through H. The file covers one row and one column less than the map,
 * which explains the line counts used throughout.
 */
#include "game/services/terrain/TerrainSave.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/storage/DataFiles.h"
#include "tests/game/services/terrain/TerrainFixture.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;

namespace {

class TerrainSaveTest : public primeval::testing::TerrainFixture {
protected:
    // Each call makes a new object, so two calls in one test share nothing but the file and the
    // scene.
    TerrainSave& Saver() { return *SceneObject::Create("Saver")->AddComponent<TerrainSave>(); }
    DataFiles& Files() { return *DataFiles::Current(); }
    // Gives values from 0 to 1 in steps of 0.01 that differ between neighbours: (1, 0) is 0.07 and
    // (0, 1) is 0.13. Swapped axes or a shifted row therefore show up.
    static float Pattern(int x, int z) { return static_cast<float>((x * 7 + z * 13) % 101) / 100.0f; }
};

TEST_F(TerrainSaveTest, TheFileHoldsEverySampleButTheLastRowAndColumnRowByRow) {
    MakeTerrain(513, {2048, 600, 2048}, Pattern);
    ASSERT_TRUE(Saver().saveTerrain());
    const auto lines = Files().ReadLines(TerrainSave::kFileName);
    ASSERT_TRUE(lines);
    // 512 x 512 lines for a map of 513 samples a side.
    ASSERT_EQ(lines->size(), 262144u);
    for (int x = 0; x < 512; ++x) EXPECT_EQ((*lines)[x], FormatFloat(Pattern(x, 0))) << x;
    EXPECT_EQ((*lines)[512], FormatFloat(Pattern(0, 1)));
    EXPECT_EQ(lines->back(), FormatFloat(Pattern(511, 511)));
    EXPECT_TRUE(Log::Contains("Exit ========== "));
    EXPECT_TRUE(Log::Contains("path ========== " + Files().PathOf(TerrainSave::kFileName).string()));
}

TEST_F(TerrainSaveTest, ARestoreBringsBackAllButTheLastRowAndColumn) {
    MakeTerrain(33, {64, 100, 64}, Pattern);
    TerrainSave& saver = Saver();
    ASSERT_TRUE(saver.saveTerrain());
    // Overwrites the last row and column too, so a 0.9 found there afterwards shows that the
    // restore did not reach them.
    data->SetHeights(0, 0, std::vector<std::vector<float>>(33, std::vector<float>(33, 0.9f)));
    ASSERT_TRUE(saver.reserveTerrain());
    for (int z = 0; z < 33; ++z)
        for (int x = 0; x < 33; ++x)
            EXPECT_EQ(H(x, z), (x == 32 || z == 32) ? 0.9f : Pattern(x, z)) << x << "," << z;
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(TerrainSaveTest, WithoutATerrainTheFileIsLeftAsItWas) {
    ASSERT_TRUE(Files().WriteAllText(TerrainSave::kFileName, "0.25\n0.5\n"));
    TerrainSave& saver = Saver();
    EXPECT_FALSE(saver.saveTerrain());
    EXPECT_TRUE(Log::Contains("no object named \"Terrain\"", LogLevel::Error));
    // The save logs its two lines before it finds out that there is no terrain.
    EXPECT_TRUE(Log::Contains("Exit ========== "));
    EXPECT_TRUE(Log::Contains("path ========== " + Files().PathOf(TerrainSave::kFileName).string()));
    EXPECT_EQ(Files().ReadAllText(TerrainSave::kFileName), "0.25\n0.5\n");
    // The file is there this time, but there is still no terrain to restore it to.
    EXPECT_FALSE(saver.reserveTerrain());
    // No file: a restore does nothing and says nothing.
    MakeFlat(5, {8, 8, 8}, 0.5f);
    Files().Delete(TerrainSave::kFileName);
    // The failed calls above logged errors, which would spoil the count below.
    Log::Clear();
    EXPECT_FALSE(saver.reserveTerrain());
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    EXPECT_FLOAT_EQ(H(1, 1), 0.5f);
}

TEST_F(TerrainSaveTest, AFailedWriteKeepsTheOldFile) {
    // Saves 64 x 64 = 4096 lines of at least two bytes each, far beyond the 1024 bytes allowed in
    // the child.
    MakeTerrain(65, {64, 100, 64}, Pattern);
    ASSERT_TRUE(Files().WriteAllText(TerrainSave::kFileName, "old"));
    // In a child, the file size limit stands in for a disk that fills during the write.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Ends a child that hangs. It then dies by a signal, and WIFEXITED fails in the parent.
        alarm(30);
        // By default this signal kills the process. Ignored, it lets the write fail with an error
        // that the save can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
        // Test failures in the child do not reach the parent, so each failed check sets one bit of
        // the exit code: 3 would mean the save claimed success and the old text was gone. The bits
        // add up to 7 at most, which keeps 11 distinct for a limit that could not be set.
        int result = 0;
        if (Saver().saveTerrain()) result |= 1;
        if (Files().ReadAllText(TerrainSave::kFileName) != "old") result |= 2;
        if (!Log::Contains("the terrain was not saved", LogLevel::Error)) result |= 4;
        // Leaves without running the exit handlers and test teardown that belong to the parent.
        _exit(result);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(Files().ReadAllText(TerrainSave::kFileName), "old");
}

TEST_F(TerrainSaveTest, ABadFileChangesNoHeightAndNamesTheProblem) {
    MakeFlat(5, {8, 8, 8}, 0.5f); // 16 lines needed
    struct Case {
        std::string text;
        const char* logged;
    };
    std::string good;
    for (int i = 0; i < 16; ++i) good += "0.25\n";
    // The first three cases put a full set of 16 good lines after the bad one, so only the bad
    // line can be the reason for refusing the file.
    const Case cases[] = {
        {"0.25\n0.25\nabc\n" + good, "line 3"},
        {"0.25\nnan\n" + good, "line 2"},
        {"inf\n" + good, "line 1"},
        {"0.25\n0.25\n", "holds 2 lines, 16 expected"},
        {"", "holds 0 lines, 16 expected"},
    };
    TerrainSave& saver = Saver();
    for (const Case& c : cases) {
        Log::Clear();
        ASSERT_TRUE(Files().WriteAllText(TerrainSave::kFileName, c.text));
        EXPECT_FALSE(saver.reserveTerrain()) << c.logged;
        EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error)) << c.logged;
        EXPECT_TRUE(Log::Contains(TerrainSave::kFileName, LogLevel::Error)) << c.logged;
        // The first case opens with two valid 0.25 lines, so a restore that wrote heights while
        // still reading would show here.
        EXPECT_FLOAT_EQ(H(0, 0), 0.5f) << c.logged;
    }
    // Lines beyond the map are ignored.
    ASSERT_TRUE(Files().WriteAllText(TerrainSave::kFileName, good + "junk\n"));
    EXPECT_TRUE(saver.reserveTerrain());
    EXPECT_FLOAT_EQ(H(3, 3), 0.25f);
    // Sample (4, 4) is in the last row and column, which the file does not cover.
    EXPECT_FLOAT_EQ(H(4, 4), 0.5f);
}

TEST_F(TerrainSaveTest, ALargerMapsFileLandsShiftedOntoASmallerTerrain) {
    MakeTerrain(513, {2048, 600, 2048}, Pattern);
    ASSERT_TRUE(Saver().saveTerrain());
    // H reads through the data member, so the smaller map is stored there as well as given to the
    // terrain.
    data = std::make_shared<TerrainData>();
    data->SetHeightmapResolution(257);
    data->SetSize({1024, 600, 1024});
    terrain->SetTerrainData(data);
    ASSERT_TRUE(Saver().reserveTerrain());
    // Line i of the file, read row by row into 256 columns.
    for (int i : {0, 255, 256, 511, 512, 65535}) {
        const int x = i % 512, z = i / 512;
        EXPECT_FLOAT_EQ(H(i % 256, i / 256), Pattern(x, z)) << i;
    }
}

} // namespace
