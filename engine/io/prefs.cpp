#include "engine/io/prefs.h"

#include <sqlite3.h>

#include <bit>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/log.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// The variant's index is the kind stored on disk: 0 integer, 1 float, 2 string.
using PrefValue = std::variant<int32_t, float, std::string>;

// Every read is served from this map. It remembers which keys changed since the
// last flush so a file-backed store writes only those.
class MapPrefs : public PrefStore {
public:
    int32_t getInt(const std::string& key, int32_t def) const override { return get(key, def); }
    float getFloat(const std::string& key, float def) const override { return get(key, def); }
    std::string getString(const std::string& key, const std::string& def) const override { return get(key, def); }
    void setInt(const std::string& key, int32_t v) override { set(key, v); }
    void setFloat(const std::string& key, float v) override { set(key, v); }
    void setString(const std::string& key, const std::string& v) override { set(key, v); }
    bool hasKey(const std::string& key) const override { return values_.contains(key); }
    void deleteKey(const std::string& key) override {
        values_.erase(key);
        dirty_.insert(key);
    }
    void deleteAll() override {
        values_.clear();
        dirty_.clear();
        wiped_ = true;
    }
    void flush() override {
        dirty_.clear();
        wiped_ = false;
    }

protected:
    template <class T>
    T get(const std::string& key, const T& def) const {
        auto it = values_.find(key);
        if (it == values_.end()) return def;
        // A key written as one kind and read as another gives the reader's default.
        const T* v = std::get_if<T>(&it->second);
        return v ? *v : def;
    }
    void set(const std::string& key, PrefValue v) {
        values_[key] = std::move(v);
        dirty_.insert(key);
    }

    std::unordered_map<std::string, PrefValue> values_;
    std::unordered_set<std::string> dirty_;
    bool wiped_ = false;  // every key removed since the last flush
};

// The version stamp tells our file from any other database.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
    "PRAGMA user_version = 1;";
constexpr int kSchemaVersion = 1;

// Writes go to the map and reach the file on flush, in one transaction. WAL with
// full sync makes each flush a single durable commit; a crash can only lose the
// writes made after the last flush, never damage what is already stored.
class SqlitePrefs final : public MapPrefs {
public:
    explicit SqlitePrefs(const std::string& path) : path_(path) {
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        bool existed = fs::exists(fs::symlink_status(path, ec));
        std::string err = open();
        if (err.empty()) return;
        if (existed) {
            std::string aside = moveAside(ec);
            if (ec) {
                Log::error("Preference file " + path + " is unreadable (" + err + ") and cannot be moved aside (" +
                           ec.message() + "); preferences will not be saved");
                return;
            }
            Log::error("Preference file " + path + " is unreadable (" + err + "); moved to " + aside +
                       ", starting empty");
            err = open();
            if (err.empty()) return;
        }
        Log::error("Cannot create preference file " + path + " (" + err + "); preferences will not be saved");
    }

    ~SqlitePrefs() override {
        flush();
        close();
    }

    void flush() override {
        if (!db_) return MapPrefs::flush();  // nowhere to write; already reported at open
        if (dirty_.empty() && !wiped_) return;
        std::string err = write();
        if (!err.empty()) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            // The changes stay pending, so the next flush tries again.
            Log::error("Cannot save preferences to " + path_ + ": " + err);
            return;
        }
        MapPrefs::flush();
    }

