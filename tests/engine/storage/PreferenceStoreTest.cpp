/*
 * Tests a preference store kept in an SQLite file, and the static Prefs front that forwards to it.
 * Most tests write through one store, let it close at the end of a block and open a second on the
 * same folder, so that the values checked must come from disk. Others spoil the file, insert rows
 * directly through SQLite, or use a forked child that is killed or runs out of file space. The log
 * and the Prefs binding are shared by the process, so they are reset around each test.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "tests/support/TemporaryFolder.h"

#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::Log;
using engine::LogLevel;
using engine::PreferenceStore;
using engine::Prefs;
namespace fs = std::filesystem;

namespace {

class PreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Log::SetEchoLevel(LogLevel::Off);
    }
    void TearDown() override {
        // The store a test binds is owned by a local pointer and is gone by now, so the binding is
        // dropped with it.
        Prefs::Bind(nullptr);
    }

    fs::path Db() const { return folder / PreferenceStore::FileName; }

    // Reads in binary so that bytes compare exactly. A file that cannot be opened gives an empty
    // string.
    std::string ReadBytes(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Runs `body` in a forked child and answers its exit status; the child leaves with _exit,
    // so nothing of the test process (gtest, leak checks) runs twice.
    int InChild(int (*body)(const fs::path&)) const {
        pid_t pid = fork();
        if (pid == 0) {
            // Ends a child that hangs after 30 seconds. It then dies by a signal, and the parent
            // gets -1 instead of waiting forever.
            alarm(30);
            _exit(body(folder));
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // An exit status keeps only the low 8 bits, so a body must answer 0 to 255, and -1 stays
        // free to mean that the child did not exit by itself.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const primeval::testing::TemporaryFolder temp{"prefs-test"};
    const fs::path folder = temp.Path();
};

// Floats are compared by their bits because == calls 0.0f and -0.0f equal and a NaN unequal to
// itself.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Values that a detour through decimal text or a flush of tiny numbers could change: both zeros,
// two subnormals, the extremes, infinity and a NaN with payload bits. The position in the list
// becomes the key, so 0.1f is stored as "f0".
const float Floats[] = {0.1f,
                        -0.0f,
                        0.0f,
                        std::numeric_limits<float>::denorm_min(),
                        -1.17549e-39f,
                        std::numeric_limits<float>::max(),
                        std::numeric_limits<float>::lowest(),
                        std::numeric_limits<float>::infinity(),
                        std::bit_cast<float>(0x7fc12345u),
                        902.5703f};
const int Ints[] = {0, -1, 200, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};

// Texts that break careless quoting, line handling or zero-terminated copies. The length 9 keeps
// the zero byte and what follows it, and the last text is 1 MiB long.
std::vector<std::string> Texts() {
    return {"",
            "plain",
            "say \"hi\" and 'bye' `x`",
            "line one\nline two\r\nline three\n",
            "Grüße, 恐竜 🦖, Ящер",
            std::string("zero\0byte", 9),
            "'); DROP TABLE prefs; --",
            "Wood_3_12.5_0",
            std::string(1 << 20, 'z')};
}

// Stores every sample under a letter and its index, plus one key with quotes, a newline and
// non-ASCII letters. ExpectAll rebuilds the same keys, so the two must change together.
void WriteAll(PreferenceStore& store) {
    for (std::size_t i = 0; i < std::size(Floats); ++i) store.SetFloat("f" + std::to_string(i), Floats[i]);
    for (std::size_t i = 0; i < std::size(Ints); ++i) store.SetInt("i" + std::to_string(i), Ints[i]);
    std::vector<std::string> texts = Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) store.SetString("t" + std::to_string(i), texts[i]);
    store.SetString("Ключ \"q\"\n", "odd key");
}

// The defaults 7 and "default" appear in none of the sample lists, so a missing key cannot pass
// for a stored value.
void ExpectAll(const PreferenceStore& store) {
    for (std::size_t i = 0; i < std::size(Floats); ++i) {
        EXPECT_EQ(Bits(store.GetFloat("f" + std::to_string(i), 7.0f)), Bits(Floats[i])) << "float " << i;
    }
    for (std::size_t i = 0; i < std::size(Ints); ++i) {
        EXPECT_EQ(store.GetInt("i" + std::to_string(i), 7), Ints[i]) << "int " << i;
    }
    std::vector<std::string> texts = Texts();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Compared inside EXPECT_TRUE so that a mismatch does not print the 1 MiB text.
        EXPECT_TRUE(store.GetString("t" + std::to_string(i), "default") == texts[i]) << "text " << i;
    }
    EXPECT_EQ(store.GetString("Ключ \"q\"\n"), "odd key");
}

TEST_F(PreferenceStoreTest, EveryTypeRoundTripsExactlyAndSurvivesReopening) {
    {
        auto store = PreferenceStore::Open(folder);
        ASSERT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->File(), Db());
        WriteAll(*store);
        ExpectAll(*store);
    }
    auto store = PreferenceStore::Open(folder);
    ExpectAll(*store);
    // 10 floats, 5 ints, 9 texts and the odd key make 25, so the store holds nothing besides what
    // was written.
    EXPECT_EQ(store->Count(), std::size(Floats) + std::size(Ints) + Texts().size() + 1);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, KeyHoldsOneTypeAndOtherTypesReadAsDefault) {
    {
        auto store = PreferenceStore::Open(folder);
        store->SetInt("Game_Gold", 5);
        // A read of another type is not converted: the stored 5 does not come back as 5.0f.
        EXPECT_EQ(store->GetFloat("Game_Gold", 1.5f), 1.5f);
        EXPECT_EQ(store->GetString("Game_Gold", "none"), "none");
        EXPECT_EQ(store->GetInt("Missing", 200), 200);
        EXPECT_EQ(store->GetString("Missing", "000"), "000");

        store->SetFloat("Game_Gold", 2.5f); // a write of another type replaces the type
        EXPECT_EQ(store->GetInt("Game_Gold", 7), 7);
        store->SetString("Name", "Rex");
        store->SetInt("Name", 3);
    }
    // The replaced types must also hold on disk, with no row of the old type left beside the new
    // one.
    auto store = PreferenceStore::Open(folder);
    EXPECT_EQ(store->GetFloat("Game_Gold"), 2.5f);
    EXPECT_EQ(store->GetInt("Game_Gold", 7), 7);
    EXPECT_EQ(store->GetInt("Name"), 3);
    EXPECT_EQ(store->GetString("Name", "none"), "none");
}

TEST_F(PreferenceStoreTest, HasKeyDeleteKeyAndDeleteAllPersist) {
    {
        auto store = PreferenceStore::Open(folder);
        store->SetInt("b", 1);
        store->SetString("a", "");
        store->SetFloat("c", 0.0f);
        EXPECT_TRUE(store->HasKey("a")); // an empty text is still a key
        // Keys come back sorted, although they were written as b, a, c.
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b", "c"}));
        store->DeleteKey("b");
        store->DeleteKey("never there");
        EXPECT_FALSE(store->HasKey("b"));
        EXPECT_EQ(store->GetInt("b", -5), -5);
    }
    {
        auto store = PreferenceStore::Open(folder);
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
        store->DeleteAll();
        EXPECT_EQ(store->Count(), 0u);
        // Written after DeleteAll in the same session, so the reopened store must show the
        // clearing and this later write in that order.
        store->SetInt("after", 9);
    }
    auto store = PreferenceStore::Open(folder);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"after"}));
}

// The child writes, tells the parent the Set call has returned, and is killed
// with SIGKILL before it can close anything.
TEST_F(PreferenceStoreTest, ValueWrittenSurvivesKillRightAfterTheCallReturns) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipeFds[0]);
        alarm(30);
        auto store = PreferenceStore::Open(folder);
        store->SetInt("Game_Gold", 1234);
        store->SetString("PlayerName", "Last words\n");
        store->SetFloat("PlayerHealth", 0.1f);
        // Reports whether the store is still writing to disk. If it had fallen back to memory, the
        // values could not survive and the test would prove nothing.
        char done = store->IsPersistent() ? 'y' : 'n';
        if (write(pipeFds[1], &done, 1) != 1) _exit(2);
        // Keeps the store open until the kill, so no destructor runs and nothing is closed in
        // order.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, read returns 0 if the child dies early,
    // instead of blocking.
    close(pipeFds[1]);
    char done = 0;
    ASSERT_EQ(read(pipeFds[0], &done, 1), 1);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(pipeFds[0]);
    ASSERT_EQ(done, 'y');
    // Makes sure the kill ended the child, and not its alarm or an early exit.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The values sit in the write-ahead log: nothing moved them into the database or flushed it.
    EXPECT_TRUE(fs::exists(Db().string() + "-wal"));

    // SQLite picks up the committed entries from the log left behind when the database is next
    // opened.
    auto store = PreferenceStore::Open(folder);
    EXPECT_EQ(store->GetInt("Game_Gold"), 1234);
    EXPECT_EQ(store->GetString("PlayerName"), "Last words\n");
    EXPECT_EQ(Bits(store->GetFloat("PlayerHealth")), Bits(0.1f));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, DamagedFileIsSetAsideReportedAndReplaced) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& db);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const fs::path& db) {
             std::ofstream out(db, std::ios::binary | std::ios::trunc);
             for (int i = 0; i < 200; ++i) out << "not a database, just bytes ";
         }},
        {"torn table page",
         [](const fs::path& db) {
             // Opened for both reading and writing so the file is not truncated; only the 64 bytes
             // at the offset change.
             std::fstream out(db, std::ios::binary | std::ios::in | std::ios::out);
             out.seekp(4096); // the second page holds the table
             for (int i = 0; i < 64; ++i) out.put(static_cast<char>(0xA5));
         }},
    };
    // Both cases share one folder, so the number in the set-aside name runs on: 1 for the first
    // case, 2 for the second.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto store = PreferenceStore::Open(folder);
            store->SetInt("Game_Gold", 900);
            store->SetString("PlayerName", "Rex");
        }
        c.damage(Db());
        // Taken before the reopening, which moves the damaged file away and puts a new one at its
        // path.
        std::string damagedBytes = ReadBytes(Db());
        Log::Clear();

        auto store = PreferenceStore::Open(folder);
        fs::path aside = Db().string() + ".damaged-" + std::to_string(++n);
        EXPECT_TRUE(Log::Contains("preference store " + Db().string() + " is damaged", LogLevel::Error));
        EXPECT_TRUE(Log::Contains("set aside as " + aside.string() + "; 0 values recovered", LogLevel::Error));
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_TRUE(ReadBytes(aside) == damagedBytes);
        EXPECT_TRUE(store->IsPersistent());
        EXPECT_EQ(store->Count(), 0u);
        store->SetInt("Game_Gold", 5);
        // Closes the store first, so the next line reads what reached the file.
        store.reset();
        EXPECT_EQ(PreferenceStore::Open(folder)->GetInt("Game_Gold"), 5);
    }
    // Only the newest three damaged files stay.
    for (int more = 0; more < 3; ++more) {
        std::ofstream(Db(), std::ios::binary | std::ios::trunc) << std::string(8192, 'x');
        PreferenceStore::Open(folder);
    }
    // The two cases made files 1 and 2 and the loop above made 3 to 5, so 1 and 2 must be gone.
    for (int k = 1; k <= 5; ++k)
        EXPECT_EQ(fs::exists(Db().string() + ".damaged-" + std::to_string(k)), k >= 3) << k;
}

// Some pages in the middle of a big store are overwritten: every row outside them comes back.
TEST_F(PreferenceStoreTest, DamagedStoreIsSalvagedRowByRow) {
    constexpr int Keys = 3000;
    // Each value carries its own number, so a row salvaged under the wrong key would show. The
    // padding spreads the rows over enough pages for the damage to hit a small part.
    auto valueOf = [](int i) { return "value " + std::to_string(i) + std::string(60, 'v'); };
    auto keyOf = [](int i) {
        char key[16];
        std::snprintf(key, sizeof key, "Key_%04d", i);
        return std::string(key);
    };
    {
        auto store = PreferenceStore::Open(folder);
        for (int i = 0; i < Keys; ++i) store->SetString(keyOf(i), valueOf(i));
    }
    const std::uintmax_t pages = fs::file_size(Db()) / 4096;
    ASSERT_GT(pages, 60u);
    {
        std::fstream out(Db(), std::ios::binary | std::ios::in | std::ios::out);
        // The division comes first so that the offset falls on a page boundary: 61 pages give page
        // 30, at byte 122880.
        out.seekp(static_cast<std::streamoff>(pages / 2 * 4096));
        // Three pages out of more than 60 are under a twentieth of the file, which leaves room for
        // the nine tenths demanded below.
        out << std::string(3 * 4096, static_cast<char>(0xA5));
    }
    Log::Clear();
    auto store = PreferenceStore::Open(folder);
    ASSERT_TRUE(store->IsPersistent());
    const std::size_t recovered = store->Count();
    EXPECT_GT(recovered, static_cast<std::size_t>(Keys * 9 / 10));
    // Fewer than all must come back, or the overwritten pages held no rows and nothing was tested.
    EXPECT_LT(recovered, static_cast<std::size_t>(Keys));
    for (int i = 0; i < Keys; ++i)
        if (store->HasKey(keyOf(i))) {
            EXPECT_EQ(store->GetString(keyOf(i)), valueOf(i)) << keyOf(i);
        }
    // The two numbers in the message must add up to 3000: 2900 recovered means 100 lost.
    EXPECT_TRUE(Log::Contains("; " + std::to_string(recovered) + " values recovered, " +
                                  std::to_string(Keys - recovered) + " lost",
                              LogLevel::Error));
    EXPECT_TRUE(fs::exists(Db().string() + ".damaged-1"));
    store.reset();

    // The recovered values are in the new file.
    Log::Clear();
    // An open without errors also shows that the rebuilt file is sound and is not salvaged again.
    EXPECT_EQ(PreferenceStore::Open(folder)->Count(), recovered);
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(PreferenceStoreTest, RowsOfUnknownTypeOrOutOfRangeReadAsMissingWithAnErrorEach) {
    // The temporary store closes at the end of this statement, after creating the table, so the
    // direct connection below has the file to itself.
    PreferenceStore::Open(folder)->SetInt("Good", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &db), SQLITE_OK);
    // The numbers lie just outside what each type can hold: one past either end of a 32-bit int,
    // and one past either end of 0 to 4294967295 for the 32 bits of a float. The last two rows
    // hold a value of the wrong kind for their type.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES ('UnknownType', 7, 1);"
                           "INSERT INTO prefs VALUES ('IntTooBig', 0, 2147483648);"
                           "INSERT INTO prefs VALUES ('IntTooSmall', 0, -2147483649);"
                           "INSERT INTO prefs VALUES ('FloatNegative', 1, -1);"
                           "INSERT INTO prefs VALUES ('FloatTooBig', 1, 4294967296);"
                           "INSERT INTO prefs VALUES ('IntAsText', 0, 'five');"
                           "INSERT INTO prefs VALUES ('TextAsNumber', 2, 5);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    Log::Clear();
    auto store = PreferenceStore::Open(folder);
    EXPECT_EQ(store->Keys(), std::vector<std::string>{"Good"});
    for (const char* key :
         {"UnknownType", "IntTooBig", "IntTooSmall", "FloatNegative", "FloatTooBig", "IntAsText", "TextAsNumber"}) {
        EXPECT_EQ(store->GetInt(key, -7), -7) << key;
        EXPECT_TRUE(Log::Contains("key \"" + std::string(key) + "\" holds a value of no known type", LogLevel::Error))
            << key;
    }
    // One error for each of the seven rows; the reads in the loop must not add more.
    EXPECT_EQ(Log::Count(LogLevel::Error), 7u);
}

TEST_F(PreferenceStoreTest, FailedWriteIsLoggedOnceAndTheValuesHeldInMemoryForTheRun) {
    // In a child the file size limit stands in for a full disk.
    int status = InChild([](const fs::path& folder) {
        auto store = PreferenceStore::Open(folder);
        store->SetInt("Before", 1);
        // Without this, the first write past the limit would kill the child before the store could
        // handle the error.
        std::signal(SIGXFSZ, SIG_IGN);
        // 64 KiB leaves room for the small store already written, but not for the 1 MiB text.
        rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        std::string big(1 << 20, 'x');
        store->SetString("Big", big);
        store->SetString("After", big + "y");
        // This value would fit, but after the failed write it too stays in memory. The parent
        // therefore still finds 1 on disk.
        store->SetInt("Before", 2);
        int result = 0;
        if (store->GetString("Big") != big || store->GetInt("Before") != 2) result |= 1;
        if (!Log::Contains("\"Big\"", LogLevel::Error)) result |= 2;
        if (!Log::Contains(store->File().string(), LogLevel::Error)) result |= 4;
        if (!Log::Contains("kept in memory only", LogLevel::Error)) result |= 8;
        // Three writes follow the limit, yet one error is expected: the first failure is reported
        // and the later ones stay quiet.
        if (Log::Count(LogLevel::Error) != 1 || store->IsPersistent()) result |= 16;
        return result;
    });
    EXPECT_EQ(status, 0);
    // The parent has no such limit and sees what the child left on disk: the state before the
    // failure, in a file that does not count as damaged.
    auto store = PreferenceStore::Open(folder);
    EXPECT_EQ(store->GetInt("Before"), 1);
    EXPECT_FALSE(store->HasKey("Big"));
    EXPECT_FALSE(Log::Contains("damaged"));
}

TEST_F(PreferenceStoreTest, StoreThatCannotBeOpenedForWritingIsRefusedNamingTheFile) {
    // A plain file in the middle of the path stops the folder from being created, even for a user
    // whom permission bits would not stop.
    std::ofstream(folder / "blocker") << "a file where the folder should be";
    const fs::path where = folder / "blocker" / "data";
    try {
        PreferenceStore::Open(where);
        FAIL() << "opened";
    } catch (const engine::DataFolderError& e) {
        EXPECT_NE(std::string(e.what()).find((where / "prefs.db").string() + " cannot be opened for writing"),
                  std::string::npos)
            << e.what();
    }
}

TEST_F(PreferenceStoreTest, PrefsForwardToTheBoundStoreAndReportWhenNoneIs) {
    Prefs::Bind(nullptr);
    // Reading without a store gives the caller's default and logs nothing; only the writes below
    // report it.
    EXPECT_EQ(Prefs::GetInt("Game_Gold", 200), 200);
    EXPECT_EQ(Prefs::GetString("PlayerName", "x"), "x");
    EXPECT_FALSE(Prefs::HasKey("Game_Gold"));
    EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
    Prefs::SetInt("Game_Gold", 1);
    Prefs::SetFloat("Game_Music", 1.0f);
    EXPECT_TRUE(Log::Contains(Prefs::NotOpenError, LogLevel::Error));
    // Two writes went nowhere, but the error is logged once.
    EXPECT_EQ(Log::Count(LogLevel::Error), 1u);

    auto store = PreferenceStore::Open(folder);
    Prefs::Bind(store.get());
    EXPECT_EQ(Prefs::Current(), store.get());
    Prefs::SetInt("Game_Gold", 250);
    Prefs::SetString("PlayerName", "Rex");
    Prefs::Save();
    // Read from the store itself, which shows that Prefs passed the value on and did not just keep
    // it.
    EXPECT_EQ(store->GetInt("Game_Gold"), 250);
    EXPECT_EQ(Prefs::GetString("PlayerName"), "Rex");
    EXPECT_EQ(Prefs::Keys(), store->Keys());
    Prefs::DeleteKey("PlayerName");
    EXPECT_FALSE(store->HasKey("PlayerName"));
}

} // namespace
