// Cost of one frame of a run on the authored course, with the course grown to 10 and to 500 batches
// of four segments. The runner keeps running over the last batch's first segments (it is put back
// before it reaches the creation trigger), so both sizes measure the same kind of frame; any
// difference is the cost of the segments behind it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/data/ContentLoader.h"
#include "content/prefabs/RunTemplates.h"
#include "content/prefabs/RunnerTemplate.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/device/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"
#include "track/RandomTrackGeneration.h"

namespace hh {
namespace {

void BM_CourseFrame(benchmark::State& state) {
    MemoryPreferenceStore store;
    Assets assets;
    CreateSharedAssets(assets);
    std::string error;
    if (!ContentLoader::Load(HH_CONTENT_DIR, assets, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    CreateRunTemplates(assets);
    CreateRunnerTemplates(assets);
    assets.single<GameKeysAsset>().SetStore(&store);
    assets.single<GameKeysAsset>().SetTutorial(1);  // a returning player: no first-launch run
    Random::Shared().Seed(2024);

    Engine engine;
    PhysicsSystem::Install(engine);
    RegisterScenes(engine, assets);
    engine.scenes.LoadSceneNow("GamePlay");
    Scene& scene = *engine.scenes.active();
    RandomTrackGeneration& generator = *scene.FindObjectOfType<RandomTrackGeneration>(true);
    generator.turnOnTrackParent();
    auto& extend = GameChannels::Of(assets).TrackGenerationEvent;
    for (int64_t batch = 1; batch < state.range(0); ++batch) extend.Raise();

    // The character of the scenario test, upgraded; here it never tires, so every frame is a run frame.
    PlayerCredentialsAsset& character = *assets.single<PlayersContainerAsset>().players.front();
    character.OriginalStamina = 1e6f;
    character.OrginalStrengthOfHoldingCoins = static_cast<int32_t>(character.MinMaxStrengthOfHoldingCoins.y);
    character.OriginalSpeed = 6.0f;

    // Start of the last batch; the creation trigger waits at the end of its second segment.
    const size_t first = generator.trackList.size() - 4;
    const glm::vec3 start = generator.trackList[first]->transform().position() + glm::vec3(0.0f, 0.05f, 0.0f);
    const float turnAround = generator.trackList[first + 1]->transform().position().z;
    // The menu's stage leaves when a run starts, as the run start does.
    if (GameObject* stage = scene.Find("MainMenuStage")) stage->SetActive(false);
    GameObject& runner = scene.Instantiate(*character.template_);
    runner.transform().SetPosition(start);
    assets.single<GameStatesAsset>().SetGamePlayState();
    for (int i = 0; i < 10; ++i) engine.StepFixed();

    double distance = 0.0;
    float last = runner.transform().position().z;
    for (auto _ : state) {
        engine.StepFixed();
        const float z = runner.transform().position().z;
        distance += z - last;
        last = z;
        if (z > turnAround) {
            state.PauseTiming();
            runner.transform().SetPosition(start);
            last = start.z;
            state.ResumeTiming();
        }
    }
    if (generator.trackList.size() != static_cast<size_t>(4 * state.range(0))) {
        state.SkipWithError("the runner reached the creation trigger");
    }
    // Units run per frame: a runner held up somewhere would make cheap frames.
    state.counters["run"] = distance / static_cast<double>(state.iterations());
    state.counters["segments"] = static_cast<double>(generator.trackList.size());
    state.counters["objects"] = static_cast<double>(scene.objects().size());
}
BENCHMARK(BM_CourseFrame)->Arg(10)->Arg(500);

}  // namespace
}  // namespace hh
