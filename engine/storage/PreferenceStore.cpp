#include "engine/storage/PreferenceStore.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <sqlite3.h>
#include <system_error>

namespace engine {
namespace {

// The stored type codes are the indices of PreferenceStore::Value.
constexpr int IntType = 0;
constexpr int FloatType = 1;
constexpr int TextType = 2;

constexpr int BusyTimeoutMs = 2000;

constexpr const char* CreateTableSql = "CREATE TABLE IF NOT EXISTS prefs ("
                                       "key TEXT PRIMARY KEY NOT NULL, "
                                       "type INTEGER NOT NULL, "
                                       "value NOT NULL)";
constexpr const char* SelectSql = "SELECT key, type, value FROM prefs";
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
    const void* bytes = sqlite3_column_blob(statement, column);
    int size = sqlite3_column_bytes(statement, column);
    if (bytes == nullptr || size <= 0) return {};
    return std::string(static_cast<const char*>(bytes), static_cast<std::size_t>(size));
}

bool IsDamageCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

} // namespace

PreferenceStore::PreferenceStore(std::filesystem::path file) : file_(std::move(file)) {}

PreferenceStore::~PreferenceStore() {
    Close();
}

void PreferenceStore::Close() {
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
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("preference store " + PathText(store->file_) + ": cannot create the folder (" +
                   error.message() + "); values are kept in memory for this run only");
        return store;
    }
    bool damaged = false;
    std::string reason = store->Load(damaged);
    if (!reason.empty() && damaged) {
        std::string aside = store->SetAsideDamaged();
        if (aside.empty()) {
            Log::Error("preference store " + PathText(store->file_) + " is damaged (" + reason +
                       ") and could not be set aside; values are kept in memory for this run only");
            return store;
        }
        Log::Error("preference store " + PathText(store->file_) + " is damaged (" + reason +
                   "); set aside as " + aside + ", starting with an empty store");
        reason = store->Load(damaged);
    }
    if (!reason.empty()) {
        Log::Error("preference store " + PathText(store->file_) + " cannot be opened (" + reason +
                   "); values are kept in memory for this run only");
        return store;
    }
    Log::Info("preference store " + PathText(store->file_) + " opened with " +
              std::to_string(store->Count()) + " keys");
    return store;
}

std::string PreferenceStore::Load(bool& damaged) {
    damaged = false;
    values_.clear();
    std::string file = PathText(file_);
    int code = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Any failure below: remember why, close everything and answer the reason.
    auto fail = [&](std::string what, bool withSqliteMessage = true) {
        int rc = db_ != nullptr ? sqlite3_extended_errcode(db_) : code;
        std::string reason = what;
        if (withSqliteMessage)
            reason += std::string(": ") + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
        damaged = damaged || IsDamageCode(rc);
        Close();
        values_.clear();
        return reason;
    };
    if (code != SQLITE_OK) return fail("open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);

    // Reads every page, so a file with a damaged page is caught now rather than on some later write.
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) {
        return fail("integrity check");
    }
    std::string verdict;
    int step = sqlite3_step(check);
    if (step == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        verdict = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    }
    sqlite3_finalize(check);
    if (step != SQLITE_ROW) return fail("integrity check");
    if (verdict != "ok") {
        damaged = true;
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
    if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail("synchronous mode");
    }
    if (sqlite3_exec(db_, CreateTableSql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("create table");

    // From here on a failure to prepare means the file holds some other table named prefs:
    // not a preference store this code can read, so it is set aside like a damaged one.
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db_, SelectSql, -1, &select, nullptr) != SQLITE_OK) {
        damaged = true;
        return fail("read table");
    }
    while ((step = sqlite3_step(select)) == SQLITE_ROW) {
        std::string key = ColumnBytes(select, 0);
        int type = sqlite3_column_int(select, 1);
        int storage = sqlite3_column_type(select, 2);
        sqlite3_int64 number = sqlite3_column_int64(select, 2);
        if (type == IntType && storage == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            values_.emplace(std::move(key), Entry{static_cast<int>(number), true});
        } else if (type == FloatType && storage == SQLITE_INTEGER && number >= 0 &&
                   number <= std::numeric_limits<std::uint32_t>::max()) {
            values_.emplace(std::move(key),
                            Entry{std::bit_cast<float>(static_cast<std::uint32_t>(number)), true});
        } else if (type == TextType && (storage == SQLITE_TEXT || storage == SQLITE_BLOB)) {
            values_.emplace(std::move(key), Entry{ColumnBytes(select, 2), true});
        } else {
            Log::Error("preference store " + file + ": key " + Quoted(key) +
                       " holds a value of no known type; it reads as missing");
        }
    }
    sqlite3_finalize(select);
    if (step != SQLITE_DONE) return fail("read table");

    if (sqlite3_prepare_v3(db_, UpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, DeleteSql, -1, SQLITE_PREPARE_PERSISTENT, &delete_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, DeleteAllSql, -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_, nullptr) !=
            SQLITE_OK) {
        damaged = true;
        return fail("prepare statements");
    }
    return {};
}

