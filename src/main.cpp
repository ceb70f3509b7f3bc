// Haul Home: command line, data folder, scenes, and the frame loop.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "game/Game.h"
#include "game/KeyScript.h"
#include "platform/app/App.h"
#include "platform/app/Engine.h"
#include "platform/app/Version.h"
#include "track/DailyCourseAsset.h"

namespace {

using hh::kExitBadData;
using hh::kExitBadUsage;
using hh::kExitDone;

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
            double value = 0.0;
            const char* first = text.data();
            const char* last = first + text.size();
#ifdef __EMSCRIPTEN__
            // The browser toolchain's library has no from_chars for doubles; strtod reads the same digits
            // (and a leading space, which the end check below does not see: harmless for a flag).
            errno = 0;
            char* stop = nullptr;
            value = std::strtod(text.c_str(), &stop);
            const char* end = stop;
            const std::errc failure = errno == ERANGE ? std::errc::result_out_of_range
                                      : stop == first ? std::errc::invalid_argument
                                                      : std::errc();
#else
            const auto [end, failure] = std::from_chars(first, last, value);
#endif
            if (first == last || end != last || failure == std::errc::invalid_argument || std::isnan(value) ||
                std::isinf(value))
                return fmt::format("\"{}\" is not a number; give one {}", text, range);
            if (failure == std::errc::result_out_of_range || value < lowest || value > highest)
                return fmt::format("{} is out of range; give a number {}", text, range);
            return {};
        },
        "NUMBER " + range);
}

