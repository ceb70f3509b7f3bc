// Replays through the built game: a session recorded headless, by the bot or by scripted keys, plays
// back to the same state hash headless and in an offscreen window; a replay edited at one input names
// the frame where the states first part; a replay of another version or other content, or a broken
// file, is refused with exit code 2; the bot leaves a replay of every failed run beside its report.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/Replay.h"
#include "support/Process.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

// Drives the built game as a child process and judges it by exit code, stderr and the JSON line it
// prints. The fixture's `Game` passes arguments to `RunGame`, which builds the shell command and
// gathers the output; `Replay` builds on `Game`, and `ExpectMatch` compares what a replay printed
// with what `ReadReplay` finds in the same file. A test records into the fixture's temporary
// folder first and replays from there, so the recording has to succeed before anything later means
// much.
struct Output {
    int exitCode = -1;
    std::string out;
    std::string err;
    nlohmann::json result;  // the replay's JSON line, when there is one
};

// Opened in binary so the bytes come back unchanged, which the comparison of the preference store
// relies on. A file that cannot be opened reads as empty text.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream closes at the end of the statement, so the file is complete on disk before a
// game is started on it. Earlier contents are replaced.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The environment goes in front of the binary as shell assignments, and stderr goes to a file so
// that it stays apart from stdout. Paths stand in single quotes, so they may hold spaces but no
// single quote.
Output RunGame(const std::string& environment, const std::string& arguments,
               const std::filesystem::path& errFile) {
    const std::string command =
        fmt::format("{} '{}' {} 2>'{}'", environment, HH_GAME_BINARY, arguments, errFile.string());
    Output out;
    const testing::ProcessOutput run = testing::RunProcess(command);
    out.out = run.out;
    out.exitCode = run.exitCode;
    out.err = ReadFile(errFile);
    std::istringstream text(out.out);
    for (std::string line; std::getline(text, line);) {
        // Parsing with exceptions off turns a line that is not JSON into a discarded value, so
        // ordinary log lines are passed over. If several lines carry `recordedHash` the last one
        // wins; if none does, `result` stays null.
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded() && parsed.contains("recordedHash")) out.result = parsed;
    }
    return out;
}

