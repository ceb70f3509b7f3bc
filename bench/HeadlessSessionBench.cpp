// A headless session as the simulator plays it: for each seed a first launch in a fresh temporary data
// folder (the SQLite store on disk, the content loaded, the engine and its scenes built), then the bot
// plays three runs through the menu, the run, the outcome pop-up and the reload after it. One
// iteration is one seed, timed whole: start-up, every frame and the bot's look before each.
//
// Counters: runs per seed, game seconds of run frames, and how many times faster than real time those
// run seconds went by over the whole wall time (x_realtime) and over the CPU time of the process
// (x_realtime_cpu, which other load on the machine hardly changes). `haulhome --headless --autoplay
// --seeds A..B --runs 3`, timed by `scripts/simulate --timing`, gives the same figure for the process.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/Autoplay.h"
#include "game/Game.h"

namespace hh {
namespace {

double ProcessCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_HeadlessSession(benchmark::State& state) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::fopen("/dev/null", "w"), &std::fclose);
    if (!sink) {
        state.SkipWithError("cannot open /dev/null for the bot's run lines");
        return;
    }
    const auto runsPerSeed = static_cast<uint64_t>(state.range(0));
    uint32_t seed = 1;
    double runSeconds = 0.0;
    double wallSeconds = 0.0;
    double cpuSeconds = 0.0;
    uint64_t runs = 0;
    for (auto _ : state) {
        std::string error;
        const std::optional<std::filesystem::path> folder = ResolveDataDir("", true, error);
        if (!folder) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<AutoplayRun> record;
        AppOptions options;
        options.headless = true;
        options.dataDir = *folder;
        GameLaunch launch;
        launch.dataDir = *folder;
        launch.seed = seed;
        launch.analytics = false;
        launch.autoplay = AutoplaySettings{};
        launch.autoplay->runs = runsPerSeed;
        launch.autoplay->seed = seed;
        launch.autoplay->out = sink.get();
        launch.autoplay->record = &record;

        const double cpuStart = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const int code = RunGame(options, launch);
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpuSeconds += ProcessCpuSeconds() - cpuStart;
        std::error_code ignored;
        std::filesystem::remove_all(*folder, ignored);
        if (code != kExitDone || record.size() != runsPerSeed) {
            state.SkipWithError("the session did not finish its runs");
            return;
        }
        state.SetIterationTime(wall);
        wallSeconds += wall;
        for (const AutoplayRun& run : record) runSeconds += run.seconds;
        runs += record.size();
        ++seed;
    }
    if (wallSeconds <= 0.0) return;
    const auto seeds = static_cast<double>(seed - 1);
    state.counters["runs_per_seed"] = static_cast<double>(runs) / seeds;
    state.counters["run_seconds_per_seed"] = runSeconds / seeds;
    state.counters["x_realtime"] = runSeconds / wallSeconds;
    state.counters["x_realtime_cpu"] = runSeconds / cpuSeconds;
}
BENCHMARK(BM_HeadlessSession)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace hh
