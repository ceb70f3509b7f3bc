#pragma once
// The whole game in-process for benchmarks: the shared assets and content over an in-memory store,
// the engine with the game's scenes and, when a renderer is given, a render system at 540 x 960. A
// bot plays it through the on-screen buttons (Play, jumps, turn back, Retry), so frames measured while
// the game state is gameplay are frames of a real run, out and home.

#include <cstdio>
#include <memory>
#include <string>

#include "core/Assets.h"
#include "core/GameStatesAsset.h"
#include "game/Autoplay.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/device/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/view/RenderSystem.h"

namespace hh::bench {

class GameplayBench {
  public:
    explicit GameplayBench(Renderer* renderer, const RenderSystemSettings& render = {}, uint32_t seed = 3) {
        if (!PrepareGameAssets(assets_, HH_CONTENT_DIR, error_)) return;
        assets_.single<GameKeysAsset>().SetStore(&store_);
        assets_.single<GameKeysAsset>().SetTutorial(1);
        Random::Shared().Seed(seed);
        engine_ = std::make_unique<Engine>();
        InputSystem& input = engine_->AddSystem<InputSystem>(*engine_);
        ScriptedInput& script = input.AddSource<ScriptedInput>();
        PhysicsSystem::Install(*engine_);
        if (renderer != nullptr)
            engine_->AddSystem<RenderSystem>(
                *renderer, [] { return glm::ivec2(540, 960); }, render);
        RegisterScenes(*engine_, assets_);
        sink_ = std::fopen("/dev/null", "w");
        AutoplaySettings settings;
        settings.out = sink_;
        bot_ = std::make_unique<Autoplay>(*engine_, assets_, input, script, settings);
        if (!engine_->scenes.LoadSceneNow("GamePlay")) error_ = "no gameplay scene";
    }
    ~GameplayBench() {
        if (engine_) engine_->Shutdown();
        bot_.reset();
        engine_.reset();
        if (sink_ != nullptr) std::fclose(sink_);
    }
    GameplayBench(const GameplayBench&) = delete;
    GameplayBench& operator=(const GameplayBench&) = delete;

    [[nodiscard]] bool ok() const { return engine_ != nullptr && error_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] bool running() { return assets_.single<GameStatesAsset>().IsGamePlayState(); }

    // One frame: the bot looks and presses, then the engine steps (and renders, when it has a renderer).
    void Step() {
        (void)bot_->BeforeFrame();
        engine_->StepFixed();
    }

  private:
    MemoryPreferenceStore store_;
    Assets assets_;
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<Autoplay> bot_;
    std::FILE* sink_ = nullptr;
    std::string error_;
};

}  // namespace hh::bench