// "A..B": two whole seeds, the first not above the second.
std::optional<hh::SeedRange> ParseSeedRange(const std::string& text, std::string& error) {
    const size_t dots = text.find("..");
    auto number = [](std::string_view part, uint32_t& out) {
        const auto [end, failure] = std::from_chars(part.data(), part.data() + part.size(), out);
        return !part.empty() && failure == std::errc() && end == part.data() + part.size();
    };
    hh::SeedRange range;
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

// The temporary folder of --fresh goes when the game ends.
struct FreshFolder {
    std::filesystem::path path;
    ~FreshFolder() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

}  // namespace

int main(int argc, char** argv) {
    // First of all, so that a SIGINT, SIGTERM or SIGHUP during start-up also ends the program cleanly (the
    // frame loop sees it before its first frame).
    hh::InstallTerminationHandlers();
    CLI::App cli{"Haul Home: run out, grab coins, and make it home before your stamina runs out."};
    cli.set_version_flag("--version", std::string("haulhome ") + hh::VersionText());

    bool headless = false;
    uint64_t frames = 0;
    std::string dataDir;
    bool fresh = false;
    int64_t seed = -1;
    std::string scene = "Loading";
    std::string screenshot;
    bool autoplay = false;
    float turnBackAt = 0.5f;
    uint64_t runs = 0;
    uint64_t turnBackPile = 0;
    float turnBackMargin = 0.0f;
    bool neverTurnBack = false;
    bool shop = false;
    std::string report;
    std::string seeds;
    bool noAnalytics = false;
    cli.add_flag("--headless", headless, "Run without a window, audio or GPU, at a fixed time step");
    // A billion frames is half a year at 60 frames a second.
    constexpr uint64_t kMostFrames = 1'000'000'000;
    auto* framesOpt =
        cli.add_option("--frames", frames, "Stop after N frames")->check(WholeNumberFrom(0, kMostFrames));
    auto* dataDirOpt = cli.add_option("--data-dir", dataDir, "Folder of the preference store");
    cli.add_flag("--fresh", fresh, "Start with an empty store in a temporary folder");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed the shared random generator")
                        ->check(WholeNumberFrom(0, 4294967295));
    cli.add_option("--scene", scene, "Open this scene instead of the start scene");
    auto* screenshotOpt =
        cli.add_option("--screenshot", screenshot,
                       "Write the last frame (see --frames; default the first) to this PNG and exit");
    cli.add_flag("--autoplay", autoplay,
                 "Let a bot play through the game's buttons; one JSON line per run on stdout");
    auto* turnBackOpt = cli.add_option("--autoplay-turn-back", turnBackAt,
                                       "The bot turns back when stamina falls to this fraction of the total")
                            ->check(NumberFrom(0.0, 1.0));
    auto* pileOpt = cli.add_option("--autoplay-turn-back-pile", turnBackPile,
                                   "The bot turns back once it carries N coins")
                        ->check(WholeNumberFrom(1, 1'000'000));
    auto* marginOpt =
        cli.add_option("--autoplay-turn-back-margin", turnBackMargin,
                       "The bot turns back when stamina falls to what the way home needs plus S")
            ->check(NumberFrom(0.0, 1000.0));
    auto* neverOpt = cli.add_flag("--autoplay-never-turn-back", neverTurnBack, "The bot never turns back");
    auto* shopOpt =
        cli.add_flag("--autoplay-shop", shop,
                     "Between runs the bot buys the cheapest upgrade it can, then the first belt");
    int sellAfter = 0;
    auto* sellOpt =
        cli.add_option("--autoplay-sell", sellAfter,
                       "With --autoplay-shop: the bot sells the belt back through the shop's SELL "
                       "button after N runs with it, and buys it again on a later visit")
            ->check(WholeNumberFrom(0, 1000));
    sellOpt->needs(shopOpt);
    auto* runsOpt = cli.add_option("--runs", runs, "With --autoplay: end after N finished runs")
                        ->check(WholeNumberFrom(1, kMostFrames));
    auto* reportOpt =
        cli.add_option("--report", report, "With --autoplay: write a summary of every run to this JSON file");
    auto* seedsOpt = cli.add_option(
        "--seeds", seeds, "With --autoplay: play seeds A..B, each from a fresh store (--runs each)");
    cli.add_flag("--no-analytics", noAnalytics, "Write no run or purchase reports (analytics.jsonl)");
    bool showFps = false;
    cli.add_flag("--show-fps", showFps, "Show the frame rate in the run's HUD");
    bool noVsync = false;
    cli.add_flag("--no-vsync", noVsync,
                 "Draw frames as fast as they are made, not in step with the display "
                 "(for measuring)");
    std::string dailyDate;
    auto* dailyOpt =
        cli.add_option("--daily", dailyDate, "Play the course of the day of this UTC date (YYYY-MM-DD)");
    std::string recordPath;
    auto* recordOpt = cli.add_option("--record", recordPath, "Write a replay of this session to FILE");
    std::string replayPath;
    auto* replayOpt = cli.add_option(
        "--replay", replayPath, "Play the replay FILE back and check that it ends in the recorded state");
    // A developer's option, left out of --help: key presses for screenshots of screens only input reaches.
    std::string pressKeys;
    cli.add_option("--press-keys", pressKeys, "Press KEY@FRAME,... (developer screenshots)")->group("");
    // A developer's option, left out of --help: the soak probe reads each frame's wall time from it.
    std::string frameTimesPath;
    cli.add_option("--frame-times", frameTimesPath, "With --autoplay: write each frame's wall time (us) here")
        ->group("")
        ->needs(cli.get_option("--autoplay"));
    for (CLI::Option* option :
         {turnBackOpt, pileOpt, marginOpt, neverOpt, shopOpt, sellOpt, runsOpt, reportOpt, seedsOpt})
        option->needs(cli.get_option("--autoplay"));
    // One turn-back policy at a time.
    const std::vector<CLI::Option*> policies{turnBackOpt, pileOpt, marginOpt, neverOpt};
    for (CLI::Option* a : policies) {
        for (CLI::Option* b : policies) {
            if (a != b) a->excludes(b);
        }
    }
    seedsOpt->excludes(seedOpt);
    seedsOpt->excludes(dataDirOpt);
    seedsOpt->excludes(cli.get_option("--fresh"));
    cli.get_option("--fresh")->excludes(cli.get_option("--data-dir"));
    screenshotOpt->excludes(cli.get_option("--headless"));
    // A replay brings its own start, input and length.
    for (CLI::Option* option :
         {recordOpt, seedOpt, seedsOpt, dataDirOpt, cli.get_option("--fresh"), cli.get_option("--autoplay"),
          cli.get_option("--press-keys"), cli.get_option("--scene"), framesOpt, screenshotOpt})
        replayOpt->excludes(option);
    recordOpt->excludes(seedsOpt);

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end here too, with success; every other parse error is bad usage.
        const int printed = cli.exit(e);
        return printed == static_cast<int>(CLI::ExitCodes::Success) ? kExitDone : kExitBadUsage;
    }

    if (screenshotOpt->count() > 0 && framesOpt->count() > 0 && frames == 0) {
        std::fprintf(stderr, "haulhome: --screenshot needs at least one frame; pass --frames 1 or more\n");
        return kExitBadUsage;
    }
    if (dataDirOpt->count() > 0 && dataDir.empty()) {
        std::fprintf(stderr, "haulhome: --data-dir needs a folder; leave the flag out for the default one\n");
        return kExitBadUsage;
    }

    std::string error;
    std::optional<hh::Replay> replay;
    if (replayOpt->count() > 0) {
        replay = hh::LoadReplay(replayPath, error);
        if (!replay) {
            std::fprintf(stderr, "haulhome: --replay %s: %s\n", replayPath.c_str(), error.c_str());
            return kExitBadData;
        }
        // Nothing of a replay is kept: it runs in a temporary folder with its own store in memory.
        fresh = true;
        noAnalytics = true;
    }
    // The seeds each get a folder of their own; the default one is left alone.
    if (seedsOpt->count() > 0) fresh = true;
    auto dir = hh::ResolveDataDir(dataDir, fresh, error);
    if (!dir) {
        std::fprintf(stderr, "haulhome: %s\n", error.c_str());
        return kExitBadData;
    }
    FreshFolder freshFolder;
    if (fresh) freshFolder.path = *dir;

    hh::AppOptions options;
    options.headless = headless;
    if (framesOpt->count() > 0) options.frames = frames;
    options.dataDir = *dir;
    options.startScene = scene;
    if (screenshotOpt->count() > 0) options.screenshot = screenshot;
    // In the browser the bot steps at the fixed time step, so that its runs are the desktop bot's.
    options.fixedStep = autoplay && !hh::FrameLoopBlocks();
    options.vsync = !noVsync;

    hh::GameLaunch launch;
    launch.dataDir = *dir;
    if (auto presses = hh::ParseKeyScript(pressKeys, error)) {
        launch.keyPresses = std::move(*presses);
    } else {
        std::fprintf(stderr, "haulhome: --press-keys: %s\n", error.c_str());
        return kExitBadUsage;
    }
    if (seedOpt->count() > 0) launch.seed = static_cast<uint32_t>(seed);
    launch.analytics = !noAnalytics;
    launch.gamePlay.showFrameRate = showFps;
    if (recordOpt->count() > 0) launch.record = recordPath;
    if (dailyOpt->count() > 0) {
        launch.daily = hh::DailyCourseAsset::ParseDate(dailyDate);
        if (!launch.daily) {
            std::fprintf(stderr, "haulhome: --daily: \"%s\" is not a date; give one like 2026-12-31\n",
                         dailyDate.c_str());
            return kExitBadUsage;
        }
    }
    if (replay) launch.replay = &*replay;
    std::optional<hh::SeedRange> seedRange;
    if (seedsOpt->count() > 0) {
        seedRange = ParseSeedRange(seeds, error);
        if (!seedRange) {
            std::fprintf(stderr, "haulhome: --seeds: %s\n", error.c_str());
            return kExitBadUsage;
        }
    }
    if (autoplay) {
        launch.autoplay = hh::AutoplaySettings{};
        launch.autoplay->turnBackAt = turnBackAt;
        if (pileOpt->count() > 0) {
            launch.autoplay->policy = hh::TurnBackPolicy::PileSize;
            launch.autoplay->turnBackPile = static_cast<int>(turnBackPile);
        } else if (marginOpt->count() > 0) {
            launch.autoplay->policy = hh::TurnBackPolicy::PointOfNoReturn;
            launch.autoplay->turnBackMargin = turnBackMargin;
        } else if (neverTurnBack) {
            launch.autoplay->policy = hh::TurnBackPolicy::Never;
        }
        launch.autoplay->shop = shop;
        if (sellOpt->count() > 0) launch.autoplay->sellAfter = sellAfter;
        if (runsOpt->count() > 0) launch.autoplay->runs = runs;
        launch.autoplay->seed = launch.seed;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> frameTimes(nullptr, &std::fclose);
    if (!frameTimesPath.empty()) {
        frameTimes.reset(std::fopen(frameTimesPath.c_str(), "w"));
        if (!frameTimes) {
            std::fprintf(stderr, "haulhome: --frame-times: cannot write %s\n", frameTimesPath.c_str());
            return 2;
        }
        launch.autoplay->frameTimes = frameTimes.get();
    }
    return hh::RunSimulation(options, launch, seedRange, report);
}
