/*
 * Keeps preferences in a map backed by an SQLite table. Reads are answered from the map alone; a
 * change goes to the table first and then to the map. Open fills the map through Load, and when
 * Load reports damage it renames the file aside, loads a fresh one, copies the readable rows over
 * and prunes older damaged files. Other load failures throw DataFolderError. A failed write closes
 * the database, and from then on a null db_ means that changes reach the map only.
 */
#include "engine/storage/PreferenceStore.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

// The stored type codes are the indices of PreferenceStore::Value.
constexpr int IntType = 0;
// Set stores the variant's index and ReadValue compares it with these codes, so reordering the
// variant would make existing rows read as another type or as missing.
constexpr int FloatType = 1;
constexpr int TextType = 2;

// How long SQLite keeps trying for a lock held by another connection before a statement fails as
// busy.
constexpr int BusyTimeoutMs = 2000;

// The value column has no declared type, so SQLite keeps what was bound without converting it.
// ReadValue relies on this when it checks the storage class.
constexpr const char* CreateTableSql = "CREATE TABLE IF NOT EXISTS prefs ("
                                       "key TEXT PRIMARY KEY NOT NULL, "
                                       "type INTEGER NOT NULL, "
                                       "value NOT NULL)";
constexpr const char* SelectSql = "SELECT key, type, value FROM prefs";
// Type and value are replaced together, so a key that changes from a number to text never pairs
// the new value with the old type.
constexpr const char* UpsertSql =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* DeleteSql = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* DeleteAllSql = "DELETE FROM prefs";

std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

std::string Quoted(std::string_view key) {
    std::string text;
    text.reserve(key.size() + 2);
    text += '"';
    text += key;
    text += '"';
    return text;
}

// A text or blob column as its exact bytes (embedded zero bytes included).
std::string ColumnBytes(sqlite3_stmt* statement, int column) {
    // SQLite wants the pointer fetched before the size. It gives null for a zero-length blob,
    // which becomes an empty string here.
    const void* bytes = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (bytes == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

bool IsDamageCode(int code) {
    // An extended code carries its primary code in the low 8 bits: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    // Floats are compared by their bits. A NaN then equals the same NaN and is not written again,
    // while 0.0 and -0.0 differ and a change between them is stored.
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

// The value of a row read as (type, value) from columns `first` and `first + 1`; nothing
// when the type is unknown or the value does not fit it.
std::optional<std::variant<int, float, std::string>> ReadValue(sqlite3_stmt* statement, int first) {
    int type = sqlite3_column_int(statement, first);
    // The storage class is read before the value, because a converting read can leave it
    // undefined.
    int storage = sqlite3_column_type(statement, first + 1);
    sqlite3_int64 number = sqlite3_column_int64(statement, first + 1);
    if (type == IntType && storage == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
        number <= std::numeric_limits<int>::max())
        return static_cast<int>(number);
    // A float is stored as its 32 bits in a non-negative integer, so it comes back exactly: 1.0f
    // is 1065353216. A number outside 32 bits cannot be one and is refused.
    if (type == FloatType && storage == SQLITE_INTEGER && number >= 0 &&
        number <= std::numeric_limits<std::uint32_t>::max())
        return std::bit_cast<float>(static_cast<std::uint32_t>(number));
    if (type == TextType && (storage == SQLITE_TEXT || storage == SQLITE_BLOB))
        return ColumnBytes(statement, first + 1);
    return std::nullopt;
}

// The damaged-file number of `name` ("prefs.db.damaged-<n>" or one of its logs), or 0.
int DamagedNumber(const std::string& name) {
    const std::string prefix = std::string(PreferenceStore::FileName) + ".damaged-";
    if (name.rfind(prefix, 0) != 0) return 0;
    int n = 0;
    std::size_t i = prefix.size();
    // The bound on n stops the loop after nine significant digits, so the sum stays within int.
    // Further digits stay in the rest, and the name is then refused.
    for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && n < 100000000; ++i) n = n * 10 + (name[i] - '0');
    const std::string rest = name.substr(i);
    // "prefs.db.damaged-12-wal" gives 12, while "prefs.db.damaged-12x" and a name without digits
    // give 0.
    if (i == prefix.size() || !(rest.empty() || rest == "-wal" || rest == "-journal" || rest == "-shm")) return 0;
    return n;
}

// Each rowid the steps of `statement` (one rowid column) give; true when it ran to the end.
bool CollectRowids(sqlite3* db, const char* sql, std::set<sqlite3_int64>& rowids) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return false;
    int step;
    // Rowids found before an error stay in the set, so a false answer can come with a partial
    // result. The type check skips the NULL that max(rowid) gives for an empty table.
    while ((step = sqlite3_step(statement)) == SQLITE_ROW)
        if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER) rowids.insert(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}

// Limits the rowids tried one after another, 1048576, so that a huge rowid in a damaged file
// cannot make the salvage run nearly forever.
constexpr sqlite3_int64 MaxSalvageProbes = 1 << 20;

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
    Close();
}

