// Start-up of the game, from nothing to its first frame, and the pieces of it. Each iteration builds
// everything afresh and tears it down again (outside the measured time).
//
//   BM_StartupHeadless            shared assets and content, engine, scenes, the start scene's first step
//   BM_StartupWindowed/Loading    the same plus a window, the OpenGL renderer and the first frame drawn
//   BM_StartupWindowed/GamePlay   to the first frame of the gameplay scene (its meshes and shaders)
//   BM_StartupGameAssets          the shared assets and content alone (sounds included)
//   BM_StartupGameSounds          the sound cues alone
//   BM_StartupRenderer            the OpenGL renderer alone, in an open context (its atlas painted)
//   BM_StartupSpriteAtlas/cached  the sprite atlas alone: painted (0), or read from its cache file (1)
//
// The windowed starts make the renderer's parts beside the window and keep the atlas in a data folder,
// as the game does: the first iteration paints it, the others read it back.
// The goals: windowed to the first frame within 200 ms, headless within 30 ms.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <future>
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
#include "platform/device/BuildId.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/Window.h"
#include "platform/view/RenderSystem.h"

namespace {

// A data folder for the benchmarks' atlas cache, removed at exit.
const std::filesystem::path& DataFolder() {
    static const struct Folder {
        std::filesystem::path path;
        Folder() {
            std::string pattern = (std::filesystem::temp_directory_path() / "haulhome-bench-XXXXXX").string();
            if (mkdtemp(pattern.data()) != nullptr) path = pattern;
        }
        ~Folder() {
            std::error_code ignored;
            if (!path.empty()) std::filesystem::remove_all(path, ignored);
        }
    } folder;
    return folder.path;
}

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
            hh::GlRendererSettings rendering;
            rendering.sprites = {DataFolder() / "sprites.atlas", hh::ProgramBuildId()};
            std::future<hh::GlRenderer::Parts> parts =
                std::async(std::launch::async, [rendering] { return hh::GlRenderer::MakeParts(rendering); });
            hh::WindowSettings settings;
            settings.offscreenWhenNoDisplay = true;
            window = hh::Window::Create(settings, error);
            if (!window) return false;
            renderer = hh::GlRenderer::CreateWith(parts.get(), error);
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

void BM_StartupSpriteAtlas(benchmark::State& state) {
    hh::RegisterGameSprites();
    const hh::SpriteAtlasCache cache{state.range(0) != 0 ? DataFolder() / "atlas-bench.atlas" : "",
                                     hh::ProgramBuildId()};
    (void)hh::SpriteAtlas::Build(hh::SpriteSheet::Shared(), cache);  // writes the file for the reads
    for (auto _ : state) {
        hh::SpriteAtlas::Origin origin{};
        hh::SpriteAtlas atlas = hh::SpriteAtlas::Build(hh::SpriteSheet::Shared(), cache, &origin);
        if (origin !=
            (state.range(0) != 0 ? hh::SpriteAtlas::Origin::Cache : hh::SpriteAtlas::Origin::Painted)) {
            state.SkipWithError("the atlas did not come from where it should");
            break;
        }
        benchmark::DoNotOptimize(atlas);
    }
}
BENCHMARK(BM_StartupSpriteAtlas)
    ->ArgName("cached")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
