// The game binary's command line: headless runs, bad flags and unusable data folders.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// Starts the built game as a child process and judges it from outside, by its exit code, its
// printed text and the files it leaves. Most tests go through RunGame, which runs one shell
// command to its end and returns an Outcome; the signal test forks and execs instead, because it
// needs the child's pid while the game is still running. The fixture gives each test a folder path
// of its own and removes that folder before and after, but does not create it, so a test that
// needs it beforehand creates it first.
struct Outcome {
    // Stays -1 when no exit status was obtained; a real one lies between 0 and 255, so the two
    // cannot be confused.
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

// Both strings are read by the shell: `environment` goes in front of the binary, so it may be
// plain assignments or a whole `env -u ...` command, and `args` is split and unquoted there, which
// is how `--data-dir ''` arrives as an empty argument.
Outcome RunGame(const std::string& args, const std::string& environment = "") {
    const std::string cmd = environment + " " + std::string(HH_GAME_BINARY) + " " + args + " 2>&1";
    Outcome out;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return out;
    // A line longer than 511 characters arrives in several pieces, which the appending joins
    // again. Reading to the end before pclose keeps the child from blocking on a full pipe.
    std::array<char, 512> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), pipe)) out.output += buf.data();
    const int status = pclose(pipe);
    out.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

class CommandLineTest : public ::testing::Test {
  protected:
    // Evaluated when the fixture object is built, which happens anew for each test, so
    // current_test_info() is already the test about to run.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("hh-cli-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left; remove_all does not fail on a missing
    // path.
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(CommandLineTest, HeadlessRunOfTheStartSceneExitsCleanly) {
    const Outcome o = RunGame("--headless --frames 60 --data-dir " + dir.string());
    EXPECT_EQ(o.exitCode, 0) << o.output;
    // SetUp removed the folder, so its presence now shows that this run made it.
    EXPECT_TRUE(std::filesystem::is_directory(dir)) << "the data folder is created";
}

TEST_F(CommandLineTest, VersionAndHelpAnswer) {
    EXPECT_EQ(RunGame("--version").exitCode, 0);
    const Outcome help = RunGame("--help");
    EXPECT_EQ(help.exitCode, 0);
    for (const char* flag : {"--headless", "--frames", "--data-dir", "--fresh", "--seed", "--scene",
                             "--screenshot", "--window-size"}) {
        EXPECT_NE(help.output.find(flag), std::string::npos) << flag;
    }
}

// Exit codes: 0 done, 1 no window, 2 bad data or folder, 64 bad usage.
TEST_F(CommandLineTest, BadInputIsRefusedWithAMessageAndItsExitCode) {
    // The plain file needs its parent folder; it then serves as a `--data-dir` that exists but is
    // no folder, the one case here that expects exit code 2.
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "plain-file").string();
    {
        FILE* f = fopen(file.c_str(), "w");
        fputs("x", f);
        fclose(f);
    }
    struct Case {
        std::string args;
        // A part of the output that must appear, not the whole message.
        std::string mentions;
        int exitCode;
    };
    // Numbers just past a limit must be called out of range, not malformed: 1000000001 is one
    // above the stated maximum, and 18446744073709551616 is 2^64, one more than an unsigned 64-bit
    // integer holds.
    const Case cases[] = {
        {"--bogus", "--bogus", 64},
        {"--headless --frames -3", "--frames: -3 is out of range; give a whole number from 0 to 1000000000",
         64},
        {"--headless --frames many", "--frames", 64},
        {"--headless --frames ten", "--frames: \"ten\" is not a whole number", 64},
        {"--headless --frames 18446744073709551616", "--frames: 18446744073709551616 is out of range", 64},
        {"--headless --frames 1000000001", "--frames: 1000000001 is out of range", 64},
        {"--headless --autoplay --runs 0", "--runs: 0 is out of range", 64},
        {"--headless --seed -1", "--seed", 64},
        {"--headless --autoplay --autoplay-turn-back nan", "--autoplay-turn-back: \"nan\" is not a number",
         64},
        {"--headless --autoplay --autoplay-turn-back inf", "\"inf\" is not a number", 64},
        {"--headless --autoplay --autoplay-turn-back abc", "\"abc\" is not a number; give one from 0 to 1",
         64},
        {"--headless --autoplay --autoplay-turn-back 1.5", "1.5 is out of range; give a number from 0 to 1",
         64},
        {"--headless --autoplay --autoplay-turn-back-margin nan",
         "--autoplay-turn-back-margin: \"nan\" is not a number", 64},
        {"--headless --autoplay --autoplay-turn-back-margin -infinity", "is not a number", 64},
        {"--headless --frames 1 --press-keys garbage", "--press-keys", 64},
        {"--headless --frames 1 --press-keys Enter@-1", "--press-keys", 64},
        {"--headless --frames 1 --press-keys Enter@99999999999999999999", "--press-keys", 64},
        {"--headless --frames 1 --data-dir ''", "--data-dir needs a folder", 64},
        {"--headless --frames 1 --data-dir " + file, "not a folder", 2},
        {"--headless --frames 1 --scene Nowhere --data-dir " + dir.string(), "Nowhere", 64},
        {"--fresh --data-dir " + dir.string(), "excludes", 64},
        {"--headless --screenshot shot.png --data-dir " + dir.string(), "excludes", 64},
        {"--frames 0 --screenshot shot.png --data-dir " + dir.string(), "--frames", 64},
        {"--headless --frames 1 --window-size 1280", "--window-size: \"1280\" is not a window size", 64},
        {"--headless --frames 1 --window-size 1280x", "\"1280x\" is not a window size", 64},
        {"--headless --frames 1 --window-size x720", "\"x720\" is not a window size", 64},
        {"--headless --frames 1 --window-size 1280x720x2", "is not a window size", 64},
        {"--headless --frames 1 --window-size -1280x720", "is not a window size", 64},
        {"--headless --frames 1 --window-size 1280x7.5", "is not a window size", 64},
        {"--headless --frames 1 --window-size 0x720",
         "0x720 is out of range; give each side from 120 to 8192", 64},
        {"--headless --frames 1 --window-size 1280x100000", "1280x100000 is out of range", 64},
        {"--headless --frames 1 --window-size 99999999999x720", "99999999999x720 is out of range", 64},
        {"--replay none.replay --window-size 1280x720", "excludes", 64},
    };
    // The checks are EXPECTs, so one failing case does not hide the ones after it.
    for (const Case& c : cases) {
        const Outcome o = RunGame(c.args);
        EXPECT_EQ(o.exitCode, c.exitCode) << c.args << "\n" << o.output;
        EXPECT_NE(o.output.find(c.mentions), std::string::npos) << c.args << "\n" << o.output;
        // No bound of a double's range in the message.
        EXPECT_LT(o.output.size(), 400u) << c.args << "\n" << o.output;
    }
}

