// Start-up of the game, from nothing to its first frame, and the pieces of it. Each iteration builds
// everything afresh and tears it down again (outside the measured time).
//
//   BM_StartupHeadless            shared assets and content, engine, scenes, the start scene's first step
//   BM_StartupWindowed/Loading    the same plus a window, the OpenGL renderer and the first frame drawn
//   BM_StartupWindowed/GamePlay   to the first frame of the gameplay scene (its meshes and shaders)
//   BM_StartupGameAssets          the shared assets and content alone (sounds included)
//   BM_StartupGameSounds          the sound cues alone
//   BM_StartupRenderer            the OpenGL renderer alone, in an open context
//
// The goals: windowed to the first frame within 250 ms, headless within 30 ms.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "BenchWindow.h"
#include "content/art/GameSprites.h"
#include "content/sounds/GameSounds.h"
#include "core/Assets.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/Window.h"
#include "platform/view/RenderSystem.h"

namespace {

// What a start builds, in the order the program builds it; torn down in reverse.
struct Start {
    std::unique_ptr<hh::Window> window;
    std::unique_ptr<hh::GlRenderer> renderer;
    hh::MemoryPreferenceStore store;
    std::optional<hh::Assets> assets;
    std::unique_ptr<hh::Engine> engine;
    std::string error;

    ~Start() {
        if (engine) engine->Shutdown();
        engine.reset();
        assets.reset();
        if (window) window->MakeCurrent();
        renderer.reset();
        window.reset();
    }

    bool Run(bool windowed, const std::string& scene) {
        hh::RegisterGameSprites();  // as the game does first, before its renderer paints the atlas
        if (windowed) {
            hh::WindowSettings settings;
            settings.offscreenWhenNoDisplay = true;
            window = hh::Window::Create(settings, error);
            if (!window) return false;
            renderer = hh::GlRenderer::Create({}, error);
            if (!renderer) return false;
        }
        assets.emplace();
        // As the game starts: sounds are made only for a run that can be heard.
        if (!hh::PrepareGameAssets(*assets, HH_CONTENT_DIR, error, windowed)) return false;
        assets->single<hh::GameKeysAsset>().SetStore(&store);
        engine = std::make_unique<hh::Engine>();
        hh::PhysicsSystem::Install(*engine);
        hh::AudioSystem::Install(*engine, {.silent = true});
        hh::RegisterScenes(*engine, *assets);
        engine->AddSystem<hh::InputSystem>(*engine);
        if (renderer) {
            hh::Window* w = window.get();
            engine->AddSystem<hh::RenderSystem>(*renderer, [w] { return w->drawableSize(); });
        }
        if (!engine->scenes.LoadSceneNow(scene)) {
            error = "no scene " + scene;
            return false;
        }
        engine->StepFixed();
        if (window) {
            window->SwapBuffers();
            renderer->Finish();
        }
        return true;
    }
};

void StartUp(benchmark::State& state, bool windowed, const std::string& scene) {
    for (auto _ : state) {
        auto start = std::make_unique<Start>();
        if (!start->Run(windowed, scene)) {
            state.SkipWithError(start->error.c_str());
            break;
        }
        state.PauseTiming();
        start.reset();
        state.ResumeTiming();
    }
}

void BM_StartupHeadless(benchmark::State& state) { StartUp(state, false, "Loading"); }
BENCHMARK(BM_StartupHeadless)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_StartupWindowed(benchmark::State& state) {
    StartUp(state, true, state.range(0) == 0 ? "Loading" : "GamePlay");
}
BENCHMARK(BM_StartupWindowed)
    ->ArgName("gameplay")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3.0);

void BM_StartupGameAssets(benchmark::State& state) {
    for (auto _ : state) {
        auto assets = std::make_unique<hh::Assets>();
        std::string error;
        if (!hh::PrepareGameAssets(*assets, HH_CONTENT_DIR, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.PauseTiming();
        assets.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupGameAssets)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartupGameSounds(benchmark::State& state) {
    for (auto _ : state) {
        hh::Assets assets;
        hh::CreateGameSounds(assets);
        benchmark::DoNotOptimize(assets);
    }
}
BENCHMARK(BM_StartupGameSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartupRenderer(benchmark::State& state) {
    hh::bench::BenchWindow& context = hh::bench::SharedBenchWindow();
    if (!context.renderer) {
        state.SkipWithError(context.error.c_str());
        return;
    }
    hh::RegisterGameSprites();
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<hh::GlRenderer> renderer = hh::GlRenderer::Create({}, error);
        if (!renderer) {
            state.SkipWithError(error.c_str());
            break;
        }
        renderer->Finish();
        state.PauseTiming();
        renderer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartupRenderer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
