// Cost of the coins a runner carries and of what is left after a failed run, on a flat course of
// slabs with the real runner and coin templates.
//
//   BM_CarriedPile/N       a running frame with N coins in the pile on the runner's back
//   BM_FailedRunFrame/N    frames 300 to 600 after a run with N carried coins failed (the runner ran
//                          out of stamina and stopped): the body and the coins have fallen
//   BM_NothingFallenFrame  the same course and runner standing after the run, nothing fallen: the
//                          floor the failed-run frames are compared with

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/prefabs/RunTemplates.h"
#include "content/prefabs/RunnerTemplate.h"
#include "core/Assets.h"
#include "core/GameStatesAsset.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"
#include "run/CharacterCollectableHandler.h"

namespace hh {
namespace {

constexpr float kSlabLength = 4.0f;
constexpr int kSlabs = 64;
constexpr glm::vec3 kStart{0.0f, 0.0f, 1.0f};
constexpr int kFramesBeforeMeasuring = 300;
constexpr int kMeasuredFrames = 300;

// A course, a runner on it and `coins` coins in its pile.
class PileScene {
  public:
    explicit PileScene(int coins) {
        CreateSharedAssets(assets_);
        character_ = &assets_.get<PlayerCredentialsAsset>("Character1");
        character_->OriginalStamina = 1e6f;
        assets_.single<PlayersContainerAsset>().players = {character_};
        CreateRunTemplates(assets_);
        CreateRunnerTemplates(assets_);

        engine_ = std::make_unique<Engine>();
        PhysicsSystem::Install(*engine_);
        scene_ = &engine_->scenes.CreateEmptyActive("Bench");
        for (int i = 0; i < kSlabs; ++i) {
            GameObject& slab = scene_->CreateGameObject("Slab" + std::to_string(i));
            slab.transform().SetPosition({0.0f, -0.25f, (static_cast<float>(i) + 0.5f) * kSlabLength});
            slab.AddComponent<BoxCollider>().SetSize({3.0f, 0.5f, kSlabLength});
        }
        runner_ = &scene_->Instantiate(*character_->template_);
        runner_->transform().SetPosition(kStart);
        pile_ = runner_->GetComponent<CharacterCollectableHandler>();
        gameState().SetGamePlayState();
        Frames(5);  // start, settle on the ground

        // Every coin laid where the runner stands is taken on the next frame, as on the course.
        const Prefab& coin = *assets_.single<RunTemplates>().coin;
        const glm::vec3 chest = runner_->transform().position() + glm::vec3(0.0f, 0.5f, 0.3f);
        for (int i = 0; i < coins; ++i) scene_->Instantiate(coin).transform().SetPosition(chest);
        Frames(2);
        ok_ = pile_ != nullptr && pile_->GetCollectablesLength() == coins;
    }
    ~PileScene() {
        engine_->Shutdown();
        engine_.reset();
    }
    PileScene(const PileScene&) = delete;
    PileScene& operator=(const PileScene&) = delete;

    [[nodiscard]] bool ok() const { return ok_; }
    [[nodiscard]] GameStatesAsset& gameState() { return assets_.single<GameStatesAsset>(); }

    void Frame() { engine_->StepFixed(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->StepFixed();
    }
    // Puts the runner back to the start before it runs off the course's end.
    [[nodiscard]] bool NearTheEnd() const {
        return runner_->transform().position().z > static_cast<float>(kSlabs) * kSlabLength - 4.0f;
    }
    void BackToStart() { runner_->transform().SetPosition(kStart); }

    // Runs out of stamina: the runner slows to a standstill and the run fails; false when it does not
    // within 20 seconds.
    bool Fail() {
        character_->playerCredentials.Stamina = 0.0f;
        for (int i = 0; i < 20 * 60; ++i) {
            Frame();
            if (!gameState().IsGamePlayState() || Stopped()) break;
        }
        // The movement raises the failure at standstill; the announcer that would switch the state is
        // not in this scene, so the frame after the stop is the first after the failure.
        return Stopped();
    }

  private:
    [[nodiscard]] bool Stopped() const { return character_->playerCredentials.Speed <= 0.0f; }

    Assets assets_;
    PlayerCredentialsAsset* character_ = nullptr;
    std::unique_ptr<Engine> engine_;
    Scene* scene_ = nullptr;
    GameObject* runner_ = nullptr;
    CharacterCollectableHandler* pile_ = nullptr;
    bool ok_ = false;
};

void BM_CarriedPile(benchmark::State& state) {
    const int coins = static_cast<int>(state.range(0));
    PileScene scene(coins);
    if (!scene.ok()) {
        state.SkipWithError("the runner did not take every coin");
        return;
    }
    for (auto _ : state) {
        scene.Frame();
        if (scene.NearTheEnd()) {
            state.PauseTiming();
            scene.BackToStart();
            state.ResumeTiming();
        }
    }
    state.counters["coins"] = static_cast<double>(coins);
}
BENCHMARK(BM_CarriedPile)->Arg(0)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FailedRunFrame(benchmark::State& state) {
    const int coins = static_cast<int>(state.range(0));
    PileScene scene(coins);
    if (!scene.ok() || !scene.Fail()) {
        state.SkipWithError("the run did not fail");
        return;
    }
    scene.Frames(kFramesBeforeMeasuring);
    for (auto _ : state) scene.Frame();
    state.counters["coins"] = static_cast<double>(coins);
}
BENCHMARK(BM_FailedRunFrame)->Arg(0)->Arg(1000)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_NothingFallenFrame(benchmark::State& state) {
    PileScene scene(0);
    if (!scene.ok()) {
        state.SkipWithError("no scene");
        return;
    }
    // The run is over but nothing collapsed: the runner stands where it stopped.
    scene.gameState().SetGameOverState();
    scene.Frames(kFramesBeforeMeasuring);
    for (auto _ : state) scene.Frame();
}
BENCHMARK(BM_NothingFallenFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hh