private:
    // Opens, checks and loads the file; on failure returns why and leaves the store closed and empty.
    std::string open() {
        std::string err = openChecked();
        if (!err.empty()) {
            close();
            values_.clear();
        }
        return err;
    }

    std::string openChecked() {
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return db_ ? sqlite3_errmsg(db_) : "out of memory";
        // Only read until the file proves to be ours: one that is refused is set aside as it was.
        std::string check = scalarText("PRAGMA quick_check");
        if (check != "ok") return check;
        int version = std::atoi(scalarText("PRAGMA user_version").c_str());
        bool fresh = version == 0 && scalarText("SELECT count(*) FROM sqlite_schema") == "0";
        if (!fresh && version != kSchemaVersion) return "not a preference file";
        if (!exec("PRAGMA journal_mode = WAL") || !exec("PRAGMA synchronous = FULL")) return sqlite3_errmsg(db_);
        if (fresh && (!exec("BEGIN") || !exec(kSchema) || !exec("COMMIT"))) return sqlite3_errmsg(db_);
        if (!prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", &upsert_) ||
            !prepare("DELETE FROM prefs WHERE key = ?1", &erase_))
            return sqlite3_errmsg(db_);
        return load();
    }

    std::string load() {
        sqlite3_stmt* st = nullptr;
        if (!prepare("SELECT key, kind, value FROM prefs", &st)) return sqlite3_errmsg(db_);
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
            if (auto v = rowValue(st)) values_[key] = std::move(*v);
            else Log::error("Preference " + key + " holds an unreadable value; ignored");
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
    }

    static std::optional<PrefValue> rowValue(sqlite3_stmt* st) {
        int type = sqlite3_column_type(st, 2);
        int64_t n = sqlite3_column_int64(st, 2);
        switch (sqlite3_column_int64(st, 1)) {
        case 0:
            if (type == SQLITE_INTEGER && n >= INT32_MIN && n <= INT32_MAX) return PrefValue(int32_t(n));
            break;
        case 1:
            if (type == SQLITE_INTEGER && n >= 0 && n <= UINT32_MAX) return PrefValue(std::bit_cast<float>(uint32_t(n)));
            break;
        case 2:
            if (type == SQLITE_TEXT)
                return PrefValue(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 2)),
                                             sqlite3_column_bytes(st, 2)));
            break;
        }
        return std::nullopt;
    }

    // Keys and values only ever travel as bound parameters, never as SQL text.
    std::string write() {
        if (!exec("BEGIN IMMEDIATE")) return sqlite3_errmsg(db_);
        if (wiped_ && !exec("DELETE FROM prefs")) return sqlite3_errmsg(db_);
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            sqlite3_stmt* st = it == values_.end() ? erase_ : upsert_;
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
            if (it != values_.end()) bindValue(st, it->second);
            if (sqlite3_step(st) != SQLITE_DONE) return sqlite3_errmsg(db_);
        }
        if (!exec("COMMIT")) return sqlite3_errmsg(db_);
        return "";
    }

    static void bindValue(sqlite3_stmt* st, const PrefValue& v) {
        sqlite3_bind_int(st, 2, int(v.index()));
        // Floats go in as their raw bits: SQLite would turn a NaN REAL into NULL.
        if (auto* i = std::get_if<int32_t>(&v)) sqlite3_bind_int64(st, 3, *i);
        else if (auto* f = std::get_if<float>(&v)) sqlite3_bind_int64(st, 3, std::bit_cast<uint32_t>(*f));
        else {
            const auto& s = std::get<std::string>(v);
            sqlite3_bind_text(st, 3, s.data(), int(s.size()), SQLITE_TRANSIENT);
        }
    }

    // Moves the file and its journals to "<path>.corrupt-<local time>"; the
    // journals must go too, or SQLite would replay them into the fresh file.
    std::string moveAside(std::error_code& ec) {
        char stamp[32];
        std::time_t now = std::time(nullptr);
        std::tm tm{};
        localtime_r(&now, &tm);
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
        std::string aside = path_ + ".corrupt-" + stamp;
        for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n)
            aside = path_ + ".corrupt-" + stamp + "-" + std::to_string(n);
        fs::rename(path_, aside, ec);
        if (ec) return aside;
        for (const char* journal : {"-wal", "-shm", "-journal"}) {
            std::error_code ignored;
            if (fs::exists(fs::symlink_status(path_ + journal, ignored)))
                fs::rename(path_ + journal, aside + journal, ignored);
        }
        return aside;
    }

    bool exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    bool prepare(const char* sql, sqlite3_stmt** st) { return sqlite3_prepare_v2(db_, sql, -1, st, nullptr) == SQLITE_OK; }

    std::string scalarText(const char* sql) {
        sqlite3_stmt* st = nullptr;
        std::string out = "(unreadable)";
        if (prepare(sql, &st) && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        else if (db_)
            out = sqlite3_errmsg(db_);
        sqlite3_finalize(st);
        return out;
    }

    void close() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(erase_);
        upsert_ = erase_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

}  // namespace

std::unique_ptr<PrefStore> makeMemoryPrefs() { return std::make_unique<MapPrefs>(); }

std::unique_ptr<PrefStore> openSqlitePrefs(const std::string& path) { return std::make_unique<SqlitePrefs>(path); }

}  // namespace vx
