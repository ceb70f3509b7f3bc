/*
 * Brings the game up in the order its parts depend on each other: the preference store, the shared
 * assets and content, the templates, then the engine with its systems and scenes. A store that
 * cannot be opened, content that fails to load or an unknown start scene ends the start with exit
 * code 2, before the frame loop. The GamePlay builder keeps a reference to the assets, so these
 * have to outlive the engine.
 */
#include "content/Game.h"

#include <cstdio>
#include <memory>
#include <string>

#include "content/ContentLoader.h"
#include "content/GamePlayScene.h"
#include "content/GameSounds.h"
#include "content/RunTemplates.h"
#include "content/RunnerTemplate.h"
#include "content/SharedAssets.h"
#include "core/Assets.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Random.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace hh {

void RegisterScenes(Engine& engine, Assets& assets) {
    engine.scenes.Register("Loading", [](Scene&) {});
    engine.scenes.Register("GamePlay", [&assets](Scene& scene) { BuildGamePlayScene(scene, assets); });
}

int RunGame(const AppOptions& options, const GameLaunch& launch) {
    // Declared before the engine: scenes save into them while they unload at the end.
    std::string error;
    const std::filesystem::path storePath = launch.dataDir / kPreferenceFileName;
    std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(storePath, &error);
    if (!store) {
        // The store's message names the file and the fix.
        std::fprintf(stderr, "haulhome: %s\n", error.c_str());
        return 2;
    }
    Assets assets;
    CreateSharedAssets(assets);
    CreateGameSounds(assets);
    if (!ContentLoader::Load(launch.contentDir, assets, error)) {
        std::fprintf(stderr, "haulhome: %s\n", error.c_str());
        return 2;
    }
    CreateRunTemplates(assets);
    CreateRunnerTemplates(assets);
    // Hands over a plain pointer; the store stays owned by this function.
    assets.single<GameKeysAsset>().SetStore(store.get());
    // Tests whether a seed was given, not its value, so 0 counts as a seed.
    if (launch.seed) Random::Shared().Seed(*launch.seed);

    Engine engine;
    PhysicsSystem::Install(engine);
    AudioSystem::Install(engine, {.silent = options.headless});
    RegisterScenes(engine, assets);
    if (!engine.scenes.Has(options.startScene)) {
        std::fprintf(stderr, "haulhome: no scene named \"%s\"\n", options.startScene.c_str());
        return 2;
    }
    InstallTerminationHandlers();
    engine.scenes.LoadSceneNow(options.startScene);
    return RunFrameLoop(engine, options);
}

}  // namespace hh
