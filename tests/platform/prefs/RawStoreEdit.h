#pragma once
// Edits a store file behind the game's back, as a player with an SQLite shell would: for tests of
// values the game itself never writes.

#include <sqlite3.h>

#include <filesystem>
#include <string>

namespace hh::testing {

// Runs `sql` on the file; true when it ran.
inline bool RawExec(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ran = sqlite3_open(file.c_str(), &db) == SQLITE_OK &&
               sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ran;
}

// The stored value of `key` as an SQL literal ("NULL", "X'7B7D'", "'text'"); empty when absent.
inline std::string RawQuoted(const std::filesystem::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open(file.c_str(), &db) == SQLITE_OK) {
        sqlite3_stmt* row = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT quote(value) FROM preferences WHERE key = ?1", -1, &row,
                               nullptr) == SQLITE_OK) {
            sqlite3_bind_text(row, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(row) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        }
        sqlite3_finalize(row);
    }
    sqlite3_close(db);
    return out;
}

}  // namespace hh::testing
