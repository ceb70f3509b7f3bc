/*
 * Checks how a preference database is renamed out of the way. Tests write files into a temporary
 * folder, call MoveAside with a fixed time, and inspect the returned path, the names in the folder
 * and the bytes. Since the time is an argument, repeated calls ask for the same name, which is how
 * collisions are produced. A failure gives an empty result and a message in error.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/prefs/MoveAside.h"
#include "support/ScopedTimeZone.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // MoveAside runs.
    std::ofstream(path, std::ios::binary) << bytes;
}

// True for "<name>.corrupt-YYYYMMDD-HHMMSS".
bool IsTimestampedName(std::string_view name, std::string_view original) {
    const std::string prefix = std::string(original) + ".corrupt-";
    if (!name.starts_with(prefix)) return false;
    const std::string_view stamp = name.substr(prefix.size());
    // Eight digits, a dash and six digits make 15 characters. The length is tested first so that
    // stamp[8] exists; a name with a counter such as -2 has 17 and fails.
    if (stamp.size() != 15 || stamp[8] != '-') return false;
    for (size_t i = 0; i < stamp.size(); ++i) {
        if (i != 8 && (stamp[i] < '0' || stamp[i] > '9')) return false;
    }
    return true;
}

class MoveAsideTest : public ::testing::Test {
  protected:
    // file_ is built from folder_, so folder_ has to be declared first.
    testing::TempFolder folder_;
    std::filesystem::path file_ = folder_ / "prefs.sqlite3";
    std::chrono::system_clock::time_point now_ = std::chrono::system_clock::from_time_t(1700000000);
};

TEST_F(MoveAsideTest, RenamesWithATimestampAndKeepsTheBytes) {
    WriteFile(file_, "old bytes");
    std::string error;
    auto moved = MoveAside(file_, now_, &error);
    ASSERT_TRUE(moved) << error;
    EXPECT_EQ(moved->parent_path(), folder_.Path());
    EXPECT_TRUE(IsTimestampedName(moved->filename().string(), "prefs.sqlite3")) << *moved;
    EXPECT_FALSE(std::filesystem::exists(file_));
    EXPECT_EQ(ReadFile(*moved), "old bytes");
}

TEST_F(MoveAsideTest, TheTimestampIsLocalTime) {
    WriteFile(file_, "x");
    // POSIX zone strings count westwards, so EAST-9 is nine hours ahead of UTC.
    testing::ScopedTimeZone zone("EAST-9");
    std::string error;
    auto moved = MoveAside(file_, now_, &error);
    ASSERT_TRUE(moved) << error;
    // 1700000000 s after 1970 is 2023-11-14 22:13:20 UTC, 07:13:20 the next day nine hours east.
    EXPECT_EQ(moved->filename(), "prefs.sqlite3.corrupt-20231115-071320");
}

TEST_F(MoveAsideTest, ATakenNameGetsACounterAndNothingIsOverwritten) {
    std::vector<std::filesystem::path> moved;
    for (int i = 0; i < 3; ++i) {
        WriteFile(file_, "version " + std::to_string(i));
        std::string error;
        auto target = MoveAside(file_, now_, &error);
        ASSERT_TRUE(target) << error;
        moved.push_back(*target);
    }
    EXPECT_EQ(moved[1].string(), moved[0].string() + "-2");
    EXPECT_EQ(moved[2].string(), moved[0].string() + "-3");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadFile(moved[i]), "version " + std::to_string(i));
}

TEST_F(MoveAsideTest, TheLogFilesMoveWithTheDatabase) {
    WriteFile(file_, "db");
    WriteFile(folder_ / "prefs.sqlite3-wal", "wal");
    WriteFile(folder_ / "prefs.sqlite3-shm", "shm");
    std::string error;
    auto moved = MoveAside(file_, now_, &error);
    ASSERT_TRUE(moved) << error;
    EXPECT_FALSE(std::filesystem::exists(folder_ / "prefs.sqlite3-wal"));
    EXPECT_FALSE(std::filesystem::exists(folder_ / "prefs.sqlite3-shm"));
    // SQLite finds these files by adding -wal and -shm to the database's full name, so the suffix
    // has to follow the timestamp.
    EXPECT_EQ(ReadFile(moved->string() + "-wal"), "wal");
    EXPECT_EQ(ReadFile(moved->string() + "-shm"), "shm");
}

TEST_F(MoveAsideTest, AMissingFileIsAnError) {
    std::string error;
    EXPECT_FALSE(MoveAside(file_, now_, &error));
    EXPECT_NE(error.find(file_.string()), std::string::npos) << error;
}

}  // namespace
}  // namespace hh
