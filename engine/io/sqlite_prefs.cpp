#include "engine/io/sqlite_prefs.h"

#include <sqlite3.h>

#include "engine/core/std_compat.h"  // std::bit_cast
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "engine/core/log.h"
#include "engine/core/map_prefs.h"

namespace vx {
namespace {

namespace fs = std::filesystem;

// The version stamp tells our file from any other database.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
    "PRAGMA user_version = 1;";
constexpr int kSchemaVersion = 1;
// How long a store another program holds locked is waited for before the game
// plays on without it. Long enough for a backup tool's read, short enough to
// pass for a load hitch.
constexpr int kBusyTimeoutMs = 500;

// Why a file could not be opened, as far as it decides what may be done to it.
struct Fault {
    enum Kind {
        None,
        Damaged,  // SQLite says it is not a database, or it fails its check: the only kind moved aside
        Foreign,  // a sound database that is not ours (another program's, a later layout): left alone
        Busy,     // locked by another program
        Other,    // anything else (permissions, a read-only folder, I/O): left alone
    } kind = None;
    std::string why;
    explicit operator bool() const { return kind != None; }
};

// A path as an SQLite URI, for the query parameters only URIs can carry.
std::string fileUri(const std::string& path) {
    std::string out = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", (unsigned char)c);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// Writes go to the map and reach the file on flush, in one transaction. With WAL
// a flush is one append to the log: a process that dies (killed, crashed) keeps
// every flush that returned, and a power cut can lose only the last moments,
// never damage what is stored.
class SqlitePrefs final : public MapPrefs {
public:
    SqlitePrefs(const std::string& path, std::function<void()> written) : path_(path), written_(std::move(written)) {
        std::error_code ec;
        fs::path parent = fs::path(path).parent_path();
        if (!parent.empty()) fs::create_directories(parent, ec);
        bool existed = fs::exists(fs::symlink_status(path, ec));
        Fault f = open();
        if (!f) return;
        if (f.kind == Fault::Damaged && existed) {
            std::string aside = moveAside(ec);
            if (ec) {
                Log::error("Preference file " + path + " is unreadable (" + f.why + ") and cannot be moved aside (" +
                           ec.message() + "); preferences will not be saved");
                return;
            }
            Log::error("Preference file " + path + " is unreadable (" + f.why + "); moved to " + aside +
                       ", starting empty");
            f = open();
            if (!f) return;
        }
        // From here on the file is never written: whatever it holds stays as it is.
        if (f.kind == Fault::Busy) {
            Log::error("Preference file " + path + " is locked by another program (" + f.why +
                       "); playing on an in-memory copy, changes will not be kept");
        } else if (f.kind == Fault::Foreign) {
            Log::error("Preference file " + path + " is not a preference file of this version (" + f.why +
                       "); left as it is, changes will not be kept");
        } else if (existed && openReadOnly()) {
            Log::error("Preference file " + path + " is read-only (" + f.why +
                       "); playing with what it holds, changes will not be kept");
        } else {
            Log::error("Cannot open preference file " + path + " (" + f.why + "); preferences will not be saved");
        }
    }

    ~SqlitePrefs() override {
        flush();
        close();
    }

    void flush() override {
        if (!db_) return MapPrefs::flush();  // nowhere to write; already reported at open
        if (dirty_.empty() && !wiped_) return;
        Fault f = write();
        if (!f) {
            failing_ = false;
            MapPrefs::flush();
            if (written_) written_();
            return;
        }
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        if (f.kind == Fault::Busy) {
            Log::error("Preference file " + path_ + " is locked by another program (" + f.why +
                       "); playing on an in-memory copy, changes will not be kept");
            close();
            return MapPrefs::flush();
        }
        // The changes stay pending, so the next frame's flush tries again; one line
        // for the whole spell of failures, not one a frame.
        if (!failing_) Log::error("Cannot save preferences to " + path_ + ": " + f.why);
        failing_ = true;
    }

private:
    static bool isBusy(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

    // What the last failed call on the connection says about the file.
    Fault fault() const {
        int rc = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_NOMEM;
        std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        if (rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT) return {Fault::Damaged, why};
        if (isBusy(rc)) return {Fault::Busy, why};
        return {Fault::Other, why};
    }

    // Opens, checks and loads the file for writing. On failure the store is closed;
    // it keeps what it could load only when another program holds the file.
    Fault open() {
        Fault f = openChecked();
        if (f) {
            close();
            if (f.kind != Fault::Busy) values_.clear();
        }
        return f;
    }

    Fault openChecked() {
        if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            return fault();
        sqlite3_busy_timeout(db_, kBusyTimeoutMs);
        // A file we may not write is opened again as read-only, never set aside.
        if (sqlite3_db_readonly(db_, "main") == 1) return {Fault::Other, "no write access"};
        bool fresh = false;
        if (Fault f = checkOurs(fresh)) return f;
        if (!fresh)
            if (Fault f = load()) return f;
        if (!exec("PRAGMA journal_mode = WAL") || !exec("PRAGMA synchronous = NORMAL")) return fault();
        if (fresh && (!exec("BEGIN") || !exec(kSchema) || !exec("COMMIT"))) return fault();
        if (!prepare("INSERT OR REPLACE INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)", &upsert_) ||
            !prepare("DELETE FROM prefs WHERE key = ?1", &erase_))
            return fault();
        return {};
    }

    // Only reads until the file proves to be ours: one that is refused is set aside as it was.
    Fault checkOurs(bool& fresh) {
        std::string check;
        if (!scalarText("PRAGMA quick_check", check)) return fault();
        if (check != "ok") return {Fault::Damaged, check};
        std::string version, tables;
        if (!scalarText("PRAGMA user_version", version) || !scalarText("SELECT count(*) FROM sqlite_schema", tables))
            return fault();
        fresh = version == "0" && tables == "0";
        if (!fresh && version != std::to_string(kSchemaVersion)) return {Fault::Foreign, "layout " + version};
        return {};
    }

    // Loads a file this process may only read. A folder we may not write has no
    // room for the log's index file, so the file is then read as one that no one
    // changes while we look.
    bool openReadOnly() {
        for (bool immutable : {false, true}) {
            std::string uri = fileUri(path_) + (immutable ? "?immutable=1" : "");
            bool fresh = false;
            bool ok = sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK &&
                      !checkOurs(fresh) && (fresh || !load());
            close();
            if (ok) return true;
            values_.clear();
        }
        return false;
    }

    Fault load() {
        sqlite3_stmt* st = nullptr;
        if (!prepare("SELECT key, kind, value FROM prefs", &st)) return fault();
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
            if (auto v = rowValue(st)) values_[key] = std::move(*v);
            else Log::error("Preference " + key + " holds an unreadable value; ignored");
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? Fault{} : fault();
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
    Fault write() {
        if (!exec("BEGIN IMMEDIATE")) return fault();
        if (wiped_ && !exec("DELETE FROM prefs")) return fault();
        for (const std::string& key : dirty_) {
            auto it = values_.find(key);
            sqlite3_stmt* st = it == values_.end() ? erase_ : upsert_;
            sqlite3_reset(st);
            sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
            if (it != values_.end()) bindValue(st, it->second);
            if (sqlite3_step(st) != SQLITE_DONE) return fault();
        }
        if (!exec("COMMIT")) return fault();
        return {};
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

    bool scalarText(const char* sql, std::string& out) {
        sqlite3_stmt* st = nullptr;
        bool ok = prepare(sql, &st) && sqlite3_step(st) == SQLITE_ROW;
        if (ok) {
            auto* text = sqlite3_column_text(st, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(st);
        return ok;
    }

    void close() {
        sqlite3_finalize(upsert_);
        sqlite3_finalize(erase_);
        upsert_ = erase_ = nullptr;
        sqlite3_close(db_);
        db_ = nullptr;
    }

    std::string path_;
    std::function<void()> written_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    bool failing_ = false;  // the last flush failed and said so
};

}  // namespace

std::unique_ptr<PrefStore> openSqlitePrefs(const std::string& path, std::function<void()> written) {
    return std::make_unique<SqlitePrefs>(path, std::move(written));
}

}  // namespace vx