TEST_F(CommandLineTest, AFreshRunLeavesNoTemporaryFolderBehind) {
    std::filesystem::create_directories(dir);
    // TMPDIR redirects temporary files into the test's folder, where a leftover would be seen. The
    // folder has to exist already, as is_empty throws on a missing path.
    const Outcome o = RunGame("--headless --fresh --frames 30", "TMPDIR=" + dir.string());
    ASSERT_EQ(o.exitCode, 0) << o.output;
    EXPECT_TRUE(std::filesystem::is_empty(dir)) << "the temporary data folder is still there";
}

// The developer scene never opens the data folder's store: an unreadable one is not moved aside, and
// none is created where there is none.
TEST_F(CommandLineTest, TheDeveloperSceneLeavesTheDataFoldersStoreAlone) {
    std::filesystem::create_directories(dir);
    const std::filesystem::path store = dir / "prefs.sqlite3";
    {
        FILE* f = fopen(store.c_str(), "w");
        fputs("not a database", f);
        fclose(f);
    }
    // Sorted because directory iteration has no defined order; called after each run, so it reads
    // the folder afresh.
    const auto listing = [this] {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    };
    const Outcome o =
        RunGame("--headless --scene Sandbox --frames 30 --no-analytics --data-dir " + dir.string());
    ASSERT_EQ(o.exitCode, 0) << o.output;
    // Comparing the whole listing catches a renamed store as well as an extra file beside it.
    EXPECT_EQ(listing(), std::vector<std::string>{"prefs.sqlite3"});
    EXPECT_EQ(std::filesystem::file_size(store), std::string("not a database").size());

    // The second run starts with the folder present but empty, so any file listed afterwards was
    // created by that run.
    std::filesystem::remove(store);
    const Outcome again =
        RunGame("--headless --scene Sandbox --frames 30 --no-analytics --data-dir " + dir.string());
    ASSERT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(listing(), std::vector<std::string>{});
}

TEST_F(CommandLineTest, WithoutAWindowTheGameSaysSoAndSuggestsHeadless) {
    // No display and a video driver without OpenGL; then no display and no driver asked for at all, where
    // SDL would quietly fall back to a window nobody sees.
    for (const char* env : {"env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy",
                            "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"}) {
        const Outcome o = RunGame("--frames 1 --data-dir " + dir.string(), env);
        EXPECT_EQ(o.exitCode, 1) << env;
        EXPECT_NE(o.output.find("cannot open the game window"), std::string::npos) << env << "\n" << o.output;
        // The arguments do not contain this flag, so the text has to come from the game's own
        // message.
        EXPECT_NE(o.output.find("--headless"), std::string::npos) << env << "\n" << o.output;
    }
}

TEST_F(CommandLineTest, TerminationSignalEndsTheRunCleanly) {
    // The rounds share one data folder, so the later signals meet a game started on what the
    // earlier round left.
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const std::string d = dir.string();
            // With no shell in between, `pid` is the game itself and kill reaches it directly.
            execl(HH_GAME_BINARY, HH_GAME_BINARY, "--headless", "--scene", "GamePlay", "--data-dir",
                  d.c_str(), static_cast<char*>(nullptr));
            // Reached only if execl fails. _exit skips the exit handlers and buffered output
            // copied from the test process, and 127 then fails the check for 0 below.
            _exit(127);
        }
        // Gives the game time to start and take over signal handling; a signal arriving before
        // that would kill it by default action and fail the WIFEXITED check.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(pid, sig);
        int status = 0;
        // Blocks until the child ends and also reaps it, so no round leaves a zombie behind.
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << sig << " must end the loop, not kill the process";
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
