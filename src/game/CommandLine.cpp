#include "game/CommandLine.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "game/Game.h"
#include "game/KeyScript.h"
#include "platform/app/App.h"
#include "platform/app/Engine.h"
#include "platform/app/Version.h"
#include "platform/text/ParseNumber.h"
#include "track/DailyCourseAsset.h"

namespace hh {

namespace {

// A whole number from `lowest` to `highest`, with a message that says which of the two it is not.
CLI::Validator WholeNumberFrom(uint64_t lowest, uint64_t highest) {
    const std::string range = fmt::format("from {} to {}", lowest, highest);
    return CLI::Validator(
        [lowest, highest, range](std::string& text) -> std::string {
            const bool negative = !text.empty() && text[0] == '-';
            const char* first = text.data() + (negative ? 1 : 0);
            const char* last = text.data() + text.size();
            uint64_t value = 0;
            const auto [end, failure] = std::from_chars(first, last, value);
            const bool digits = first != last && end == last && failure != std::errc::invalid_argument;
            if (!digits) return fmt::format("\"{}\" is not a whole number; give one {}", text, range);
            if (negative || failure == std::errc::result_out_of_range || value < lowest || value > highest)
                return fmt::format("{} is out of range; give a whole number {}", text, range);
            return {};
        },
        "INT " + range);
}

// A finite number from `lowest` to `highest`; "nan", "inf" and words are not numbers.
CLI::Validator NumberFrom(double lowest, double highest) {
    const std::string range = fmt::format("from {} to {}", lowest, highest);
    return CLI::Validator(
        [lowest, highest, range](std::string& text) -> std::string {
            const ParsedNumber number = ParseDecimal(text);
            if (number.fault == NumberFault::NotANumber ||
                (number.fault == NumberFault::None && !std::isfinite(number.value)))
                return fmt::format("\"{}\" is not a number; give one {}", text, range);
            if (number.fault == NumberFault::OutOfRange || number.value < lowest || number.value > highest)
                return fmt::format("{} is out of range; give a number {}", text, range);
            return {};
        },
        "NUMBER " + range);
}

// "A..B": two whole seeds, the first not above the second.
std::optional<SeedRange> ParseSeedRange(const std::string& text, std::string& error) {
    const size_t dots = text.find("..");
    auto number = [](std::string_view part, uint32_t& out) {
        const auto [end, failure] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && failure == std::errc() && end == part.data() + part.size();
    };
    SeedRange range;
    if (dots == std::string::npos || !number(std::string_view(text).substr(0, dots), range.first) ||
        !number(std::string_view(text).substr(dots + 2), range.last)) {
        error = fmt::format("\"{}\" is not a range of seeds; give two whole numbers like 1..50", text);
        return std::nullopt;
    }
    if (range.first > range.last) {
        error = fmt::format("{} runs backwards; give the lower seed first", text);
        return std::nullopt;
    }
    return range;
}

// The sizes a window may be given, in window units on each side.
constexpr int kSmallestWindow = 120;
constexpr int kLargestWindow = 8192;

// "WIDTHxHEIGHT", each side a whole number of window units within the sizes above.
std::optional<glm::ivec2> ParseWindowSize(const std::string& text, std::string& error) {
    const size_t by = text.find_first_of("xX");
    // Digits only; a number past the largest is out of range, not a fault of form.
    auto side = [](std::string_view part, int& out) {
        if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos) return false;
        out = part.size() > 6 ? kLargestWindow + 1 : std::stoi(std::string(part));
        return true;
    };
    glm::ivec2 size{0, 0};
    if (by == std::string::npos || !side(std::string_view(text).substr(0, by), size.x) ||
        !side(std::string_view(text).substr(by + 1), size.y)) {
        error = fmt::format("\"{}\" is not a window size; give a width and a height like 1280x720", text);
        return std::nullopt;
    }
    if (size.x < kSmallestWindow || size.y < kSmallestWindow || size.x > kLargestWindow ||
        size.y > kLargestWindow) {
        error = fmt::format("{} is out of range; give each side from {} to {}", text, kSmallestWindow,
                            kLargestWindow);
        return std::nullopt;
    }
    return size;
}

// The temporary folder of --fresh goes when the game ends.
struct FreshFolder {
    std::filesystem::path path;
    ~FreshFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

// What the flags say, and the options that tell whether a flag was given at all.
struct Flags {
    bool headless = false;
    uint64_t frames = 0;
    std::string dataDir;
    bool fresh = false;
    int64_t seed = -1;
    std::string scene = "Loading";
    std::string screenshot;
    std::string windowSize;
    bool autoplay = false;
    float turnBackAt = 0.5f;
    uint64_t runs = 0;
    uint64_t turnBackPile = 0;
    float turnBackMargin = 0.0f;
    bool neverTurnBack = false;
    bool shop = false;
    int sellAfter = 0;
    std::string report;
    std::string seeds;
    bool noAnalytics = false;
    bool showFps = false;
    bool noVsync = false;
    std::string dailyDate;
    std::string recordPath;
    std::string replayPath;
    std::string pressKeys;
    std::string frameTimesPath;

