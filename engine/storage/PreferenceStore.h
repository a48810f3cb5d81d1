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
// Damage. A file that SQLite cannot read as a database, or that fails its
// integrity check, is reported with an error that names it, renamed next to
// itself as "prefs.db.damaged-<n>" (its write-ahead log as
// "prefs.db.damaged-<n>-wal") and replaced by a fresh, empty store. It is never
// emptied in place. When the file cannot be opened at all (no permission, no
// space) the store is kept in memory for the run and the error is logged.
//
// Types. A key holds one type. Reading it as another type answers the default,
// and writing it as another type replaces the value and its type. Floats are
// stored as their 32-bit pattern, so every float (-0, denormals, NaN payloads)
// reads back bit for bit. Texts are stored with their length, so any bytes
// (quotes, newlines, embedded zero bytes, UTF-8) read back exactly.
//
// Reads come from an in-memory copy loaded when the store opens; a write goes
// to the database first and to the copy in every case, so a failed write
// (logged with the key and the file) still holds the value for the run.
// Main thread only.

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

    // Opens (creating when missing) folder/"prefs.db". Never answers null: a
    // store that cannot reach its file still works in memory for the run.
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
    // False when the file could not be opened and the values live in memory only.
    bool IsPersistent() const { return db_ != nullptr; }

private:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        Value value;
        bool stored; // false after a failed write: the next write of the same value retries
    };

    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    explicit PreferenceStore(std::filesystem::path file);

    template <class T>
    T Get(std::string_view key, T def) const;
    void Set(std::string_view key, Value value);
    // Steps a bound write statement and resets it; a failure is logged with the file, the
    // action and the key it concerns.
    bool Run(sqlite3_stmt* statement, std::string_view action, std::optional<std::string_view> key);
    void Close();

    // Opens the file and loads it. Answers an empty text on success, otherwise the
    // reason, with `damaged` telling whether the file itself is at fault.
    std::string Load(bool& damaged);
    std::string SetAsideDamaged();

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::unordered_map<std::string, Entry, KeyHash, std::equal_to<>> values_;
};

} // namespace engine