void PreferenceStore::Close() {
    // Statements go first, since sqlite3_close refuses a connection that still has some.
    // Finalizing null does nothing, so this also serves a Load that failed halfway and a second
    // call.
    for (sqlite3_stmt** statement : {&upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (db_ != nullptr) {
        sqlite3_close(db_);
        db_ = nullptr;
    }
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const std::filesystem::path& folder) {
    std::unique_ptr<PreferenceStore> store(new PreferenceStore(folder / FileName));
    const std::string file = PathText(store->file_);
    // Always throws, so the code after a call to it runs only when the store was not refused.
    auto refuse = [&](const std::string& why) {
        throw DataFolderError(PathText(folder), "its preference store " + file + " " + why);
    };
    bool damaged = false;
    std::string reason = store->Load(damaged);
    if (reason.empty()) {
        Log::Info("preference store " + file + " opened with " + std::to_string(store->Count()) + " keys");
        return store;
    }
    // Only damage leads to setting the file aside; one that is locked or not writable stays where
    // it is.
    if (!damaged) refuse("cannot be opened for writing (" + reason + ")");

    std::string why;
    const std::filesystem::path aside = store->SetAsideDamaged(why);
    if (aside.empty()) refuse("is damaged (" + reason + ") and cannot be set aside (" + why + ")");
    bool freshDamaged = false;
    // The old file has been moved away, so this Load creates a new, empty store under the same
    // name.
    if (std::string fresh = store->Load(freshDamaged); !fresh.empty())
        refuse("cannot be opened for writing (" + fresh + ")");
    // Needs the fresh store to be loaded, because recovered rows are written through Set into its
    // table and map.
    const Salvaged salvaged = store->Salvage(aside);
    Log::Error("preference store " + file + " is damaged (" + reason + "); set aside as " + PathText(aside) +
               "; " + std::to_string(salvaged.recovered) + " values recovered, " +
               std::to_string(salvaged.lost) + " lost");
    store->PruneDamaged();
    return store;
}

std::string PreferenceStore::Load(bool& damaged) {
    damaged = false;
    values_.clear();
    std::string file = PathText(file_);
    // A file the run may not write is refused before SQLite quietly opens it read-only.
    std::error_code error;
    if (std::filesystem::exists(file_, error) && ::access(file.c_str(), W_OK) != 0)
        return std::string("the file is not writable: ") + std::strerror(errno);
    int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Any failure below: remember why, close everything and answer the reason.
    auto fail = [&](std::string what, bool withSqliteMessage = true) {
        // Code and message are taken before Close frees the connection that holds them. SQLite can
        // hand out a connection even when opening fails; without one, the code of the open call is
        // used.
        int rc = db_ != nullptr ? sqlite3_extended_errcode(db_) : code;
        std::string reason = what;
        if (withSqliteMessage)
            reason += std::string(": ") + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        // Keeps a flag the caller has already set, for damage that shows in a result and not in an
        // error code.
        damaged = damaged || IsDamageCode(rc);
        Close();
        values_.clear();
        return reason;
    };
    if (code != SQLITE_OK) return fail("open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);
    // SQLite may fall back to reading only although writing was asked for, and still report
    // success.
    if (sqlite3_db_readonly(db_, "main") == 1) return fail("the file is read-only", false);

    // Reads every page, so a file with a damaged page is caught now rather than on some later write.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        return fail("integrity check");
    }
    std::string verdict;
    int step = sqlite3_step(check);
    // The check gives the single row "ok" for a sound file, otherwise rows of problems, of which
    // the first is enough. The text is copied because it goes with the statement.
    if (step == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    // Finalized before any call of fail, whose Close would otherwise meet a statement still open.
    sqlite3_finalize(check);
    if (step != SQLITE_ROW) return fail("integrity check");
    if (verdict != "ok") {
        damaged = true;
        // Keeps the reason on one line of the log.
        std::replace(verdict.begin(), verdict.end(), '\n', ' ');
        return fail("integrity check: " + verdict, false);
    }

    sqlite3_stmt* mode = nullptr;
    std::string journal;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(mode, 0);
        journal = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(mode);
    if (journal.empty()) return fail("write-ahead log");
    if (journal != "wal") {
        Log::Warning("preference store " + file + ": write-ahead log unavailable, journal mode is " +
                     journal);
    }
    // With the write-ahead log, this level does not sync on each commit: a power cut may lose the
    // latest changes but leaves the database consistent.
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("synchronous mode");
    }
    if (sqlite3_exec(db_, CreateTableSql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("create table");
    // Takes the write lock once, so a store that could be read but never written is refused now.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("write");

    // From here on a failure to prepare means the file holds some other table named prefs:
    // not a preference store this code can read, so it is set aside like a damaged one.
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, SelectSql, -1, &select, nullptr) != SQLITE_OK) {
        damaged = true;
        return fail("read table");
    }
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnBytes(select, 0);
        // A row that does not fit stays in the table, though not in the map, until its key is set
        // again or DeleteAll runs.
        if (std::optional<Value> value = ReadValue(select, 1)) {
            values_.emplace(std::move(key), std::move(*value));
        } else {
            Log::Error("preference store " + file + ": key " + Quoted(key) +
                       " holds a value of no known type; it reads as missing");
        }
    }
    sqlite3_finalize(select);
    if (step != SQLITE_DONE) return fail("read table");

    // These statements live as long as the connection. When a later one fails, Close finalizes
    // those already prepared.
    if (sqlite3_prepare_v3(db_, UpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, DeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, DeleteAllSql, -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr) !=
            SQLITE_OK) {
        damaged = true;
        return fail("prepare statements");
    }
    return {};
}

std::filesystem::path PreferenceStore::SetAsideDamaged(std::string& reason) {
    const std::string base = PathText(file_);
    const std::filesystem::path folder = file_.parent_path();
    // The next number after every damaged file there is, so the highest number is the newest.
    int last = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        last = std::max(last, DamagedNumber(entry.path().filename().string()));
    // Gaps are not filled: with damaged files 1 and 3 present the new one gets 4.
    const std::string aside = base + ".damaged-" + std::to_string(last + 1);
    // Load has closed its connection by now. The main file moves first, so when that fails its
    // logs are still beside it under their old names.
    std::filesystem::rename(file_, aside, error);
    if (error) {
        reason = "cannot rename it to " + aside + ": " + error.message();
        return {};
    }
    // The logs belong to the damaged file: they go with it, and the shared-memory index is rebuilt.
    for (const char* suffix : {"-wal", "-journal"}) {
        // The suffix follows the number, as in "prefs.db.damaged-4-wal", which is where SQLite
        // looks for the log when Salvage opens the renamed file.
        if (std::filesystem::exists(base + suffix, error)) std::filesystem::rename(base + suffix, aside + suffix, error);
    }
    std::filesystem::remove(base + "-shm", error);
    return aside;
}

PreferenceStore::Salvaged PreferenceStore::Salvage(const std::filesystem::path& damaged) {
    Salvaged result;
    sqlite3* source = nullptr;
    const std::string name = PathText(damaged);
    if (sqlite3_open_v2(name.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // Even a failed open can give a connection that has to be closed.
        sqlite3_close(source);
        return result;
    }
    // Which rows there are: the table's own order, the key index and the last row, each as far
    // as it reads; with a gap in the table every rowid up to the highest one known is tried.
    std::set<sqlite3_int64> fromTable, fromIndex;
    // NOT INDEXED makes SQLite walk the table itself. The key index is read on its own below, so
    // damage in one need not hide rows the other still shows.
    const bool tableWhole = CollectRowids(source, "SELECT rowid FROM prefs NOT INDEXED ORDER BY rowid", fromTable);
    // The name SQLite gives the index behind the primary key. If there is none, the query fails
    // and the set stays empty.
    const bool indexWhole =
        CollectRowids(source, "SELECT rowid FROM prefs INDEXED BY sqlite_autoindex_prefs_1", fromIndex);
    std::set<sqlite3_int64> highest;
    CollectRowids(source, "SELECT max(rowid) FROM prefs", highest);
    std::vector<sqlite3_int64> candidates(fromTable.begin(), fromTable.end());
    // If the table walk stops at rowid 40 while the index knows 55 and the maximum reads as 60,
    // the ids 1 to 60 are tried, so rows behind the gap are reached.
    if (!tableWhole) {
        sqlite3_int64 top = 0;
        for (const auto* known : {&fromTable, &fromIndex, &highest})
            if (!known->empty()) top = std::max(top, *known->rbegin());
        candidates.clear();
        for (sqlite3_int64 id = 1; id <= std::min(top, MaxSalvageProbes); ++id) candidates.push_back(id);
        // Beyond the limit only ids named by the index are tried; the comparison keeps out those
        // already listed.
        for (sqlite3_int64 id : fromIndex)
            if (id > MaxSalvageProbes) candidates.push_back(id);
    }

    sqlite3_stmt* row = nullptr;
    if (sqlite3_prepare_v2(source, "SELECT key, type, value FROM prefs WHERE rowid = ?1", -1, &row, nullptr) ==
        SQLITE_OK) {
        // One transaction for all recovered rows spares a commit for each.
        if (db_ != nullptr) sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        for (sqlite3_int64 id : candidates) {
            sqlite3_bind_int64(row, 1, id);
            const int step = sqlite3_step(row);
            // A tried id that has no row ends in SQLITE_DONE and counts as neither recovered nor
            // lost.
            if (step == SQLITE_ROW && sqlite3_column_type(row, 0) != SQLITE_NULL) {
                std::optional<Value> value = ReadValue(row, 1);
                std::string key = ColumnBytes(row, 0);
                // The first readable row of a key wins; a later row with the same key, or one
                // whose value does not fit its type, counts as lost.
                if (value && !values_.contains(key)) {
                    Set(key, std::move(*value));
                    ++result.recovered;
                } else {
                    ++result.lost;
                }
            } else if (step != SQLITE_DONE && step != SQLITE_ROW) {
                // An unreadable row: it counts as lost when the index knows it was there, or when
                // the index cannot tell.
                if (fromIndex.contains(id) || !indexWhole) ++result.lost;
            }
            // The statement must be reset before the next id can be bound.
            sqlite3_reset(row);
        }
        // Tested again because a failed write inside Set closes the database.
        if (db_ != nullptr) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(row);
    sqlite3_close(source);
    std::error_code error;
    // Reading a file with a write-ahead log can leave a shared-memory index beside it, which
    // SQLite can rebuild.
    std::filesystem::remove(name + "-shm", error);
    return result;
}

void PreferenceStore::PruneDamaged() {
    const std::filesystem::path folder = file_.parent_path();
    // Sorted from the highest number down, so the newest come first. A file and its logs share a
    // number and are kept or removed together.
    std::map<int, std::vector<std::filesystem::path>, std::greater<>> byNumber;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (int n = DamagedNumber(entry.path().filename().string()); n > 0) byNumber[n].push_back(entry.path());
    int kept = 0;
    for (const auto& [n, files] : byNumber) {
        // With numbers 5, 4 and 3 and a limit of 2, the files of 3 are removed.
        if (++kept <= KeptDamagedFiles) continue;
        for (const std::filesystem::path& f : files) std::filesystem::remove(f, error);
    }
}

// A value of another type counts as missing and is not converted: a key set to the int 3 gives
// GetFloat its default.
template <class T>
T PreferenceStore::Get(std::string_view key, T def) const {
    auto found = values_.find(key);
    if (found == values_.end()) return def;
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : def;
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
    return Get<int>(key, def);
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    return Get<float>(key, def);
}

// Written apart from Get so that the default is copied into a string only when it is returned.
std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(def);
}

void PreferenceStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PreferenceStore::Set(std::string_view key, Value value) {
    auto found = values_.find(key);
    // Setting an equal value ends here and costs no disk write.
    if (found != values_.end() && SameValue(found->second, value)) return;
    if (db_ != nullptr) {
        // SQLITE_STATIC means SQLite keeps the pointer and makes no copy. The key and value
        // outlive their use, since Run steps the statement and clears its bindings before
        // returning.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int64(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            // Converted as unsigned, so the stored number is never negative, as ReadValue expects:
            // -1.0f becomes 3212836864.
            sqlite3_bind_int64(upsert_, 3, std::bit_cast<std::uint32_t>(*f));
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        // Has to come before the moves below, because the bound text still points into value.
        Run(upsert_, "write key", key);
    }
    // The map is updated even when the write failed, so this run goes on seeing the new value.
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
}

void PreferenceStore::Run(sqlite3_stmt* statement, std::string_view action,
                          std::optional<std::string_view> key) {
    const bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        Log::Error("preference store " + PathText(file_) + ": cannot " + std::string(action) +
                   (key ? " " + Quoted(*key) : std::string()) + " (" + sqlite3_errmsg(db_) +
                   "); from now on values are kept in memory only, and what changes in this run is lost "
                   "when it ends");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    // Comes last, as it finalizes the statement just used and frees the connection whose message
    // was logged. It leaves the map alone, so iterators held by Set and DeleteKey stay valid.
    if (!done) Close();
}

bool PreferenceStore::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::DeleteKey(std::string_view key) {
    auto found = values_.find(key);
    if (found == values_.end()) return;
    if (db_ != nullptr) {
        sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        Run(delete_, "delete key", key);
    }
    values_.erase(found);
}

void PreferenceStore::DeleteAll() {
    // Runs even with an empty map, since the table may hold rows that Load left out for their
    // unknown type.
    if (db_ != nullptr) Run(deleteAll_, "delete every key", std::nullopt);
    values_.clear();
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, entry] : values_) keys.push_back(key);
    // Sorted by bytes, so the order does not depend on how the map stores its keys.
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::size_t PreferenceStore::Count() const {
    return values_.size();
}

} // namespace engine
