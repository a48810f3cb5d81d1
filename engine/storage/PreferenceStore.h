#pragma once

// The preference store: int, float and text values under text keys, kept in an
// SQLite database "prefs.db" in the persistent data folder.
//
// Durability. The database runs in write-ahead-log mode with synchronous=NORMAL,
// and every write is its own autocommit transaction. A transaction is committed
// once its pages are appended to "prefs.db-wal" (a write to the operating
// system, no disk flush); the log is flushed to disk only when SQLite moves it
// back into the database (a checkpoint). So a value survives the process being
// killed the moment the write call returns, and the file is never left torn;
// only a power cut or operating-system crash can lose the last transactions
// (never corrupt the file). This is the platform's own trade-off for player
// preferences without paying one disk flush per value; Save() is kept for
// callers and does nothing.
//
// Opening. The store is opened for writing when the run starts: a file that
// cannot be created, is read-only, or cannot be written stops the start with a
// DataFolderError naming the file and the reason, before anything is written.
//
// Damage. A file that SQLite cannot read as a database, or that fails its
// integrity check, is renamed next to itself as "prefs.db.damaged-<n>" (its
// write-ahead log as "prefs.db.damaged-<n>-wal"), never emptied in place, and a
// fresh store takes its place. Every row that can still be read from the
// damaged file is copied into the fresh store, row by row, skipping what fails;
// an error names the file and says how many values were recovered and how many
// were lost. The three newest damaged files are kept, older ones removed.
//
// Failure during a run. A write that fails (a full disk, the file taken away)
// logs one error with the key and the reason; from then on the store keeps its
// values in memory only (IsPersistent() false), so what changes afterwards is
// lost when the run ends. Values written before the failure stay on disk.
//
// Types. A key holds one type. Reading it as another type answers the default,
// and writing it as another type replaces the value and its type. Floats are
// stored as their 32-bit pattern, so every float (-0, denormals, NaN payloads)
// reads back bit for bit. Texts are stored with their length, so any bytes
// (quotes, newlines, embedded zero bytes, UTF-8) read back exactly.
//
// Reads come from an in-memory copy loaded when the store opens; a write goes
// to the database first and to the copy in every case. A write of the value a
// key already holds is skipped: the data folder lock makes this run the only
// writer, so the copy is what is on disk. Main thread only.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PreferenceStore {
public:
    static constexpr std::string_view FileName = "prefs.db";

    static constexpr int KeptDamagedFiles = 3;

    // Opens (creating when missing) folder/"prefs.db" for writing, salvaging a
    // damaged file. Throws DataFolderError when the store cannot be opened for writing.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& folder);

    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;

    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Every write is durable when it returns; kept for callers that save explicitly.
    void Save() {}

    // Every key, sorted by byte value.
    std::vector<std::string> Keys() const;
    std::size_t Count() const;
    const std::filesystem::path& File() const { return file_; }
    // False once a write has failed and the values live in memory only.
    bool IsPersistent() const { return db_ != nullptr; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Salvaged {
        int recovered = 0;
        int lost = 0;
    };

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    explicit PreferenceStore(std::filesystem::path file);

    template <class T>
    T Get(std::string_view key, T def) const;
    void Set(std::string_view key, Value value);
    // Steps a bound write statement and resets it. The first failure is logged with the file,
    // the action, the key it concerns and the reason, and closes the database: the values
    // stay in memory for the rest of the run.
    void Run(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key);
    void Close();

    // Opens the file for writing and loads it. Answers an empty text on success, otherwise
    // the reason, with `damaged` telling whether the file itself is at fault.
    std::string Load(bool& damaged);
    // Renames the damaged file (and its logs) to the next free "prefs.db.damaged-<n>";
    // answers the new name, or an empty path with `reason` set.
    std::filesystem::path SetAsideDamaged(std::string& reason);
    // Copies every row that can still be read from `damaged` into this store.
    Salvaged Salvage(const std::filesystem::path& damaged);
    // Removes all but the newest KeptDamagedFiles damaged files (with their logs).
    void PruneDamaged();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values_;
};

} // namespace engine
