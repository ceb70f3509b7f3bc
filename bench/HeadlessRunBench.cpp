// Cost of a headless gameplay frame over whole runs out and home: the real game (content, gameplay
// scene, physics, silent audio, input; the preference store in memory, so that no disk is timed)
// played by the autoplay bot from Play to the outcome. One iteration is one run; only the frames in
// which the runner is under way (game state gameplay) are timed, and only the engine's frame itself,
// not the bot's look at the screen before it. The menu, the outcome pop-up and the scene reloads
// between runs are stepped untimed.
//
// Counters: frames timed per run, the share of runs that made it home, the median and 99th percentile
// of a frame in microseconds, and how many times faster than real time at 60 Hz the timed frames ran
// (1/60 s over the mean frame).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "core/Assets.h"
#include "core/GameStatesAsset.h"
#include "game/Autoplay.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"

namespace hh {
namespace {

// Far more than any run needs; a stuck run ends the benchmark with an error rather than a hang.
constexpr int kMostFramesPerRun = 60 * 60 * 10;

void BM_HeadlessRunFrame(benchmark::State& state) {
    MemoryPreferenceStore store;
    Assets assets;
    std::string error;
    if (!PrepareGameAssets(assets, HH_CONTENT_DIR, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GameKeysAsset& keys = assets.single<GameKeysAsset>();
    keys.SetStore(&store);
    keys.SetTutorial(1);  // the first launch's lesson is not the frame measured here
    Random::Shared().Seed(static_cast<uint32_t>(state.range(0)));

    Engine engine;
    InputSystem& input = engine.AddSystem<InputSystem>(engine);
    ScriptedInput& script = input.AddSource<ScriptedInput>();
    PhysicsSystem::Install(engine);
    AudioSystem::Install(engine, {.silent = true});
    RegisterScenes(engine, assets);
    engine.scenes.LoadSceneNow("Loading");

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink(std::fopen("/dev/null", "w"), &std::fclose);
    if (!sink) {
        state.SkipWithError("cannot open /dev/null for the bot's run lines");
        return;
    }
    AutoplaySettings settings;
    settings.out = sink.get();
    // Early enough that the runner makes it home with the pile it picked up on the way out.
    settings.turnBackAt = 0.7f;
    Autoplay bot(engine, assets, input, script, settings);
    const GameStatesAsset& game = assets.single<GameStatesAsset>();
    auto& players = assets.single<PlayersContainerAsset>().players;

    std::vector<double> frames;  // microseconds
    frames.reserve(1 << 16);
    double timedSeconds = 0.0;
    uint64_t runs = 0;
    uint64_t completed = 0;
    for (auto _ : state) {
        // Every run starts from the menu with energy to spare, so the bot never waits for a refill.
        for (PlayerCredentialsAsset* p : players) {
            if (p == nullptr) continue;
            PlayerCredentialsClass& c = p->playerCredentials;
            c.Energy = std::max({c.Energy, c.totalEnergy, 1});
        }
        int guard = 0;
        while (game.gamestate != GameState::GamePlay && ++guard < kMostFramesPerRun) {
            (void)bot.BeforeFrame();
            engine.StepFixed();
        }
        const uint64_t finishedBefore = bot.finishedRuns();
        double runSeconds = 0.0;
        while (bot.finishedRuns() == finishedBefore && ++guard < kMostFramesPerRun) {
            (void)bot.BeforeFrame();
            const bool running = game.gamestate == GameState::GamePlay;
            const auto start = std::chrono::steady_clock::now();
            engine.StepFixed();
            const auto end = std::chrono::steady_clock::now();
            if (running) {
                const double seconds = std::chrono::duration<double>(end - start).count();
                runSeconds += seconds;
                frames.push_back(seconds * 1e6);
            }
        }
        if (guard >= kMostFramesPerRun) {
            state.SkipWithError("a run did not end");
            return;
        }
        if (bot.lastRun() && bot.lastRun()->completed) ++completed;
        state.SetIterationTime(runSeconds);
        timedSeconds += runSeconds;
        ++runs;
    }
    if (frames.empty()) return;
    std::vector<double> sorted = frames;
    std::sort(sorted.begin(), sorted.end());
    const auto at = [&](double q) {
        return sorted[std::min(sorted.size() - 1,
                               static_cast<size_t>(q * static_cast<double>(sorted.size())))];
    };
    const double mean = timedSeconds * 1e6 / static_cast<double>(frames.size());
    state.counters["frames_per_run"] = static_cast<double>(frames.size()) / static_cast<double>(runs);
    state.counters["completed"] = static_cast<double>(completed) / static_cast<double>(runs);
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["mean_us"] = mean;
    state.counters["x_realtime"] = (1e6 / 60.0) / mean;
}
BENCHMARK(BM_HeadlessRunFrame)->Arg(3)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace hh