    CLI::Option* framesOpt = nullptr;
    CLI::Option* dataDirOpt = nullptr;
    CLI::Option* seedOpt = nullptr;
    CLI::Option* screenshotOpt = nullptr;
    CLI::Option* windowSizeOpt = nullptr;
    CLI::Option* turnBackOpt = nullptr;
    CLI::Option* pileOpt = nullptr;
    CLI::Option* marginOpt = nullptr;
    CLI::Option* neverOpt = nullptr;
    CLI::Option* shopOpt = nullptr;
    CLI::Option* sellOpt = nullptr;
    CLI::Option* runsOpt = nullptr;
    CLI::Option* reportOpt = nullptr;
    CLI::Option* seedsOpt = nullptr;
    CLI::Option* dailyOpt = nullptr;
    CLI::Option* recordOpt = nullptr;
    CLI::Option* replayOpt = nullptr;
};

// A billion frames is half a year at 60 frames a second.
constexpr uint64_t kMostFrames = 1'000'000'000;

// The flags of a session: its window, length, store and start.
void AddSessionFlags(CLI::App& cli, Flags& f) {
    cli.add_flag("--headless", f.headless, "Run without a window, audio or GPU, at a fixed time step");
    f.framesOpt =
        cli.add_option("--frames", f.frames, "Stop after N frames")->check(WholeNumberFrom(0, kMostFrames));
    f.dataDirOpt = cli.add_option("--data-dir", f.dataDir, "Folder of the preference store");
    cli.add_flag("--fresh", f.fresh, "Start with an empty store in a temporary folder");
    f.seedOpt = cli.add_option("--seed", f.seed, "Seed the shared random generator")
                    ->check(WholeNumberFrom(0, 4294967295));
    cli.add_option("--scene", f.scene, "Open this scene instead of the start scene");
    f.screenshotOpt =
        cli.add_option("--screenshot", f.screenshot,
                       "Write the last frame (see --frames; default the first) to this PNG and exit");
    f.windowSizeOpt = cli.add_option("--window-size", f.windowSize,
                                     "Open the window WIDTHxHEIGHT (default 540x960); headless, the screen "
                                     "the UI is laid out on");
}

// The bot's flags.
void AddAutoplayFlags(CLI::App& cli, Flags& f) {
    cli.add_flag("--autoplay", f.autoplay,
                 "Let a bot play through the game's buttons; one JSON line per run on stdout");
    f.turnBackOpt = cli.add_option("--autoplay-turn-back", f.turnBackAt,
                                   "The bot turns back when stamina falls to this fraction of the total")
                        ->check(NumberFrom(0.0, 1.0));
    f.pileOpt = cli.add_option("--autoplay-turn-back-pile", f.turnBackPile,
                               "The bot turns back once it carries N coins")
                    ->check(WholeNumberFrom(1, 1'000'000));
    f.marginOpt = cli.add_option("--autoplay-turn-back-margin", f.turnBackMargin,
                                 "The bot turns back when stamina falls to what the way home needs plus S")
                      ->check(NumberFrom(0.0, 1000.0));
    f.neverOpt = cli.add_flag("--autoplay-never-turn-back", f.neverTurnBack, "The bot never turns back");
    f.shopOpt = cli.add_flag("--autoplay-shop", f.shop,
                             "Between runs the bot buys the cheapest upgrade it can, then the first belt");
    f.sellOpt = cli.add_option("--autoplay-sell", f.sellAfter,
                               "With --autoplay-shop: the bot sells the belt back through the shop's SELL "
                               "button after N runs with it, and buys it again on a later visit")
                    ->check(WholeNumberFrom(0, 1000));
    f.sellOpt->needs(f.shopOpt);
    f.runsOpt = cli.add_option("--runs", f.runs, "With --autoplay: end after N finished runs")
                    ->check(WholeNumberFrom(1, kMostFrames));
    f.reportOpt = cli.add_option("--report", f.report,
                                 "With --autoplay: write a summary of every run to this JSON file");
    f.seedsOpt = cli.add_option("--seeds", f.seeds,
                                "With --autoplay: play seeds A..B, each from a fresh store (--runs each)");
}

// What the game shows and keeps, replays, and the developers' hidden flags.
void AddGameFlags(CLI::App& cli, Flags& f) {
    cli.add_flag("--no-analytics", f.noAnalytics, "Write no run or purchase reports (analytics.jsonl)");
    cli.add_flag("--show-fps", f.showFps, "Show the frame rate in the run's HUD");
    cli.add_flag("--no-vsync", f.noVsync,
                 "Draw frames as fast as they are made, not in step with the display "
                 "(for measuring)");
    f.dailyOpt =
        cli.add_option("--daily", f.dailyDate, "Play the course of the day of this UTC date (YYYY-MM-DD)");
    f.recordOpt = cli.add_option("--record", f.recordPath, "Write a replay of this session to FILE");
    f.replayOpt = cli.add_option("--replay", f.replayPath,
                                 "Play the replay FILE back and check that it ends in the recorded state");
    // A developer's option, left out of --help: key presses for screenshots of screens only input reaches.
    cli.add_option("--press-keys", f.pressKeys, "Press KEY@FRAME,... (developer screenshots)")->group("");
    // A developer's option, left out of --help: the soak probe reads each frame's wall time from it.
    cli.add_option("--frame-times", f.frameTimesPath,
                   "With --autoplay: write each frame's wall time (us) here")
        ->group("")
        ->needs(cli.get_option("--autoplay"));
}

// Which flags need the bot, and which cannot go together.
void AddFlagRules(CLI::App& cli, Flags& f) {
    for (CLI::Option* option : {f.turnBackOpt, f.pileOpt, f.marginOpt, f.neverOpt, f.shopOpt, f.sellOpt,
                                f.runsOpt, f.reportOpt, f.seedsOpt})
        option->needs(cli.get_option("--autoplay"));
    // One turn-back policy at a time.
    const std::vector<CLI::Option*> policies{f.turnBackOpt, f.pileOpt, f.marginOpt, f.neverOpt};
    for (CLI::Option* a : policies) {
        for (CLI::Option* b : policies) {
            if (a != b) a->excludes(b);
        }
    }
    f.seedsOpt->excludes(f.seedOpt);
    f.seedsOpt->excludes(f.dataDirOpt);
    f.seedsOpt->excludes(cli.get_option("--fresh"));
    cli.get_option("--fresh")->excludes(cli.get_option("--data-dir"));
    f.screenshotOpt->excludes(cli.get_option("--headless"));
    // A replay brings its own start, input, screen and length.
    for (CLI::Option* option : {f.recordOpt, f.seedOpt, f.seedsOpt, f.dataDirOpt, cli.get_option("--fresh"),
                                cli.get_option("--autoplay"), cli.get_option("--press-keys"),
                                cli.get_option("--scene"), f.framesOpt, f.screenshotOpt, f.windowSizeOpt})
        f.replayOpt->excludes(option);
    f.recordOpt->excludes(f.seedsOpt);
}

// Flag values that parse but make no sense; the message is printed and the program ends in bad usage.
bool ValuesMakeSense(const Flags& f) {
    if (f.screenshotOpt->count() > 0 && f.framesOpt->count() > 0 && f.frames == 0) {
        std::fprintf(stderr, "haulhome: --screenshot needs at least one frame; pass --frames 1 or more\n");
        return false;
    }
    if (f.dataDirOpt->count() > 0 && f.dataDir.empty()) {
        std::fprintf(stderr, "haulhome: --data-dir needs a folder; leave the flag out for the default one\n");
        return false;
    }
    return true;
}

AppOptions AppOptionsFrom(const Flags& f, const std::filesystem::path& dir, glm::ivec2 windowSize) {
    AppOptions options;
    options.windowWidth = windowSize.x;
    options.windowHeight = windowSize.y;
    options.headless = f.headless;
    if (f.framesOpt->count() > 0) options.frames = f.frames;
    options.dataDir = dir;
    options.startScene = f.scene;
    if (f.screenshotOpt->count() > 0) options.screenshot = f.screenshot;
    // In the browser the bot steps at the fixed time step, so that its runs are the desktop bot's.
    options.fixedStep = f.autoplay && !FrameLoopBlocks();
    options.vsync = !f.noVsync;
    return options;
}

AutoplaySettings AutoplayFrom(const Flags& f, std::optional<uint32_t> seed) {
    AutoplaySettings autoplay;
    autoplay.turnBackAt = f.turnBackAt;
    if (f.pileOpt->count() > 0) {
        autoplay.policy = TurnBackPolicy::PileSize;
        autoplay.turnBackPile = static_cast<int>(f.turnBackPile);
    } else if (f.marginOpt->count() > 0) {
        autoplay.policy = TurnBackPolicy::PointOfNoReturn;
        autoplay.turnBackMargin = f.turnBackMargin;
    } else if (f.neverTurnBack) {
        autoplay.policy = TurnBackPolicy::Never;
    }
    autoplay.shop = f.shop;
    if (f.sellOpt->count() > 0) autoplay.sellAfter = f.sellAfter;
    if (f.runsOpt->count() > 0) autoplay.runs = f.runs;
    autoplay.seed = seed;
    return autoplay;
}

// The game's launch from the flags; false (with the message printed) on a value that does not read.
bool FillLaunch(const Flags& f, const std::filesystem::path& dir, GameLaunch& launch) {
    std::string error;
    launch.dataDir = dir;
    if (auto presses = ParseKeyScript(f.pressKeys, error)) {
        launch.keyPresses = std::move(*presses);
    } else {
        std::fprintf(stderr, "haulhome: --press-keys: %s\n", error.c_str());
        return false;
    }
    if (f.seedOpt->count() > 0) launch.seed = static_cast<uint32_t>(f.seed);
    launch.analytics = !f.noAnalytics;
    launch.gamePlay.showFrameRate = f.showFps;
    if (f.recordOpt->count() > 0) launch.record = f.recordPath;
    if (f.dailyOpt->count() > 0) {
        launch.daily = DailyCourseAsset::ParseDate(f.dailyDate);
        if (!launch.daily) {
            std::fprintf(stderr, "haulhome: --daily: \"%s\" is not a date; give one like 2026-12-31\n",
                         f.dailyDate.c_str());
            return false;
        }
    }
    if (f.autoplay) launch.autoplay = AutoplayFrom(f, launch.seed);
    return true;
}

// Everything after the flags were read: the replay, the folder, the launch, and the game itself.
int Launch(Flags& f) {
    std::string error;
    std::optional<Replay> replay;
    if (f.replayOpt->count() > 0) {
        replay = LoadReplay(f.replayPath, error);
        if (!replay) {
            std::fprintf(stderr, "haulhome: --replay %s: %s\n", f.replayPath.c_str(), error.c_str());
            return kExitBadData;
        }
        // Nothing of a replay is kept: it runs in a temporary folder with its own store in memory.
        f.fresh = true;
        f.noAnalytics = true;
    }
    // The seeds each get a folder of their own; the default one is left alone.
    if (f.seedsOpt->count() > 0) f.fresh = true;
    auto dir = ResolveDataDir(f.dataDir, f.fresh, error);
    if (!dir) {
        std::fprintf(stderr, "haulhome: %s\n", error.c_str());
        return kExitBadData;
    }
    FreshFolder freshFolder;
    if (f.fresh) freshFolder.path = *dir;

    glm::ivec2 windowSize{540, 960};
    if (f.windowSizeOpt->count() > 0) {
        const std::optional<glm::ivec2> size = ParseWindowSize(f.windowSize, error);
        if (!size) {
            std::fprintf(stderr, "haulhome: --window-size: %s\n", error.c_str());
            return kExitBadUsage;
        }
        windowSize = *size;
    }
    const AppOptions options = AppOptionsFrom(f, *dir, windowSize);
    GameLaunch launch;
    if (!FillLaunch(f, *dir, launch)) return kExitBadUsage;
    if (replay) launch.replay = &*replay;
    std::optional<SeedRange> seedRange;
    if (f.seedsOpt->count() > 0) {
        seedRange = ParseSeedRange(f.seeds, error);
        if (!seedRange) {
            std::fprintf(stderr, "haulhome: --seeds: %s\n", error.c_str());
            return kExitBadUsage;
        }
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> frameTimes(nullptr, &std::fclose);
    if (!f.frameTimesPath.empty()) {
        frameTimes.reset(std::fopen(f.frameTimesPath.c_str(), "w"));
        if (!frameTimes) {
            std::fprintf(stderr, "haulhome: --frame-times: cannot write %s\n", f.frameTimesPath.c_str());
            return 2;
        }
        launch.autoplay->frameTimes = frameTimes.get();
    }
    return RunSimulation(options, launch, seedRange, f.report);
}

}  // namespace

int RunCommandLine(int argc, char** argv) {
    CLI::App cli{"Haul Home: run out, grab coins, and make it home before your stamina runs out."};
    cli.set_version_flag("--version", std::string("haulhome ") + VersionText());
    Flags flags;
    AddSessionFlags(cli, flags);
    AddAutoplayFlags(cli, flags);
    AddGameFlags(cli, flags);
    AddFlagRules(cli, flags);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with success; every other parse error is bad usage.
        const int printed = cli.exit(e);
        return printed == static_cast<int>(CLI::ExitCodes::Success) ? kExitDone : kExitBadUsage;
    }
    if (!ValuesMakeSense(flags)) return kExitBadUsage;
    return Launch(flags);
}

}  // namespace hh
