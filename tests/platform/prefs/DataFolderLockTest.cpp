#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "platform/prefs/DataFolderLock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

TEST(DataFolderLock, ASecondClaimOnTheFolderIsRefusedUntilTheFirstGoes) {
    testing::TempFolder folder;
    std::string error;
    auto first = DataFolderLock::Acquire(folder.Path(), &error);
    ASSERT_TRUE(first) << error;

    // Each claim opens the file anew, so a second one fails as a second process's would.
    bool busy = false;
    EXPECT_FALSE(DataFolderLock::Acquire(folder.Path(), &error, &busy));
    EXPECT_TRUE(busy);
    EXPECT_EQ(error.find("another copy of the game is using " + folder.Path().string()), 0u) << error;

    // Another folder is free.
    testing::TempFolder other;
    EXPECT_TRUE(DataFolderLock::Acquire(other.Path(), &error)) << error;

    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(folder.Path(), &error)) << error;
}

TEST(DataFolderLock, TheLockOfAKilledProcessNeverBlocks) {
    testing::TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto held = DataFolderLock::Acquire(folder.Path(), nullptr);
        const char done = held ? 'y' : 'n';
        (void)!write(ready[1], &done, 1);
        pause();  // until killed
        _exit(0);
    }
    char answer = 0;
    ASSERT_EQ(read(ready[0], &answer, 1), 1);
    ASSERT_EQ(answer, 'y');
    std::string error;
    bool busy = false;
    EXPECT_FALSE(DataFolderLock::Acquire(folder.Path(), &error, &busy));
    EXPECT_TRUE(busy) << error;

    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(ready[0]);
    close(ready[1]);
    // The lock file is still there; the claim on it died with the process.
    EXPECT_TRUE(std::filesystem::exists(folder / DataFolderLock::kFileName));
    EXPECT_TRUE(DataFolderLock::Acquire(folder.Path(), &error)) << error;
}

TEST(DataFolderLock, AFolderThatCannotHoldTheFileIsAnErrorNotBusy) {
    testing::TempFolder folder;
    // A folder where the lock file should be.
    std::filesystem::create_directory(folder / DataFolderLock::kFileName);
    std::string error;
    bool busy = true;
    EXPECT_FALSE(DataFolderLock::Acquire(folder.Path(), &error, &busy));
    EXPECT_FALSE(busy);
    EXPECT_NE(error.find("cannot open the lock file"), std::string::npos) << error;
}

}  // namespace
}  // namespace hh
