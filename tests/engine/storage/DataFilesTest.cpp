/*
 * Exercises a folder of named data files from outside: contents are replaced whole, a write that
 * fails keeps the old contents, text splits into lines, and names that point elsewhere are turned
 * away. Each test builds its own DataFiles on a "data" folder inside a fresh temporary one, then
 * compares the answers with the folder listing and the log. The failing write runs in a forked
 * child, since the file size limit it needs would otherwise hold for the whole test process.
 */
#include "engine/storage/DataFiles.h"

#include "engine/core/Log.h"
#include "tests/support/TemporaryFolder.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::DataFiles;
using engine::Log;
using engine::LogLevel;
namespace fs = std::filesystem;

namespace {

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is shared by the process, so earlier entries would upset the counts and searches
        // of this test.
        Log::Clear();
        Log::SetEchoLevel(LogLevel::Off);
    }
    void TearDown() override {
        // A DataFiles bound by a test is local to its body and already destroyed here, so the
        // pointer must not outlive it.
        DataFiles::Bind(nullptr);
    }

    // Lists whatever is in the data folder, so a leftover temporary shows up as an extra name. The
    // iterator gives no fixed order, which is why callers expect a single entry.
    std::vector<std::string> FolderNames() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root / "data"))
            names.push_back(entry.path().filename());
        return names;
    }

    const primeval::testing::TemporaryFolder temp{"datafiles-test"};
    // Initialised from temp, so it must stay declared after it.
    const fs::path root = temp.Path();
};

TEST_F(DataFilesTest, WriteReplacesTheFileAndLeavesNoTemporary) {
    DataFiles files(root / "data"); // created by the first write
    DataFiles::Bind(&files);
    EXPECT_EQ(DataFiles::Current(), &files);
    EXPECT_FALSE(files.Exists("MainTerrain.data"));
    EXPECT_FALSE(files.ReadAllText("MainTerrain.data").has_value());

    ASSERT_TRUE(files.WriteAllText("MainTerrain.data", "0.5\n0.25\n"));
    // The explicit length 8 keeps the zero byte. It is one byte shorter than the first text, so an
    // overwrite without truncation would leave a stray byte.
    ASSERT_TRUE(files.WriteAllText("MainTerrain.data", std::string("new\0text", 8)));
    EXPECT_TRUE(files.Exists("MainTerrain.data"));
    EXPECT_EQ(files.ReadAllText("MainTerrain.data"), std::string("new\0text", 8));
    EXPECT_EQ(files.PathOf("MainTerrain.data"), root / "data" / "MainTerrain.data");
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"MainTerrain.data"});

    ASSERT_TRUE(files.WriteAllText("empty", ""));
    // An empty file reads as an empty text, unlike a missing one, which has no value.
    EXPECT_EQ(files.ReadAllText("empty"), "");
    EXPECT_TRUE(files.Delete("empty"));
    EXPECT_FALSE(files.Delete("empty"));
    EXPECT_FALSE(files.Exists("empty"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(DataFilesTest, FailedWriteKeepsTheOldFile) {
    // In a child, the file size limit stands in for a disk that fills during the write.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        alarm(30);
        DataFiles files(root / "data");
        if (!files.WriteAllText("heights", "old")) _exit(10);
        // With the signal ignored, a write beyond the limit returns an error instead of killing
        // the child.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{1024, 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(11);
        // Each failed check sets its own bit: status 5 means checks 1 and 4 failed. The sum stays
        // at most 7, apart from the setup codes 10 and 11.
        int result = 0;
        if (files.WriteAllText("heights", std::string(8192, 'h'))) result |= 1;
        if (files.ReadAllText("heights") != "old") result |= 2;
        if (!Log::Contains(files.PathOf("heights").string(), LogLevel::Error)) result |= 4;
        _exit(result);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"heights"});
}

TEST_F(DataFilesTest, ReadLinesSplitsOnEveryLineEnding) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A final line ending closes the last line and opens no new one, so "x\r\n\r\n" gives "x" and
    // one empty line. "\r\n" counts once, and a lone "\r" also ends a line.
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a", {"a"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"x\r\n\r\n", {"x", ""}},
        {"a\rb", {"a", "b"}},
        {"0.5\r\n0.25\n0.125", {"0.5", "0.25", "0.125"}},
    };
    DataFiles files(root / "data");
    for (const Case& c : cases) {
        ASSERT_TRUE(files.WriteAllText("lines.txt", c.text));
        EXPECT_EQ(files.ReadLines("lines.txt"), c.lines) << testing::PrintToString(c.text);
    }
    EXPECT_FALSE(files.ReadLines("missing.txt").has_value());
}

TEST_F(DataFilesTest, NamesThatWouldLeaveTheFolderAreRefused) {
    DataFiles files(root / "data");
    ASSERT_TRUE(files.WriteAllText("inside", "x"));
    const std::string refused[] = {"../x",  "/etc/passwd", "a/../../b",           "..", ".", "",
                                   "sub/x", "a\\b",        std::string("a\0b", 3)};
    for (const std::string& name : refused) {
        SCOPED_TRACE(testing::PrintToString(name));
        // Cleared for each name, so the refusal found below belongs to this one.
        Log::Clear();
        EXPECT_FALSE(files.WriteAllText(name, "escaped"));
        EXPECT_FALSE(files.ReadAllText(name).has_value());
        EXPECT_FALSE(files.ReadLines(name).has_value());
        EXPECT_FALSE(files.Exists(name));
        EXPECT_FALSE(files.Delete(name));
        EXPECT_TRUE(files.PathOf(name).empty());
        EXPECT_TRUE(Log::Contains("refused the name", LogLevel::Error));
    }
    // From the data folder, "../x" and "a/../../b" would resolve to these two paths.
    EXPECT_FALSE(fs::exists(root / "x"));
    EXPECT_FALSE(fs::exists(root / "b"));
    EXPECT_EQ(files.ReadAllText("/etc/passwd").has_value(), false);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{"inside"});
    EXPECT_TRUE(DataFiles::IsValidName("a..b")); // dots inside a name are harmless
}

} // namespace
