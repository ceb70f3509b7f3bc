// Haul Home: command line, data folder, scenes, and the frame loop.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <string>

#include "game/Game.h"
#include "game/KeyScript.h"
#include "platform/app/App.h"
#include "platform/app/Engine.h"
#include "platform/app/Version.h"

int main(int argc, char** argv) {
    // First of all, so that a SIGINT or SIGTERM during start-up also ends the program cleanly (the frame
    // loop sees it before its first frame).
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
    bool noAnalytics = false;
    cli.add_flag("--headless", headless, "Run without a window, audio or GPU, at a fixed time step");
    auto* framesOpt =
        cli.add_option("--frames", frames, "Stop after N frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "Folder of the preference store");
    cli.add_flag("--fresh", fresh, "Start with an empty store in a temporary folder");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed the shared random generator")
                        ->check(CLI::Range(int64_t{0}, int64_t{4294967295}));
    cli.add_option("--scene", scene, "Open this scene instead of the start scene");
    auto* screenshotOpt =
        cli.add_option("--screenshot", screenshot,
                       "Write the last frame (see --frames; default the first) to this PNG and exit");
    cli.add_flag("--autoplay", autoplay,
                 "Let a bot play through the game's buttons; one JSON line per run on stdout");
    auto* turnBackOpt = cli.add_option("--autoplay-turn-back", turnBackAt,
                                       "The bot turns back when stamina falls to this fraction of the total")
                            ->check(CLI::Range(0.0f, 1.0f));
    auto* runsOpt = cli.add_option("--runs", runs, "With --autoplay: end after N finished runs")
                        ->check(CLI::PositiveNumber);
    cli.add_flag("--no-analytics", noAnalytics, "Write no run or purchase reports (analytics.jsonl)");
    // A developer's option, left out of --help: key presses for screenshots of screens only input reaches.
    std::string pressKeys;
    cli.add_option("--press-keys", pressKeys, "Press KEY@FRAME,... (developer screenshots)")->group("");
    turnBackOpt->needs(cli.get_option("--autoplay"));
    runsOpt->needs(cli.get_option("--autoplay"));
    cli.get_option("--fresh")->excludes(cli.get_option("--data-dir"));
    screenshotOpt->excludes(cli.get_option("--headless"));

    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    if (screenshotOpt->count() > 0 && framesOpt->count() > 0 && frames == 0) {
        std::fprintf(stderr, "haulhome: --screenshot needs at least one frame; pass --frames 1 or more\n");
        return 2;
    }

    std::string error;
    auto dir = hh::ResolveDataDir(dataDir, fresh, error);
    if (!dir) {
        std::fprintf(stderr, "haulhome: %s\n", error.c_str());
        return 2;
    }

    hh::AppOptions options;
    options.headless = headless;
    if (framesOpt->count() > 0) options.frames = frames;
    options.dataDir = *dir;
    options.startScene = scene;
    if (screenshotOpt->count() > 0) options.screenshot = screenshot;

    hh::GameLaunch launch;
    launch.dataDir = *dir;
    if (auto presses = hh::ParseKeyScript(pressKeys, error)) {
        launch.keyPresses = std::move(*presses);
    } else {
        std::fprintf(stderr, "haulhome: --press-keys: %s\n", error.c_str());
        return 2;
    }
    if (seedOpt->count() > 0) launch.seed = static_cast<uint32_t>(seed);
    launch.analytics = !noAnalytics;
    if (autoplay) {
        launch.autoplay = hh::AutoplaySettings{};
        launch.autoplay->turnBackAt = turnBackAt;
        if (runsOpt->count() > 0) launch.autoplay->runs = runs;
        launch.autoplay->seed = launch.seed;
    }
    return hh::RunGame(options, launch);
}
