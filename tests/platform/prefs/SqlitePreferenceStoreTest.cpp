/*
 * Runs SqlitePreferenceStore against real database files and checks both what the store answers
 * and what is left on disk. The fixture gives each test its own folder; helpers read and write raw
 * bytes, run SQL through a second connection and list files set aside under a ".corrupt-" name.
 * Crash tests fork a child that writes and then kills itself, and the parent waits for it before
 * opening the same path. Damage tests plant a file, open the store over it and compare the copy
 * that was set aside. Lock tests keep a second connection in a transaction during the call under
 * test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// A file that cannot be opened reads as an empty string, just like an empty one, so a test that
// depends on the content has to check its size or bytes.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content and closes the stream on return, so the bytes are in place before a
// store opens the path. Empty `bytes` leave a file of length zero.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a separate connection, as another program would.
std::string RawQuery(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    std::string first;
    // sqlite3_open creates a missing file, so this helper also serves to build databases from
    // nothing.
    if (sqlite3_open(path.c_str(), &db) == SQLITE_OK) {
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                // Keeps the first column of the first row that has text and ignores later rows. An
                // SQL NULL arrives as a null pointer and must be skipped; returning 0 lets the
                // statements after it run on.
                if (text.empty() && values[0]) text = values[0];
                return 0;
            },
            &first, nullptr);
    }
    // SQLite hands out a connection even when opening fails, so the close stands outside the
    // condition.
    sqlite3_close(db);
    return first;
}

std::vector<std::filesystem::path> CorruptFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // Matches the mark anywhere in the name, so a log or shared memory file that was set aside
        // counts too. The order of the result is whatever the directory gives.
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            found.push_back(entry.path());
    }
    return found;
}

class SqlitePreferenceStoreTest : public ::testing::Test {
  protected:
    // Failure is recorded as non-fatal, because the ASSERT macros cannot be used in a function
    // that returns a value. Callers therefore assert on the pointer before they go on using it.
    std::unique_ptr<SqlitePreferenceStore> OpenStore() {
        std::string error;
        auto store = SqlitePreferenceStore::Open(path_, &error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Must stay above path_, whose initialiser uses it: members are initialised in the order of
    // declaration.
    testing::TempFolder folder_;
    std::filesystem::path path_ = folder_ / "prefs.sqlite3";
};

TEST_F(SqlitePreferenceStoreTest, CreatesMissingFoldersAndUsesWriteAheadLogging) {
    // Neither "a" nor "b" exists yet, so Open has to create more than one level.
    path_ = folder_ / "a" / "b" / "prefs.sqlite3";
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Path(), path_);
    EXPECT_TRUE(std::filesystem::exists(path_));
    // Write-ahead mode is recorded in the database file itself, which is why a separate connection
    // can see it.
    EXPECT_EQ(RawQuery(path_, "PRAGMA journal_mode"), "wal");
}

TEST_F(SqlitePreferenceStoreTest, AWriteThatReturnedSurvivesTheProcessBeingKilled) {
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child calls Open directly: a failed expectation would be recorded only in its own
        // copy of the test state. It reports through its exit status instead, and _exit skips the
        // clean-up handlers inherited from the parent.
        auto store = SqlitePreferenceStore::Open(path_);
        if (!store || !store->SetInt("Coins", 1234) || !store->SetString("Timer", "0000063839664000"))
            _exit(1);
        kill(getpid(), SIGKILL);  // no destructor, no close, no checkpoint
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells the intended kill from exit status 1, which means that opening or writing failed.
    // Without this check a child that never wrote would look like lost data.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer failed before it was killed";

    // The kill ends the process but not the operating system, so data already handed to the kernel
    // survives. The test says nothing about a power failure.
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("Coins"), 1234);
    EXPECT_EQ(store->GetString("Timer"), "0000063839664000");
    EXPECT_TRUE(CorruptFilesIn(folder_.Path()).empty());
}

// Writes in a batch reach the file together: a kill inside one leaves none of them, and writes of a
// batch that has ended (with a nested one joining it) all survive a kill after it.
TEST_F(SqlitePreferenceStoreTest, ABatchIsKeptWholeOrNotAtAll) {
    for (const bool killInside : {true, false}) {
        SCOPED_TRACE(killInside ? "killed inside the batch" : "killed after the batch");
        // The second round needs a new file, or "Before" would already be there. The parent's
        // store of the first round was destroyed at the end of the loop body.
        std::filesystem::remove(path_);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            auto store = SqlitePreferenceStore::Open(path_);
            if (!store || !store->SetInt("Before", 1)) _exit(1);
            const bool kept = store->Batch([&] {
                store->SetInt("First", 2);
                // The inner batch ends before the kill in the first round, yet "Nested" must
                // vanish with the rest: ending an inner batch must not commit anything by itself.
                store->Batch([&] { store->SetString("Nested", "3"); });
                store->SetInt("Last", 4);
                if (killInside) kill(getpid(), SIGKILL);
            });
            if (!kept) _exit(1);
            kill(getpid(), SIGKILL);
            _exit(2);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer failed before it was killed";

        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("Before"), 1);
        // The keys are expected in alphabetical order, not in the order of writing, which was
        // First, Nested, Last.
        const std::vector<std::string> expected =
            killInside ? std::vector<std::string>{"Before"}
                       : std::vector<std::string>{"Before", "First", "Last", "Nested"};
        EXPECT_EQ(store->Keys(), expected);
        EXPECT_EQ(RawQuery(path_, "PRAGMA integrity_check"), "ok");
    }
}

// A key is looked up in the file once; after that, and after any write that succeeded, the cache
// answers. A write that failed leaves the cache to ask the file again, which still holds the old value.
TEST_F(SqlitePreferenceStoreTest, ReadsComeFromTheFileOnceAndAfterAFailedWrite) {
    {
        // Closed at the end of this block, so that the store under test starts with an empty cache
        // and its own count of file reads.
        auto seed = OpenStore();
        ASSERT_NE(seed, nullptr);
        ASSERT_TRUE(seed->SetInt("Stored", 7));
    }
    // The short timeout keeps the refused write further down from waiting long for the lock.
    auto store = SqlitePreferenceStore::Open(path_, nullptr, {.busyTimeout = std::chrono::milliseconds(20)});
    ASSERT_NE(store, nullptr);

    EXPECT_EQ(store->GetInt("Stored"), 7);
    EXPECT_TRUE(store->HasKey("Stored"));
    EXPECT_FALSE(store->HasKey("Absent"));
    EXPECT_EQ(store->GetInt("Absent", 3), 3);
    // Four calls but two keys: the absence of a key is remembered just like a value, so the second
    // question about "Absent" costs no read.
    EXPECT_EQ(store->FileReads(), 2u) << "one look-up for each key";
    ASSERT_TRUE(store->SetString("Written", "x"));
    ASSERT_TRUE(store->DeleteKey("Stored"));
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(store->GetString("Written"), "x");
        EXPECT_FALSE(store->HasKey("Stored"));
        EXPECT_EQ(store->GetInt("Stored", -1), -1);
    }
    EXPECT_EQ(store->FileReads(), 2u) << "written keys are answered from memory";

    ASSERT_TRUE(store->SetInt("Coins", 5));
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
    // In write-ahead mode this blocks other writers but not readers, so the store stays open and
    // only its write fails.
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(store->SetInt("Coins", 6)) << "another connection holds the write lock";
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(store->GetInt("Coins"), 5) << "the value the file kept";
    // Two look-ups from before plus one for "Coins", whose cached value the failed write had
    // dropped. Had the cache kept 6, the value above would be wrong; had it kept 5, this count
    // would still be 2.
    EXPECT_EQ(store->FileReads(), 3u);
}

TEST_F(SqlitePreferenceStoreTest, AnEmptyFileIsTakenAsANewStore) {
    // SQLite takes a file of length zero for an empty database, and there is nothing in it worth
    // setting aside.
    WriteFile(path_, "");
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->SetInt("a", 1));
    EXPECT_TRUE(CorruptFilesIn(folder_.Path()).empty());
}

TEST_F(SqlitePreferenceStoreTest, GarbageIsMovedAsideWithItsContentsAndAFreshStoreStarts) {
    std::string garbage = "this is not a database\n";
    // As 37 is odd, i * 37 runs through all 256 byte values, zero bytes and line ends included, so
    // the later comparison also shows that nothing was cut or translated.
    for (int i = 0; i < 5000; ++i) garbage += static_cast<char>(i * 37);
    WriteFile(path_, garbage);

    ::testing::internal::CaptureStderr();
    auto store = OpenStore();
    const std::string message = ::testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);

    const auto moved = CorruptFilesIn(folder_.Path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadFile(moved[0]), garbage);
    EXPECT_NE(message.find(moved[0].string()), std::string::npos) << message;
    EXPECT_TRUE(store->Keys().empty());
    EXPECT_TRUE(store->SetInt("a", 1));
    // The first store must be closed before the path is opened again; the second opening then has
    // to accept the file that the first one created.
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("a"), 1);
    EXPECT_EQ(CorruptFilesIn(folder_.Path()).size(), 1u) << "the fresh store is not moved aside again";
}

TEST_F(SqlitePreferenceStoreTest, ADatabaseWithAnotherSchemaIsMovedAsideIntact) {
    // The second schema uses the expected table name with other columns, so looking for a table
    // called "preferences" is not enough to pass.
    const char* schemas[] = {
        "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('keep me', 1)",
        "CREATE TABLE preferences (name TEXT, points INTEGER); INSERT INTO preferences VALUES ('keep me', 1)",
    };
    for (const char* schema : schemas) {
        SCOPED_TRACE(schema);
        // A folder for each schema keeps the count of files set aside at one per round.
        testing::TempFolder folder;
        const std::filesystem::path path = folder / "prefs.sqlite3";
        RawQuery(path, schema);

        ::testing::internal::CaptureStderr();
        std::string error;
        auto store = SqlitePreferenceStore::Open(path, &error);
        ::testing::internal::GetCapturedStderr();
        ASSERT_NE(store, nullptr) << error;
        EXPECT_TRUE(store->SetInt("a", 1));

        const auto moved = CorruptFilesIn(folder.Path());
        ASSERT_EQ(moved.size(), 1u);
        const std::string table =
            std::string(schema).find("scores") != std::string::npos ? "scores" : "preferences";
        EXPECT_EQ(RawQuery(moved[0], ("SELECT name FROM " + table).c_str()), "keep me");
    }
}

TEST_F(SqlitePreferenceStoreTest, ADamagedDatabaseIsMovedAside) {
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        // 2000 values of 200 bytes make at least 400,000 bytes, far more than the stretch
        // overwritten below.
        for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'v'));
    }
    // Overwrite pages in the middle of the file, keeping the valid header.
    std::string bytes = ReadFile(path_);
    // Keeps the loop below within the string, and shows that closing the store left the records in
    // the main file, the only one read here.
    ASSERT_GT(bytes.size(), 40000u);
    for (size_t i = 8192; i < 40000; ++i) bytes[i] = static_cast<char>(0xA5);
    WriteFile(path_, bytes);

    ::testing::internal::CaptureStderr();
    auto store = OpenStore();
    ::testing::internal::GetCapturedStderr();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->Keys().empty());
    const auto moved = CorruptFilesIn(folder_.Path());
    ASSERT_EQ(moved.size(), 1u);
    // Equal bytes mean that the store wrote nothing to the damaged file before moving it.
    EXPECT_EQ(ReadFile(moved[0]), bytes);
}

// A log left by another database (its writer killed before a checkpoint) next to a store that is not
// a database, or that never used a log: replaying it would adopt the other database's values. The
// store goes aside with its log and shared memory, and the message says so.
TEST_F(SqlitePreferenceStoreTest, AStaleLogBesideADamagedStoreGoesAsideWithIt) {
    // The other database, with a log still holding its last commit.
    const std::filesystem::path other = folder_ / "other.sqlite3";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;"
                 "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
                 "WITHOUT ROWID; INSERT INTO preferences VALUES ('Coins', 2, '777780')",
                 nullptr, nullptr, nullptr);
    std::filesystem::path otherLog = other;
    otherLog += "-wal";
    // Has to be read while `db` is open: closing the last connection copies the log into the
    // database and deletes it.
    const std::string log = ReadFile(otherLog);
    sqlite3_close(db);
    // A missing log would read as an empty string. The header of a write-ahead log alone takes 32
    // bytes, so more than that means it holds content.
    ASSERT_GT(log.size(), 32u);

    struct Case {
        const char* name;
        std::string main;
    };
    // A valid database in SQLite's default journal mode. Nothing in its file is damaged, so it is
    // the log beside it that makes it suspect.
    std::string rollback;
    {
        testing::TempFolder scratch;
        RawQuery(scratch / "r.sqlite3", "CREATE TABLE t (a); INSERT INTO t VALUES (1)");
        rollback = ReadFile(scratch / "r.sqlite3");
    }
    const Case cases[] = {
        {"garbage", std::string(4096, '\x5a')},
        {"a database that never used a log", rollback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::TempFolder here;
        const std::filesystem::path path = here / "prefs.sqlite3";
        WriteFile(path, c.main);
        WriteFile(here / "prefs.sqlite3-wal", log);
        WriteFile(here / "prefs.sqlite3-shm", std::string(32768, '\0'));

        ::testing::internal::CaptureStderr();
        std::string error;
        auto store = SqlitePreferenceStore::Open(path, &error);
        const std::string message = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(store, nullptr) << error;
        EXPECT_FALSE(store->HasKey("Coins")) << "the other database's log was adopted";
        std::vector<std::filesystem::path> moved = CorruptFilesIn(here.Path());
        // Directory order is not defined. Sorting puts the main file first, because its name is
        // the beginning of the other two.
        std::sort(moved.begin(), moved.end());
        ASSERT_EQ(moved.size(), 3u);
        EXPECT_EQ(ReadFile(moved[0]), c.main);
        EXPECT_EQ(ReadFile(moved[1]), std::string(32768, '\0'));  // "-shm" sorts before "-wal"
        EXPECT_EQ(ReadFile(moved[2]), log);
        EXPECT_NE(message.find("moved to " + moved[0].string() + " together with its -wal and -shm"),
                  std::string::npos)
            << message;
    }
}

// The log is copied back into the file as it goes, so it never holds more than a few hundred pages,
// also over thousands of writes of records a kilobyte long.
TEST_F(SqlitePreferenceStoreTest, TheWriteAheadLogStaysUnderOneMegabyte) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    std::filesystem::path log = path_;
    log += "-wal";
    uintmax_t largest = 0;
    for (int i = 0; i < 3000; ++i) {
        // 3000 writes of 1000 bytes come to about 3 MB, nearly three times the limit, so a log
        // that was never copied back would fail. Only 50 keys are used, so the writes are mostly
        // overwrites.
        ASSERT_TRUE(store->SetString("key" + std::to_string(i % 50),
                                     std::string(1000, static_cast<char>('a' + i % 26))));
        if (i % 25 == 0) largest = std::max(largest, std::filesystem::file_size(log));
    }
    // Shows that a log was really in use; otherwise the upper limit would hold for no reason.
    EXPECT_GT(largest, 0u);
    EXPECT_LT(largest, uintmax_t{1} << 20);
}

TEST_F(SqlitePreferenceStoreTest, ALockedStoreIsReportedAndLeftAlone) {
    { ASSERT_NE(OpenStore(), nullptr); }
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &holder), SQLITE_OK);
    // A plain exclusive transaction would still let others read a store in write-ahead mode.
    // Exclusive locking mode shuts them out altogether, so that Open itself fails.
    ASSERT_EQ(
        sqlite3_exec(holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr),
        SQLITE_OK);

    std::string error;
    auto store = SqlitePreferenceStore::Open(path_, &error, {.busyTimeout = std::chrono::milliseconds(50)});
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(error.find(path_.string()), std::string::npos) << error;
    EXPECT_NE(error.find("another copy of the game is using this store"), std::string::npos) << error;
    EXPECT_EQ(error.find("writable"), std::string::npos) << "the folder is fine: " << error;
    EXPECT_TRUE(CorruptFilesIn(folder_.Path()).empty()) << "a busy store must not be taken for a broken one";

    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
}

TEST_F(SqlitePreferenceStoreTest, AFolderThatCannotBeCreatedIsAClearError) {
    // A regular file where the folder should be: fails for every user, root included.
    WriteFile(folder_ / "occupied", "x");
    const std::filesystem::path path = folder_ / "occupied" / "prefs.sqlite3";
    std::string error;
    EXPECT_EQ(SqlitePreferenceStore::Open(path, &error), nullptr);
    EXPECT_NE(error.find(path.string()), std::string::npos) << error;
    EXPECT_NE(error.find("writable"), std::string::npos) << error;
    EXPECT_EQ(ReadFile(folder_ / "occupied"), "x");
}

// Faults that the folder's permissions do not explain are named as what they are.
TEST_F(SqlitePreferenceStoreTest, AStoreThatIsAFolderOrAPathTooLongIsNamedAsSuch) {
    std::filesystem::create_directory(path_);
    // Grows by 201 characters a turn until it reaches 5000. Each folder name stays at 200, short
    // enough by itself, so that the whole path is at fault and not one name.
    std::string longPath = folder_.Path().string();
    while (longPath.size() < 5000) longPath += "/" + std::string(200, 'd');
    struct Case {
        std::filesystem::path path;
        const char* mentions;
    };
    const Case cases[] = {
        {path_, "it is a folder, not a file"},
        {folder_ / std::string(300, 'n') / "prefs.sqlite3", "a name too long for a folder (300 characters)"},
        {std::filesystem::path(longPath) / "prefs.sqlite3", "its path is too long"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(SqlitePreferenceStore::Open(c.path, &error), nullptr) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find("writable"), std::string::npos) << error;
    }
    EXPECT_TRUE(std::filesystem::is_directory(path_)) << "the folder is left alone";
}

TEST_F(SqlitePreferenceStoreTest, AnUnwritableFolderIsAClearError) {
    // Root may write regardless of permission bits, so the expected failure would not occur.
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind root; the case above covers the error path";
    std::filesystem::create_directory(folder_ / "locked");
    // Read and execute without write: the folder can be listed and entered, but no file can be
    // created in it.
    std::filesystem::permissions(folder_ / "locked",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::string error;
    EXPECT_EQ(SqlitePreferenceStore::Open(folder_ / "locked" / "prefs.sqlite3", &error), nullptr);
    EXPECT_NE(error.find("writable"), std::string::npos) << error;
    std::filesystem::permissions(folder_ / "locked", std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace hh
