#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/prefs/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace hh {

struct SqlitePreferenceStoreSettings {
    // How long an operation waits for another process that holds the file's lock.
    std::chrono::milliseconds busyTimeout{5000};
    // The log is copied back into the file once it holds this many pages (4 KiB each), so that it stays
    // well under 1 MB.
#ifdef __EMSCRIPTEN__
    int checkpointPages = 32;  // the page copies the store's files after each commit (web/pre.js)
#else
    int checkpointPages = 200;
#endif
    // Called right after each commit has reached the file: where a test ends the process to see what a
    // kill at that moment leaves.
    std::function<void()> afterCommit = {};
};

// The preference store on disk: one SQLite file with one table (key, kind, value).
//
// Durability: the file is in write-ahead-log mode with synchronous=FULL and every write is its own
// committed statement, so a write that has returned survives the process being killed or the power
// failing. Statements are prepared once when the store opens. Writes that belong together go in a
// Batch, one transaction, so that a kill leaves all of them or none.
//
// Reads go through a cache of the rows already read or written: a key is looked up in the file once,
// and again only after a write to it failed or a batch holding it was rolled back. This holds because
// the game's process is the file's only writer while the store is open.
//
// Not thread-safe: use one store from one thread.
class SqlitePreferenceStore final : public PreferenceStore {
  public:
    // Opens the store at `path`, creating it and any missing folders. A file that exists but is not a
    // readable preference database (garbage, damaged pages, another schema) is moved aside to
    // "<name>.corrupt-YYYYMMDD-HHMMSS", never deleted, a note on stderr says where, and a fresh store
    // takes its place. Returns nullptr and sets `*error` (when given) if the store cannot be opened
    // for writing, e.g. because the folder is not writable.
    // A file that is merely locked or unreachable is never moved aside.
    [[nodiscard]] static std::unique_ptr<SqlitePreferenceStore> Open(
        const std::filesystem::path& path, std::string* error = nullptr,
        const SqlitePreferenceStoreSettings& settings = {});

    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

    // How many lookups have gone to the file rather than the cache since the store opened.
    [[nodiscard]] uint64_t FileReads() const { return fileReads_; }

    [[nodiscard]] bool HasKey(std::string_view key) const override;
    bool DeleteKey(std::string_view key) override;
    bool DeleteAll() override;
    [[nodiscard]] std::vector<std::string> Keys() const override;
    [[nodiscard]] std::optional<PreferenceValue> Read(std::string_view key) const override;
    bool Write(std::string_view key, const PreferenceValue& value) override;
    // In SQL, so that a value of a type no accessor reads (a BLOB, a NULL) moves as it is.
    bool RenameKey(std::string_view from, std::string_view to) override;

    struct ConnectionCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // The cached statements; all are prepared before a store is handed out.
    struct Statements {
        Statement select;
        Statement exists;
        Statement upsert;
        Statement remove;
        Statement removeAll;
        Statement keys;
    };

    // One immediate transaction: its writes wait for no other connection half-way. A store that cannot
    // begin one still runs the writes, one at a time, rather than lose them.
    bool Batch(const std::function<void()>& writes) override;

  private:
    SqlitePreferenceStore(std::filesystem::path path, Connection db, Statements statements,
                          SqlitePreferenceStoreSettings settings);
    static int AfterCommit(void* self, sqlite3* db, const char* name, int pages);

    // Runs a statement that returns no rows, reporting a failure on stderr.
    bool Execute(sqlite3_stmt* statement, std::string_view what, std::string_view key) const;
    // Reports a failed write, once per kind of failure; the repeats are counted for the closing line.
    void ReportWriteFailure(int resultCode, const std::string& what) const;
    // Reports a read that ended in an error rather than a row or the end of the rows.
    void ReportReadFailure(int resultCode, std::string_view key) const;

    // What is known of one key: whether a row holds it and, once read, its value.
    struct CachedRow {
        bool present = false;
        bool valueKnown = false;
        std::optional<PreferenceValue> value;
    };
    // Sets the row for `key` once a statement on it succeeded; forgets it when one failed, since the
    // file may or may not hold the change.
    void Remember(std::string_view key, bool succeeded, CachedRow row) const;

    std::filesystem::path path_;
    int batchDepth_ = 0;
    mutable std::map<std::string, CachedRow, std::less<>> cache_;
    mutable uint64_t fileReads_ = 0;
    mutable bool batchFailed_ = false;             // a write of the open batch failed
    mutable std::map<std::string, int> failures_;  // failed writes by kind of failure
    Connection db_;                                // declared before the statements: they are finalised first
    Statements statements_;
    SqlitePreferenceStoreSettings settings_;
};

}  // namespace hh
