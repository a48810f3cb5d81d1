// The primeval executable at its edges: data folders it cannot use, a folder in
// use by another run, unreadable input and content, and interruption by signal.
// Each case runs the real executable.
#include "tests/app/PrimevalProcess.h"
#include "tests/support/TemporaryFolder.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolderLock.h"
#include "engine/storage/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <thread>

using primeval::testing::GiveToUnprivileged;
using primeval::testing::PrimevalProcess;
namespace fs = std::filesystem;

namespace {

class StartTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::permissions(base, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
        engine::Log::SetEchoLevel(engine::LogLevel::Off);
    }
    // The cases take rights away from folders below the base: given back, so that it can be removed.
    void TearDown() override {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(base, error))
            if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
    }

    // A data folder holding a store with a few values.
    fs::path StoreFolder(const std::string& name) {
        const fs::path folder = base / name;
        fs::create_directories(folder);
        auto store = engine::PreferenceStore::Open(folder);
        store->SetInt("Game_Gold", 900);
        store->SetString("PlayerName", "Rex");
        return folder;
    }

    // The bytes of every file below `folder` but the lock file.
    static std::map<std::string, std::string> Snapshot(const fs::path& folder) {
        std::map<std::string, std::string> files;
        std::error_code error;
        if (!fs::is_directory(folder, error)) return files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || entry.path().filename() == engine::DataFolderLock::FileName) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files[entry.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    }

    // Waits until the run `pid` holds the folder's lock: the holder writes its process id into
    // the lock file once it has the lock. (Probing the lock itself could take it for a moment
    // just as the run tries to.)
    static bool WaitForLock(const fs::path& folder, pid_t pid) {
        const std::string holder = std::to_string(pid) + "\n";
        for (int i = 0; i < 1200; ++i) {
            std::ifstream in(folder / engine::DataFolderLock::FileName);
            if (std::string(std::istreambuf_iterator<char>(in), {}) == holder) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // A run on `data` with no end of its own, once it is into its frames (or null if it never
    // took the folder's lock).
    static std::unique_ptr<PrimevalProcess> RunningLong(const fs::path& data) {
        auto run = std::make_unique<PrimevalProcess>(
            std::vector<std::string>{"--data", data.string(), "--seconds", "100000"});
        if (!WaitForLock(data, run->Pid())) return nullptr;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        return run;
    }

    const primeval::testing::TemporaryFolder temp{"primeval-start"};
    const fs::path base = temp.Path();
};

TEST_F(StartTest, BadStartsStopWithOneMessageAndLeaveTheStoreAsItWas) {
    using Setup = std::function<void()>;
    struct Case {
        const char* name;
        fs::path data;              // --data
        std::vector<std::string> more; // further options
        Setup setup;
        std::string message;        // the one line on standard error (its start)
        int code;
    };
    const fs::path file = base / "file";
    const fs::path shut = base / "shut";
    const fs::path unwritable = base / "unwritable";
    const fs::path readOnlyStore = base / "read-only-store";
    const fs::path busy = base / "busy";
    const fs::path fine = base / "fine";
    std::unique_ptr<engine::DataFolderLock> otherRun;
    const mode_t readOnly = 0555;
    const Case cases[] = {
        {"folder is a file", file, {}, [&] { std::ofstream(file) << "not a folder"; },
         "primeval: data folder " + file.string() + " cannot be used: it is not a folder", 1},
        {"cannot be created", shut / "data", {}, [&] {
             fs::create_directories(shut);
             GiveToUnprivileged(shut);
             ::chmod(shut.c_str(), readOnly);
         },
         "primeval: data folder " + (shut / "data").string() +
             " cannot be used: it cannot be created (Permission denied)",
         1},
        {"not writable", unwritable, {}, [&] {
             StoreFolder("unwritable");
             GiveToUnprivileged(unwritable);
             ::chmod(unwritable.c_str(), readOnly);
         },
         "primeval: data folder " + unwritable.string() + " cannot be used: it is not writable (Permission denied)",
         1},
        {"read-only store", readOnlyStore, {}, [&] {
             StoreFolder("read-only-store");
             GiveToUnprivileged(readOnlyStore);
             ::chmod((readOnlyStore / "prefs.db").c_str(), 0444);
         },
         "primeval: data folder " + readOnlyStore.string() + " cannot be used: its preference store " +
             (readOnlyStore / "prefs.db").string() +
             " cannot be opened for writing (the file is not writable: Permission denied)",
         1},
        {"in use by another run", busy, {}, [&] {
             StoreFolder("busy");
             GiveToUnprivileged(busy);
             std::string reason;
             otherRun = engine::DataFolderLock::Acquire(busy, reason);
             ASSERT_TRUE(otherRun) << reason;
         },
         "primeval: data folder " + busy.string() + " cannot be used: it is in use by another run (process " +
             std::to_string(::getpid()) + ")",
         1},
        {"input is a folder", fine, {"--input", base.string()}, [&] {
             StoreFolder("fine");
             GiveToUnprivileged(fine);
         },
         "primeval: bad content: " + base.string() + ": the input timeline cannot be read (it is a folder)", 1},
        {"content folder missing", fine, {"--content", (base / "no-content").string()}, [] {},
         "primeval: content folder " + (base / "no-content").string() + " does not exist", 1},
        {"bad scene in another content folder", fine, {"--content", (base / "content").string(), "--scene", "Demo"}, [&] {
             fs::create_directories(base / "content" / "Scenes");
             std::ofstream(base / "content" / "Scenes" / "Demo.json") << "{ not json";
         },
         "primeval: bad content: " + (base / "content" / "Scenes" / "Demo.json").string() + ": ", 1},
        {"content folder without a first scene", fine, {"--content", (base / "content").string()}, [] {},
         "primeval: bad content: " + (base / "content" / "ProjectSettings.json").string() +
             ": no firstScene, and no --scene given",
         1},
        {"frame time above the longest frame", fine, {"--frame-time", "1"}, [] {},
         "primeval: --frame-time needs seconds above 0 and at most 0.333 (the longest frame the engine runs), not '1'",
         2},
        {"no such scene", fine, {"--content", (base / "content").string(), "--scene", "Nowhere"}, [] {},
         "primeval: bad content: Scene 'Nowhere' couldn't be loaded: there is no " +
             (base / "content" / "Scenes" / "Nowhere.json").string(),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setup();
        const auto before = Snapshot(c.data);
        std::vector<std::string> args = {"--data", c.data.string(), "--frames", "3"};
        args.insert(args.end(), c.more.begin(), c.more.end());
        const PrimevalProcess::Result run = PrimevalProcess::Run(args, PrimevalProcess::RunAs::Unprivileged);
        EXPECT_EQ(run.code, c.code);
        EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(!run.err.empty() && run.err.back() == '\n');
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(Snapshot(c.data), before);
        otherRun.reset();
    }
}

TEST_F(StartTest, ASecondRunOnAFolderInUseStopsAtOnceAndTheFirstRunsOn) {
    const fs::path data = StoreFolder("shared");
    PrimevalProcess first({"--data", data.string(), "--seconds", "100000"});
    // (The first run writes its store meanwhile; the bad-start table shows that a refused run
    // changes nothing.)
    ASSERT_TRUE(WaitForLock(data, first.Pid()));

    const PrimevalProcess::Result second = PrimevalProcess::Run({"--data", data.string(), "--frames", "1"});
    EXPECT_EQ(second.code, 1);
    EXPECT_EQ(second.err, "primeval: data folder " + data.string() +
                              " cannot be used: it is in use by another run (process " +
                              std::to_string(first.Pid()) + ")\n");
    EXPECT_EQ(second.out, "");

    first.Signal(SIGTERM);
    const PrimevalProcess::Result ended = first.Wait();
    EXPECT_EQ(ended.code, 143);
    EXPECT_NE(ended.out.find("interrupted      by SIGTERM"), std::string::npos) << ended.out;
    // The lock went with the first run.
    EXPECT_EQ(PrimevalProcess::Run({"--data", data.string(), "--frames", "1"}).code, 0);
}

TEST_F(StartTest, AnInterruptedRunEndsAfterItsFrameWithItsSummaryAndAClosedStore) {
    const fs::path data = StoreFolder("interrupted");
    const std::unique_ptr<PrimevalProcess> run = RunningLong(data);
    ASSERT_TRUE(run);
    run->Signal(SIGINT);
    const PrimevalProcess::Result ended = run->Wait();
    EXPECT_EQ(ended.code, 130);
    EXPECT_NE(ended.out.find("Primeval headless run"), std::string::npos) << ended.out;
    EXPECT_NE(ended.out.find("interrupted      by SIGINT"), std::string::npos) << ended.out;
    EXPECT_NE(ended.out.find(" 0 warnings, 0 errors"), std::string::npos) << ended.out;
    EXPECT_EQ(ended.err, "");
    // Closed cleanly: the write-ahead log was merged back and removed, and the values are there.
    EXPECT_FALSE(fs::exists(data / "prefs.db-wal"));
    EXPECT_EQ(engine::PreferenceStore::Open(data)->GetInt("Game_Gold"), 900);
}

// A second signal does not wait for the frame: the process ends at once, with no summary,
// and what was written before stays in the store.
TEST_F(StartTest, ASecondSignalEndsTheRunAtOnce) {
    const fs::path data = StoreFolder("twice");
    const std::unique_ptr<PrimevalProcess> run = RunningLong(data);
    ASSERT_TRUE(run);
    run->Signal(SIGINT);
    run->Signal(SIGTERM);
    const PrimevalProcess::Result ended = run->Wait();
    // Both may be pending at once, and either be taken first.
    EXPECT_TRUE(ended.code == 130 || ended.code == 143) << ended.code;
    EXPECT_EQ(ended.out, "");
    EXPECT_EQ(engine::PreferenceStore::Open(data)->GetInt("Game_Gold"), 900);
}

// --seconds defaults to 30 only when no --frames is given; with both, the first limit reached
// ends the run. (A frame of 1/8 s adds up exactly.)
TEST_F(StartTest, TheRunEndsAtTheFirstLimitItHas) {
    struct Case {
        std::vector<std::string> limits;
        std::string simulated;
    };
    const Case cases[] = {
        {{}, "30.00 s in 240 frames"},
        {{"--frames", "400"}, "50.00 s in 400 frames"},
        {{"--frames", "400", "--seconds", "2"}, "2.00 s in 16 frames"},
        {{"--frames", "4", "--seconds", "100"}, "0.50 s in 4 frames"},
        {{"--seconds", "3"}, "3.00 s in 24 frames"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.simulated);
        std::vector<std::string> args = {"--data",      (base / ("limits" + std::to_string(++n))).string(),
                                         "--scene",     "SplashScene",
                                         "--frame-time", "0.125"};
        args.insert(args.end(), c.limits.begin(), c.limits.end());
        const PrimevalProcess::Result run = PrimevalProcess::Run(args);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("  simulated        " + c.simulated + ","), std::string::npos) << run.out;
    }
}

} // namespace
