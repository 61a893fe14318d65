#pragma once
// What a second connection (another copy of the game, a backup tool, a relaunch)
// reads from a preference file: only what was committed.
#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vx::test {

inline std::optional<int64_t> storedInt(const std::string& path, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_stmt* st = nullptr;
    std::optional<int64_t> out;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) out = sqlite3_column_int64(st, 0);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

}  // namespace vx::test