std::string PreferenceStore::SetAsideDamaged() {
    std::string base = PathText(file_);
    std::error_code error;
    for (int n = 1; n < 10000; ++n) {
        std::string aside = base + ".damaged-" + std::to_string(n);
        if (std::filesystem::exists(aside, error) || std::filesystem::exists(aside + "-wal", error)) continue;
        std::filesystem::rename(file_, aside, error);
        if (error) {
            Log::Error("preference store " + base + ": cannot rename to " + aside + " (" + error.message() +
                       ")");
            return {};
        }
        // The logs belong to the damaged file: they go with it, and the shared-memory index is rebuilt.
        for (const char* suffix : {"-wal", "-journal"}) {
            if (std::filesystem::exists(base + suffix, error)) {
                std::filesystem::rename(base + suffix, aside + suffix, error);
            }
        }
        std::filesystem::remove(base + "-shm", error);
        return aside;
    }
    return {};
}

template <class T>
T PreferenceStore::Get(std::string_view key, T def) const {
    auto found = values_.find(key);
    if (found == values_.end()) return def;
    const T* value = std::get_if<T>(&found->second.value);
    return value != nullptr ? *value : def;
}

int PreferenceStore::GetInt(std::string_view key, int def) const {
    return Get<int>(key, def);
}

float PreferenceStore::GetFloat(std::string_view key, float def) const {
    return Get<float>(key, def);
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view def) const {
    auto found = values_.find(key);
    if (found == values_.end()) return std::string(def);
    const std::string* value = std::get_if<std::string>(&found->second.value);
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
    if (found != values_.end() && found->second.stored && SameValue(found->second.value, value)) return;
    bool stored = true;
    if (db_ != nullptr) {
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
        if (const int* i = std::get_if<int>(&value)) {
            sqlite3_bind_int64(upsert_, 3, *i);
        } else if (const float* f = std::get_if<float>(&value)) {
            sqlite3_bind_int64(upsert_, 3, std::bit_cast<std::uint32_t>(*f));
        } else {
            const std::string& text = std::get<std::string>(value);
            sqlite3_bind_text64(upsert_, 3, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
        }
        stored = Run(upsert_, "write key", key);
    }
    if (found != values_.end()) {
        found->second = Entry{std::move(value), stored};
    } else {
        values_.emplace(std::string(key), Entry{std::move(value), stored});
    }
}

bool PreferenceStore::Run(sqlite3_stmt* statement, std::string_view action,
                          std::optional<std::string_view> key) {
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    if (!done) {
        Log::Error("preference store " + PathText(file_) + ": cannot " + std::string(action) +
                   (key ? " " + Quoted(*key) : std::string()) + " (" + sqlite3_errmsg(db_) + ")");
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return done;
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
    if (db_ != nullptr) Run(deleteAll_, "delete every key", std::nullopt);
    values_.clear();
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, entry] : values_) keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::size_t PreferenceStore::Count() const {
    return values_.size();
}

} // namespace engine
