// Opening is the delicate part. A file that SQLite says is not a database, or is damaged, or holds
// some other schema is set aside and replaced; any other failure (busy, unwritable folder, I/O error)
// is returned to the caller and the file is left alone, because it may be perfectly good.
#include "platform/prefs/SqlitePreferenceStore.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <sqlite3.h>

#include <cassert>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/prefs/FileSync.h"
#include "platform/prefs/MoveAside.h"

namespace hh {
namespace {

// These numbers are written to the kind column and so belong to the file format. Renumbering them
// would make existing rows read as another kind.
enum class StoredKind : int { Int = 0, Float = 1, String = 2 };

// Unreadable blames the file's content and lets Open set the file aside; Failed blames the
// surroundings and leaves the file where it is.
enum class OpenOutcome { Ready, Unreadable, Failed };

struct OpenAttempt {
    OpenOutcome outcome = OpenOutcome::Failed;
    std::string reason;
    int resultCode = SQLITE_OK;  // of the failure, when SQLite gave one
    int systemError = 0;         // errno behind it, when there was one
    // Declared before the statements, so it is destroyed after them.
    SqlitePreferenceStore::Connection db;
    SqlitePreferenceStore::Statements statements;
};

bool IsDiskFull(int resultCode, int systemError) {
    return (resultCode & 0xff) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT;
}

bool IsUnreadable(int resultCode) {
    // Extended codes keep the primary code in their low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff is
    // 11, which is SQLITE_CORRUPT.
    const int primary = resultCode & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

OpenAttempt Fail(sqlite3* db, int resultCode, std::string_view what) {
    OpenAttempt attempt;
    attempt.outcome = IsUnreadable(resultCode) ? OpenOutcome::Unreadable : OpenOutcome::Failed;
    attempt.resultCode = resultCode;
    attempt.systemError = db ? sqlite3_system_errno(db) : 0;
    attempt.reason = fmt::format("{}: {}", what, db ? sqlite3_errmsg(db) : sqlite3_errstr(resultCode));
    return attempt;
}

// For content that our own checks reject although SQLite reported no error; resultCode stays
// SQLITE_OK.
OpenAttempt Unreadable(std::string reason) {
    OpenAttempt attempt;
    attempt.outcome = OpenOutcome::Unreadable;
    attempt.reason = std::move(reason);
    return attempt;
}

int Prepare(sqlite3* db, const char* sql, SqlitePreferenceStore::Statement& out) {
    sqlite3_stmt* raw = nullptr;
    // The persistent flag tells SQLite that the statement will be kept and used many times. On
    // failure raw stays null and out ends up empty.
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    out.reset(raw);
    return rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // A NULL column gives a null pointer, which becomes the empty text.
    if (!text) return {};
    // The length is asked for after the text, so it counts the bytes of the UTF-8 form, and text
    // with a NUL inside is kept whole.
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Runs one statement of SQL without parameters, handing each row's first column to `onRow`.
template <class OnRow>
int RunQuery(sqlite3* db, const char* sql, OnRow onRow) {
    SqlitePreferenceStore::Statement statement;
    int rc = Prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) onRow(statement.get());
    // SQLITE_DONE is the normal end of the rows; it becomes SQLITE_OK so that callers have one
    // value to test.
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Checks what is in the file: nothing yet, our table, or something we must not write into.
// Returns an empty text when the file is fit for use.
std::string CheckSchema(sqlite3* db, int& rc) {
    bool hasOurTable = false;
    int otherTables = 0;
    rc = RunQuery(db, "SELECT name FROM sqlite_schema WHERE type = 'table'", [&](sqlite3_stmt* row) {
        if (ColumnText(row, 0) == "preferences") {
            hasOurTable = true;
        } else {
            ++otherTables;
        }
    });
    // A failed query also returns the empty text, so the caller must look at rc before trusting
    // the answer.
    if (rc != SQLITE_OK) return {};
    if (!hasOurTable) {
        // A file just created has no tables and is fit for use; TryOpen adds the table later.
        return otherTables == 0 ? std::string() : "it holds other tables and no preference table";
    }
    std::vector<std::string> columns;
    rc = RunQuery(db, "SELECT name FROM pragma_table_info('preferences') ORDER BY cid",
                  [&](sqlite3_stmt* row) { columns.push_back(ColumnText(row, 0)); });
    if (rc != SQLITE_OK) return {};
    // Names and order must match exactly, so a table with one column more is refused as well.
    if (columns != std::vector<std::string>{"key", "kind", "value"}) {
        return "its preference table has other columns";
    }
    return {};
}

OpenAttempt TryOpen(const std::filesystem::path& path, const SqlitePreferenceStoreSettings& settings) {
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    SqlitePreferenceStore::Connection db(raw);
    if (rc != SQLITE_OK) return Fail(raw, rc, "cannot open the file");
    sqlite3_extended_result_codes(raw, 1);
    sqlite3_busy_timeout(raw, static_cast<int>(settings.busyTimeout.count()));
#ifdef __EMSCRIPTEN__
    // The browser's file system has no shared memory for the log's index; with the lock held for good
    // SQLite keeps that index in the heap. Only this page uses the file (the page takes a lock first).
    sqlite3_exec(raw, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
#endif
    if (sqlite3_db_readonly(raw, "main") == 1) {
        OpenAttempt attempt;
        attempt.reason = "the file is read-only";
        return attempt;
    }

    // The first read of the schema is where SQLite notices a file that is not a database.
    int schemaRc = SQLITE_OK;
    std::string schemaProblem = CheckSchema(raw, schemaRc);
    if (schemaRc != SQLITE_OK) return Fail(raw, schemaRc, "cannot read the file");
    if (!schemaProblem.empty()) return Unreadable(std::move(schemaProblem));

    std::string check;
    rc = RunQuery(raw, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (check.empty()) check = ColumnText(row, 0);
    });
    if (rc != SQLITE_OK) return Fail(raw, rc, "cannot check the file");
    if (check != "ok") return Unreadable(fmt::format("it is damaged ({})", check));

    std::string journalMode;
    rc = RunQuery(raw, "PRAGMA journal_mode = WAL",
                  [&](sqlite3_stmt* row) { journalMode = ColumnText(row, 0); });
    if (rc != SQLITE_OK) return Fail(raw, rc, "cannot switch to write-ahead logging");
    if (journalMode != "wal") {
        OpenAttempt attempt;
        attempt.reason =
            fmt::format("cannot switch to write-ahead logging (journal mode is {})", journalMode);
        return attempt;
    }
    // A log that grew past this while a checkpoint could not run is cut back once it can.
    rc = sqlite3_exec(raw, "PRAGMA synchronous = FULL; PRAGMA journal_size_limit = 1048576", nullptr, nullptr,
                      nullptr);
    if (rc != SQLITE_OK) return Fail(raw, rc, "cannot set synchronous writes");
    rc = sqlite3_exec(raw,
                      "CREATE TABLE IF NOT EXISTS preferences ("
                      " key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID",
                      nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(raw, rc, "cannot create the preference table");
    // Taking the write lock once proves that writes will work, before anyone relies on them.
    rc = sqlite3_exec(raw, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return Fail(raw, rc, "cannot write to the file");

    OpenAttempt attempt;
    SqlitePreferenceStore::Statements& s = attempt.statements;
    const std::pair<const char*, SqlitePreferenceStore::Statement*> statements[] = {
        {"SELECT kind, value FROM preferences WHERE key = ?1", &s.select},
        {"SELECT 1 FROM preferences WHERE key = ?1", &s.exists},
        {"INSERT INTO preferences (key, kind, value) VALUES (?1, ?2, ?3)"
         " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
         &s.upsert},
        {"DELETE FROM preferences WHERE key = ?1", &s.remove},
        {"DELETE FROM preferences", &s.removeAll},
        {"SELECT key FROM preferences ORDER BY key", &s.keys},
    };
    for (const auto& [sql, statement] : statements) {
        rc = Prepare(raw, sql, *statement);
        if (rc != SQLITE_OK) return Fail(raw, rc, "cannot prepare the store's statements");
    }
    attempt.outcome = OpenOutcome::Ready;
    attempt.db = std::move(db);
    return attempt;
}

// Why `path` is too long for the file system to open, if it is: a name longer than the folder can
// hold, or a whole path longer than the system takes.
std::optional<std::string> PathTooLong(const std::filesystem::path& path) {
    const std::string whole = path.string();
    // PATH_MAX counts the closing NUL, so a path of exactly that many characters is already too
    // long. NAME_MAX does not count it, hence the strict comparison below.
    if (whole.size() >= PATH_MAX) return fmt::format("its path is too long ({} characters)", whole.size());
    for (const std::filesystem::path& part : path) {
        if (part.string().size() > NAME_MAX)
            return fmt::format("its path has a name too long for a folder ({} characters)",
                               part.string().size());
    }
    return std::nullopt;
}

// Looks at the file's own first bytes before SQLite replays any write-ahead log into it: a log replayed
// over a file that is not a database (or over one that never used a log) may come from another
// database entirely and would be adopted as if it were this one. Returns why the file is unfit, or
// nothing when it may be opened.
std::optional<std::string> CheckFileHeader(const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return std::nullopt;  // absent, or unreadable: SQLite names the cause
    unsigned char header[100] = {};
    const size_t got = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
    if (got == 0) return std::nullopt;                   // empty: a store not yet written
    static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
    if (got < sizeof header || std::memcmp(header, kMagic, sizeof kMagic) != 0)
        return std::string("it is not a database");
    std::error_code ignored;
    std::filesystem::path log = path;
    log += "-wal";
    // Bytes 18 and 19 are 2 in write-ahead-log mode, which this store always uses.
    const bool walMode = header[18] == 2 && header[19] == 2;
    if (!walMode && std::filesystem::exists(log, ignored))
        return std::string("its write-ahead log belongs to another database");
    return std::nullopt;
}

// Leaves a cached statement ready for its next use however the caller returns.
class ResetOnExit {
  public:
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    ~ResetOnExit() {
        // A statement left in mid-step would keep its read open and could not take new bindings.
        sqlite3_reset(statement_);
        // Bound text is not copied, so its pointers must not stay in the statement after the
        // caller's text is gone.
        sqlite3_clear_bindings(statement_);
    }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

  private:
    sqlite3_stmt* statement_;
};

// Parameters count from 1. The caller needs a ResetOnExit on the same statement, because only the
// pointer is bound.
void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // A null pointer would bind NULL rather than the empty text.
    const char* data = text.data() ? text.data() : "";
    // SQLITE_STATIC: the text outlives the statement's use, which ends before the caller returns.
    sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// Fills `out` with the row's value when it is one of the kinds we store; values edited in by
// hand that fit no kind leave it empty. (Built in place: GCC 12 misreads moves of the variant.)
void ColumnValue(sqlite3_stmt* row, std::optional<PreferenceValue>& out) {
    const int kind = sqlite3_column_int(row, 0);
    // Asked before the value is fetched, since fetching it as another type may convert it in
    // place.
    const int type = sqlite3_column_type(row, 1);
    switch (static_cast<StoredKind>(kind)) {
        case StoredKind::Int: {
            if (type != SQLITE_INTEGER) return;
            const sqlite3_int64 value = sqlite3_column_int64(row, 1);
            // An integer edited to 2147483648 is refused here instead of wrapping to a negative
            // number.
            if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
                return;
            out.emplace(std::in_place_type<int32_t>, static_cast<int32_t>(value));
            return;
        }
        case StoredKind::Float: {
            // SQLite stores a NaN as NULL.
            if (type == SQLITE_NULL) {
                out.emplace(std::in_place_type<float>, std::numeric_limits<float>::quiet_NaN());
                return;
            }
            // A whole number is accepted too, so a value edited to 3 reads as 3.0.
            if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return;
            const double value = sqlite3_column_double(row, 1);
            // Infinities pass and stay infinite. A finite value such as 1e39 has no place in the
            // range of a float and leaves out empty.
            if (std::isfinite(value) && std::fabs(value) > FLT_MAX) return;
            out.emplace(std::in_place_type<float>, static_cast<float>(value));
            return;
        }
        case StoredKind::String:
            if (type == SQLITE_TEXT) out.emplace(std::in_place_type<std::string>, ColumnText(row, 1));
            return;
    }
}

}  // namespace

// This form of close puts off the real closing until the last statement is finalised.
void SqlitePreferenceStore::ConnectionCloser::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(
    const std::filesystem::path& path, std::string* error, const SqlitePreferenceStoreSettings& settings) {
    const auto failWith = [&](std::string_view reason,
                              std::string_view fix =
                                  "Make sure the folder exists and is writable, or choose "
                                  "another data folder.") -> std::unique_ptr<SqlitePreferenceStore> {
        if (error)
            *error = fmt::format("cannot open the preference store {}: {}. {}", path.string(), reason, fix);
        return nullptr;
    };

    // Causes that the folder's permissions do not explain are named as what they are.
    if (const std::optional<std::string> tooLong = PathTooLong(path)) {
        return failWith(*tooLong, "Choose a data folder with a shorter path.");
    }
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        return failWith("it is a folder, not a file",
                        "Move the folder out of the way, or choose another data folder.");
    }

    if (path.has_parent_path()) {
        std::error_code failure;
        std::filesystem::create_directories(path.parent_path(), failure);
        if (failure) return failWith(fmt::format("cannot create its folder ({})", failure.message()));
    }

    OpenAttempt attempt;
    if (std::optional<std::string> unfit = CheckFileHeader(path)) {
        attempt = Unreadable(std::move(*unfit));
    } else {
        attempt = TryOpen(path, settings);
    }
    if (attempt.outcome == OpenOutcome::Unreadable) {
        // Close the file before it is renamed.
        attempt.statements = {};
        attempt.db.reset();
        std::string moveError;
        std::optional<std::filesystem::path> movedTo =
            MoveAside(path, std::chrono::system_clock::now(), &moveError);
        if (!movedTo) return failWith(fmt::format("it is unreadable ({}) and {}", attempt.reason, moveError));
        // Name the log and the shared-memory file too: they went with it and belong with it.
        std::vector<std::string> companions;
        for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::path companion = *movedTo;
            companion += suffix;
            if (std::filesystem::exists(companion, ignored)) companions.emplace_back(suffix);
        }
        const std::string with = companions.empty()
                                     ? std::string()
                                     : fmt::format(" together with its {}", fmt::join(companions, " and "));
        fmt::print(stderr,
                   "The preference store {} was unreadable ({}); it was moved to {}{} and a fresh store was "
                   "started.\n",
                   path.string(), attempt.reason, movedTo->string(), with);
        attempt = TryOpen(path, settings);
    }
    if (attempt.outcome != OpenOutcome::Ready) {
        if (IsDiskFull(attempt.resultCode, attempt.systemError)) {
            return failWith(fmt::format("the disk holding {} is full", path.parent_path().string()),
                            "Free some space on it, or choose a data folder on another disk.");
        }
        if ((attempt.resultCode & 0xff) == SQLITE_BUSY) {
            return failWith(fmt::format("another copy of the game is using this store (it stayed locked for "
                                        "{} ms)",
                                        settings.busyTimeout.count()),
                            "Close the other copy, or choose another data folder.");
        }
        return failWith(attempt.reason);
    }
    return std::unique_ptr<SqlitePreferenceStore>(
        new SqlitePreferenceStore(path, std::move(attempt.db), std::move(attempt.statements), settings));
}

SqlitePreferenceStore::SqlitePreferenceStore(std::filesystem::path path, Connection db, Statements statements,
                                             SqlitePreferenceStoreSettings settings)
    : path_(std::move(path)),
      db_(std::move(db)),
      statements_(std::move(statements)),
      settings_(std::move(settings)) {
    // Our hook replaces SQLite's automatic checkpoint, so it checkpoints itself.
    sqlite3_wal_hook(db_.get(), &SqlitePreferenceStore::AfterCommit, this);
}

int SqlitePreferenceStore::AfterCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* store = static_cast<SqlitePreferenceStore*>(self);
    if (pages >= store->settings_.checkpointPages) {
        // Passive: never waits; a checkpoint that cannot finish now is tried again after the next commit.
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }
    // Where committed files need carrying to lasting storage (the browser), that starts now.
    RequestFileSync();
    if (store->settings_.afterCommit) store->settings_.afterCommit();
    return SQLITE_OK;
}

SqlitePreferenceStore::~SqlitePreferenceStore() {
    int repeated = 0;
    for (const auto& [kind, count] : failures_) repeated += count - 1;
    if (repeated > 0) {
        fmt::print(stderr, "The preference store {} failed {} more time{} in the ways reported above.\n",
                   path_.string(), repeated, repeated == 1 ? "" : "s");
    }
}

bool SqlitePreferenceStore::Execute(sqlite3_stmt* statement, std::string_view what,
                                    std::string_view key) const {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_DONE) return true;
    if (batchDepth_ > 0) batchFailed_ = true;
    ReportWriteFailure(rc, fmt::format("{} \"{}\"", what, key));
    return false;
}

void SqlitePreferenceStore::ReportWriteFailure(int resultCode, const std::string& what) const {
    const bool full = IsDiskFull(resultCode, sqlite3_system_errno(db_.get()));
    // One message per kind of failure: a full disk fails every write alike, and a line per write
    // would bury everything else. The rest are counted in the closing line.
    std::string kind = full ? std::string("full") : std::string(sqlite3_errmsg(db_.get()));
    int& seen = failures_[kind];
    ++seen;
    if (seen > 1) return;
    if (full) {
        fmt::print(
            stderr,
            "The preference store {} could not {}: the disk holding {} is full. Free some space on it; "
            "until then nothing more is saved.\n",
            path_.string(), what, path_.parent_path().string());
    } else {
        fmt::print(stderr,
                   "The preference store {} could not {}: {}. Check free disk space and the folder's "
                   "permissions.\n",
                   path_.string(), what, kind);
    }
}

void SqlitePreferenceStore::ReportReadFailure(int resultCode, std::string_view key) const {
    // A row found and no row found are both normal ends of a read.
    if (resultCode == SQLITE_ROW || resultCode == SQLITE_DONE) return;
    fmt::print(stderr, "The preference store {} could not read \"{}\": {}.\n", path_.string(), key,
               sqlite3_errmsg(db_.get()));
}

bool SqlitePreferenceStore::Batch(const std::function<void()>& writes) {
    if (batchDepth_ > 0) {
        writes();
        return true;
    }
    const int beginRc = sqlite3_exec(db_.get(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    const bool begun = beginRc == SQLITE_OK;
    if (!begun) ReportWriteFailure(beginRc, "begin a batch of writes");
    ++batchDepth_;
    batchFailed_ = false;
    writes();
    --batchDepth_;
    if (!begun) return false;
    if (batchFailed_) {
        // One write of the batch failed: keeping the others would store half a change.
        if (sqlite3_get_autocommit(db_.get()) == 0)
            sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        // The rolled-back writes are in the cache already; it is read again from the file.
        cache_.clear();
        return false;
    }
    const int commitRc = sqlite3_exec(db_.get(), "COMMIT", nullptr, nullptr, nullptr);
    if (commitRc == SQLITE_OK) return true;
    cache_.clear();
    ReportWriteFailure(commitRc, "keep a batch of writes");
    // A failed COMMIT may leave the transaction open; nothing after it may join it.
    if (sqlite3_get_autocommit(db_.get()) == 0)
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

void SqlitePreferenceStore::Remember(std::string_view key, bool succeeded, CachedRow row) const {
    if (succeeded) {
        if (auto found = cache_.find(key); found != cache_.end()) {
            found->second = std::move(row);
        } else {
            cache_.emplace(std::string(key), std::move(row));
        }
    } else if (auto found = cache_.find(key); found != cache_.end()) {
        cache_.erase(found);
    }
}

bool SqlitePreferenceStore::RenameKey(std::string_view from, std::string_view to) {
    if (!HasKey(from) || HasKey(to)) return false;
    // Rare (a damaged value set aside), so prepared when needed rather than kept.
    Statement statement;
    if (Prepare(db_.get(), "UPDATE preferences SET key = ?2 WHERE key = ?1", statement) != SQLITE_OK) {
        fmt::print(stderr, "The preference store {} could not move \"{}\": {}.\n", path_.string(), from,
                   sqlite3_errmsg(db_.get()));
        return false;
    }
    BindText(statement.get(), 1, from);
    BindText(statement.get(), 2, to);
    const bool moved = Execute(statement.get(), "move", from);
    // Two rows changed at once, both rare: the cache is read again from the file.
    cache_.clear();
    return moved;
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    if (auto found = cache_.find(key); found != cache_.end()) return found->second.present;
    sqlite3_stmt* statement = statements_.exists.get();
    ResetOnExit reset(statement);
    BindText(statement, 1, key);
    ++fileReads_;
    const int rc = sqlite3_step(statement);
    ReportReadFailure(rc, key);
    // An absent key has no value to read either.
    const bool present = rc == SQLITE_ROW;
    if (present || rc == SQLITE_DONE)
        Remember(key, true, CachedRow{.present = present, .valueKnown = !present, .value = {}});
    return rc == SQLITE_ROW;
}

bool SqlitePreferenceStore::DeleteKey(std::string_view key) {
    sqlite3_stmt* statement = statements_.remove.get();
    ResetOnExit reset(statement);
    BindText(statement, 1, key);
    const bool deleted = Execute(statement, "delete", key);
    Remember(key, deleted, CachedRow{.present = false, .valueKnown = true, .value = {}});
    return deleted;
}

bool SqlitePreferenceStore::DeleteAll() {
    sqlite3_stmt* statement = statements_.removeAll.get();
    ResetOnExit reset(statement);
    const bool deleted = Execute(statement, "delete", "every key");
    // Either way the cached rows may be out of date; keys are read from the file again.
    cache_.clear();
    return deleted;
}

std::vector<std::string> SqlitePreferenceStore::Keys() const {
    sqlite3_stmt* statement = statements_.keys.get();
    ResetOnExit reset(statement);
    std::vector<std::string> keys;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) keys.push_back(ColumnText(statement, 0));
    // The loop also ends on an error; the keys read up to then are still returned.
    ReportReadFailure(rc, "every key");
    return keys;
}

std::optional<PreferenceValue> SqlitePreferenceStore::Read(std::string_view key) const {
    if (auto found = cache_.find(key); found != cache_.end() && found->second.valueKnown)
        return found->second.value;
    sqlite3_stmt* statement = statements_.select.get();
    ResetOnExit reset(statement);
    BindText(statement, 1, key);
    ++fileReads_;
    const int rc = sqlite3_step(statement);
    ReportReadFailure(rc, key);
    std::optional<PreferenceValue> value;
    if (rc == SQLITE_ROW) ColumnValue(statement, value);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE)
        Remember(key, true, CachedRow{.present = rc == SQLITE_ROW, .valueKnown = true, .value = value});
    return value;
}

bool SqlitePreferenceStore::Write(std::string_view key, const PreferenceValue& value) {
    sqlite3_stmt* statement = statements_.upsert.get();
    ResetOnExit reset(statement);
    BindText(statement, 1, key);
    std::visit(
        [statement](const auto& typed) {
            using T = std::decay_t<decltype(typed)>;
            if constexpr (std::is_same_v<T, int32_t>) {
                sqlite3_bind_int(statement, 2, static_cast<int>(StoredKind::Int));
                sqlite3_bind_int(statement, 3, typed);
            } else if constexpr (std::is_same_v<T, float>) {
                sqlite3_bind_int(statement, 2, static_cast<int>(StoredKind::Float));
                sqlite3_bind_double(statement, 3, static_cast<double>(typed));
            } else {
                sqlite3_bind_int(statement, 2, static_cast<int>(StoredKind::String));
                BindText(statement, 3, typed);
            }
        },
        value);
    const bool stored = Execute(statement, "store", key);
    Remember(key, stored, CachedRow{.present = true, .valueKnown = true, .value = value});
    return stored;
}

}  // namespace hh