class ReplayBinaryTest : public ::testing::Test {
  protected:
    // Successive calls overwrite the same stderr file; the returned `Output` holds its own copy of
    // the text, so earlier results stay usable.
    Output Game(const std::string& arguments, const std::string& environment = "") {
        return RunGame(environment, arguments, folder / "stderr.txt");
    }
    // This method hides the type of the same name inside the fixture and its tests, which is why
    // they spell the type `hh::Replay`. The SDL variables let the windowed run do without a
    // display or a sound device.
    Output Replay(const std::filesystem::path& file, bool window) {
        return Game(fmt::format("{} --replay '{}'", window ? "" : "--headless", file.string()),
                    window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy" : "");
    }
    // The recorded replay, read back by the game's own reader.
    hh::Replay Read(const std::filesystem::path& file) {
        std::string error;
        std::optional<hh::Replay> replay = ReadReplay(ReadFile(file), error);
        EXPECT_TRUE(replay) << error;
        // An unreadable file has already failed the test through the EXPECT above; the empty
        // replay lets the caller go on, since ASSERT cannot be used in a function that returns a
        // value.
        return replay.value_or(hh::Replay{});
    }
    void ExpectMatch(const std::filesystem::path& file, bool window) {
        SCOPED_TRACE(window ? "offscreen window" : "headless");
        const hh::Replay recorded = Read(file);
        const Output out = Replay(file, window);
        // ASSERT leaves this helper but not the calling test, so a failed headless replay does not
        // keep the window replay from running.
        ASSERT_EQ(out.exitCode, 0) << out.out << out.err;
        EXPECT_EQ(out.result.value("match", false), true) << out.out;
        EXPECT_EQ(out.result.value("hash", ""), HashText(recorded.finalHash));
        EXPECT_EQ(out.result.value("frames", 0u), recorded.frames());
    }

    testing::TempFolder folder;
};

TEST_F(ReplayBinaryTest, ARecordedBotRunReplaysToItsHashHeadlessAndInTheWindow) {
    // A second session, so that the recording starts from progress in the store.
    const auto data = folder / "data";
    ASSERT_EQ(
        Game(fmt::format("--headless --autoplay --runs 1 --seed 7 --data-dir '{}'", data.string())).exitCode,
        0);
    const auto file = folder / "bot.replay";
    const Output recorded = Game(fmt::format(
        "--headless --autoplay --autoplay-turn-back 0.85 --runs 1 --seed 8 --data-dir '{}' --record '{}'",
        data.string(), file.string()));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const hh::Replay replay = Read(file);
    EXPECT_EQ(replay.seed, 8u);
    EXPECT_GT(replay.frames(), 300u) << "a whole run was recorded";
    EXPECT_FALSE(replay.events.empty()) << "the bot's taps were recorded";
    ASSERT_TRUE(replay.store.contains("Coins")) << "the store's start was recorded";
    EXPECT_NE(std::get<std::string>(replay.store.at("Coins")), "0");
    // Taken after the recording session, which plays on this same data folder, so that a later
    // difference can come from the replays alone.
    const std::string storeBefore = ReadFile(data / "prefs.sqlite3");
    ExpectMatch(file, false);
    ExpectMatch(file, true);
    EXPECT_EQ(ReadFile(data / "prefs.sqlite3"), storeBefore) << "a replay leaves the player's store alone";
}

TEST_F(ReplayBinaryTest, ARecordedKeyScriptReplaysToItsHashHeadlessAndInTheWindow) {
    const auto file = folder / "keys.replay";
    // The first launch's run starts by itself: hold jump through its hint, then turn back.
    const Output recorded =
        Game(fmt::format("--headless --fresh --press-keys Space@330,Space@345,Space@420,Backspace@460 "
                         "--frames 700 --record '{}'",
                         file.string()));
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    const hh::Replay replay = Read(file);
    EXPECT_EQ(replay.frames(), 700u);
    // A press and its release are separate events, so the four scripted keys make 4 x 2 = 8.
    ASSERT_EQ(replay.events.size(), 8u) << "four presses and their releases";
    // The frame numbers of the key script are those of the recording: `Space@330` is stored on
    // frame 330.
    EXPECT_EQ(replay.events.front().frame, 330u);
    ExpectMatch(file, false);
    ExpectMatch(file, true);
}

TEST_F(ReplayBinaryTest, ARecordedRunOnTheCourseOfADayReplaysToItsHash) {
    const auto file = folder / "daily.replay";
    ASSERT_EQ(
        Game(fmt::format("--headless --daily 2026-01-15 --autoplay --runs 2 --seed 4 --fresh --record '{}'",
                         file.string()))
            .exitCode,
        0);
    const hh::Replay replay = Read(file);
    EXPECT_EQ(replay.daily, "2026-01-15");
    // The day and this flag travel in the replay itself; the replay command line below repeats
    // neither `--daily` nor the seed.
    EXPECT_TRUE(replay.dailyEveryRun);
    ExpectMatch(file, false);
}

// Moves one recorded input event by a few frames and expects the replay to part at the earlier of its
// two frames.
TEST_F(ReplayBinaryTest, AReplayEditedAtOneInputNamesTheFrameWhereTheStatesPart) {
    const auto keys = folder / "keys.replay";
    ASSERT_EQ(Game(fmt::format("--headless --fresh --press-keys Space@330,Space@345,Backspace@460 --frames "
                               "600 --record '{}'",
                               keys.string()))
                  .exitCode,
              0);
    const auto bot = folder / "bot.replay";
    ASSERT_EQ(Game(fmt::format("--headless --autoplay --runs 1 --seed 7 --fresh --record '{}'", bot.string()))
                  .exitCode,
              0);

    struct Edit {
        const char* what;
        std::filesystem::path file;
        std::string type;  // the first event of this type (and key) is moved
        std::string key;
        // Signed distance in frames: negative moves the event sooner, positive later.
        int64_t by;
    };
    // The shifts are small because the reader refuses events that go back in time; an event moved
    // past its neighbour would be refused before any state was compared.
    const Edit edits[] = {
        {"jump sooner", keys, "KeyDown", "Space", -4},
        {"turn back sooner", keys, "KeyDown", "Backspace", -9},
        {"the bot's first tap let go later", bot, "PointerUp", "", 3},
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        std::istringstream lines(ReadFile(edit.file));
        std::string text;
        // Also serves as the flag that the event was found, so that later events of the same kind
        // stay where they are.
        std::optional<uint64_t> original;
        std::optional<uint64_t> moved;
        for (std::string line; std::getline(lines, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            // Absent members read as empty text. The header has no matching `e` and is passed
            // over, and the empty key of the pointer edit matches a line without a `key`.
            if (!original && event.value("e", "") == edit.type && event.value("key", "") == edit.key) {
                original = event["f"].get<uint64_t>();
                // Signed arithmetic, because the shift can be negative: 330 with -4 gives 326.
                moved = static_cast<uint64_t>(static_cast<int64_t>(*original) + edit.by);
                event["f"] = *moved;
                line = event.dump();
            }
            text += line + '\n';
        }
        // Without a match the text would be an unedited copy, and the checks below would be
        // testing the wrong thing.
        ASSERT_TRUE(original);
        const auto edited = folder / "edited.replay";
        WriteFile(edited, text);
        const Output out = Replay(edited, false);
        EXPECT_EQ(out.exitCode, 2) << out.out << out.err;
        // Exit code 2 also stands for a refused file, so the JSON line is what shows that the
        // replay was played. It has to be checked first, as `value` throws on a null result.
        ASSERT_TRUE(out.result.is_object()) << out.out << out.err;
        // The states part as soon as one run has the input and the other has not. A jump moved
        // from 330 to 326 parts at 326; a release moved 3 frames later parts at its original
        // frame, where it is now missing.
        const uint64_t expected = std::min(*original, *moved);
        EXPECT_EQ(out.result.value("firstDifferentFrame", 0u), expected) << out.out;
        // The space after the number keeps a longer one from matching, such as 3261 when 326 is
        // expected.
        EXPECT_NE(out.err.find(fmt::format("at frame {} ", expected)), std::string::npos) << out.err;
        EXPECT_NE(out.result.value("hash", ""), out.result.value("recordedHash", "")) << out.out;
        EXPECT_NE(out.err.find(out.result.value("recordedHash", "?")), std::string::npos)
            << "both hashes named";
    }
}

TEST_F(ReplayBinaryTest, AReplayOfAnotherVersionOrOtherContentOrABrokenFileIsRefused) {
    const auto file = folder / "short.replay";
    ASSERT_EQ(Game(fmt::format("--headless --fresh --frames 30 --record '{}'", file.string())).exitCode, 0);
    const std::string text = ReadFile(file);
    // Swaps one member of the first line and keeps the rest from the newline on, so the changed
    // member is the sole reason to refuse the file.
    auto header = [&](const std::string& member, const std::string& value) {
        const size_t newline = text.find('\n');
        nlohmann::json first = nlohmann::json::parse(text.substr(0, newline));
        first[member] = value;
        return first.dump() + text.substr(newline);
    };
    struct Case {
        const char* what;
        std::string contents;
        const char* message;
    };
    // The replaced version and content values must differ from those of the built game. The cut
    // falls wherever half the bytes end, so that case asks for a line number without saying which.
    const Case cases[] = {
        {"another version", header("game", "0.0.1"), "made by haulhome 0.0.1"},
        {"other content", header("content", "0123456789abcdef"), "other content files"},
        {"cut short", text.substr(0, text.size() / 2), "line "},
        {"not a replay", "hello\n", "line 1: it is not one JSON object"},
        {"empty", "", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto broken = folder / "broken.replay";
        WriteFile(broken, c.contents);
        const Output out = Replay(broken, false);
        EXPECT_EQ(out.exitCode, 2) << out.err;
        EXPECT_NE(out.err.find(c.message), std::string::npos) << out.err;
    }
    // The parent folder does not exist, so the recording cannot be opened for writing.
    const Output unwritable = Game(fmt::format("--headless --fresh --frames 30 --record '{}'",
                                               (folder / "no-such-folder" / "x.replay").string()));
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_NE(unwritable.err.find("cannot write"), std::string::npos) << unwritable.err;
    const Output missing = Replay(folder / "none.replay", false);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("cannot read"), std::string::npos) << missing.err;
}

TEST_F(ReplayBinaryTest, TheBotLeavesAReplayOfEveryFailedRunBesideItsReport) {
    const auto report = folder / "report.json";
    const Output out = Game(fmt::format(
        "--headless --autoplay --autoplay-never-turn-back --runs 2 --seed 7 --fresh --report '{}'",
        report.string()));
    // Failed runs are an expected result of the bot, so the process itself still ends with 0.
    ASSERT_EQ(out.exitCode, 0) << out.err;
    const nlohmann::json written = nlohmann::json::parse(ReadFile(report));
    int failed = 0;
    for (const nlohmann::json& run : written["runs"]) {
        // The name joins the report's stem, the seed and the run number: run 2 of seed 7 belongs
        // in `report.seed7.run2.replay`.
        const auto file = folder / fmt::format("report.seed7.run{}.replay", run["run"].get<int>());
        if (run["outcome"] == "completed") {
            EXPECT_FALSE(std::filesystem::exists(file)) << file;
            continue;
        }
        ++failed;
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        ExpectMatch(file, false);
    }
    // If all runs were completed, the loop would have checked no replay at all; this makes sure
    // that at least one was.
    EXPECT_GE(failed, 1) << written.dump();
}

}  // namespace
}  // namespace hh
