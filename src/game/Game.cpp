#include "game/Game.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "analytics/CustomAnalytics.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/data/ContentLoader.h"
#include "content/prefabs/EnergyHandlerTemplates.h"
#include "content/prefabs/RunTemplates.h"
#include "content/prefabs/RunnerTemplate.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/SandboxScene.h"
#include "content/sounds/GameSounds.h"
#include "core/Assets.h"
#include "core/My_Vibration.h"
#include "game/Autoplay.h"
#include "game/ToastInstallation.h"
#include "persistence/GameKeysAsset.h"
#include "platform/analytics/JsonlAnalyticsClient.h"
#include "platform/app/AppPlatform.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

namespace hh {

void RegisterScenes(Engine& engine, Assets& assets, const GamePlaySceneSettings& gamePlay) {
    engine.scenes.Register("Loading", [&assets](Scene& scene) { BuildLoadingScene(scene, assets); });
    engine.scenes.Register(
        "GamePlay", [&assets, gamePlay](Scene& scene) { BuildGamePlayScene(scene, assets, gamePlay); });
    engine.scenes.Register("Sandbox", [&assets](Scene& scene) { BuildSandboxScene(scene, assets); });
}

bool PrepareGameAssets(Assets& assets, const std::filesystem::path& contentDir, std::string& error) {
    CreateSharedAssets(assets);
    CreateGameSounds(assets);
    if (!ContentLoader::Load(contentDir, assets, error)) return false;
    CreateRunTemplates(assets);
    CreateRunnerTemplates(assets);
    CreateEnergyHandlerTemplates(assets);
    // Every name is declared now; a builder that asks for another has a typo.
    assets.Freeze(kSharedAssetsFile);
    return true;
}

int RunGame(const AppOptions& options, const GameLaunch& launch) {
    // Declared before the engine: scenes save into them while they unload at the end.
    std::string error;
    std::unique_ptr<DataFolderLock> folderLock;
    std::unique_ptr<PreferenceStore> store;
    if (options.startScene == "Sandbox") {
        // The developer scene keeps its progress in memory: the data folder's store is not even opened,
        // so it can neither be changed nor moved aside.
        store = std::make_unique<MemoryPreferenceStore>();
    } else {
        // Before the store is opened: a second copy on the same folder would overwrite this one's
        // purchases with its own older records.
        folderLock = DataFolderLock::Acquire(launch.dataDir, &error);
        if (!folderLock) {
            std::fprintf(stderr, "haulhome: %s\n", error.c_str());
            return kExitBadData;
        }
        store = SqlitePreferenceStore::Open(launch.dataDir / kPreferenceFileName, &error);
        if (!store) {
            // The store's message names the file and the fix.
            std::fprintf(stderr, "haulhome: %s\n", error.c_str());
            return kExitBadData;
        }
    }
    Assets assets;
    if (!PrepareGameAssets(assets, launch.contentDir, error)) {
        std::fprintf(stderr, "haulhome: %s\n", error.c_str());
        return kExitBadData;
    }
    assets.single<GameKeysAsset>().SetStore(store.get());
    if (launch.seed) Random::Shared().Seed(*launch.seed);

    Engine engine;
    PhysicsSystem::Install(engine);
    // A screenshot run has nobody to listen.
    AudioSystem::Install(engine, {.silent = options.headless || options.screenshot.has_value()});
    RegisterScenes(engine, assets, launch.gamePlay);
    if (!engine.scenes.Has(options.startScene)) {
        std::fprintf(stderr, "haulhome: no scene named \"%s\"\n", options.startScene.c_str());
        return kExitBadUsage;
    }
    // After the engine: the platform's systems live in the engine and must not outlive the platform's
    // window and renderer in use.
    std::unique_ptr<AppPlatform> platform = AppPlatform::Open(engine, options, error);
    if (!platform) {
        std::fprintf(stderr, "haulhome: %s\n", error.c_str());
        return kExitNoWindow;
    }
    My_Vibration::SetVibrator(&platform->vibrator());
    struct VibratorReset {
        ~VibratorReset() { My_Vibration::SetVibrator(nullptr); }
    } vibratorReset;
    const ToastInstallation toastInstallation(*platform);
    // Run and purchase reports stay on this machine, in the data folder.
    std::unique_ptr<AnalyticsClient> analytics;
    if (launch.analytics)
        analytics = std::make_unique<JsonlAnalyticsClient>(launch.dataDir / JsonlAnalyticsClient::kFileName);
    CustomAnalytics::SetClient(analytics.get());
    struct AnalyticsReset {
        ~AnalyticsReset() { CustomAnalytics::SetClient(nullptr); }
    } analyticsReset;

    engine.scenes.LoadSceneNow(options.startScene);
    QueueKeyScript(platform->script(), launch.keyPresses);
    if (launch.autoplay) {
        Autoplay bot(engine, assets, platform->input(), platform->script(), *launch.autoplay);
        const int code = RunFrameLoop(engine, options, platform.get(), [&bot] { return bot.BeforeFrame(); });
        if (!bot.stuck().empty()) {
            std::fprintf(stderr, "haulhome: the bot stopped: %s\n", bot.stuck().c_str());
            return kExitBadData;
        }
        return code;
    }
    return RunFrameLoop(engine, options, platform.get());
}

ProgressPrices ReadProgressPrices(const std::filesystem::path& contentDir) {
    Assets assets;
    std::string error;
    ProgressPrices prices;
    if (!PrepareGameAssets(assets, contentDir, error)) return prices;
    const auto& players = assets.single<PlayersContainerAsset>().players;
    if (!players.empty() && players[0] != nullptr) {
        const PlayerCredentialsAsset& first = *players[0];
        prices.firstUpgrade =
            std::min({first.InitialSpeedUpgradePrice, first.InitialStaminaUpgradePrice,
                      first.InitialStrengthOfHoldingCoinUpgradePrice, first.InitialJumpUpgradePrice});
    }
    if (players.size() > 1 && players[1] != nullptr) prices.secondCharacter = players[1]->CharacterBuyPrice;
    return prices;
}

int RunSimulation(const AppOptions& options, const GameLaunch& launch, std::optional<SeedRange> seeds,
                  const std::filesystem::path& report) {
    if (!launch.autoplay) return RunGame(options, launch);
    std::ofstream file;
    if (!report.empty()) {
        file.open(report);
        if (!file) {
            std::fprintf(stderr, "haulhome: --report: cannot write %s; give a file in a folder that exists\n",
                         report.string().c_str());
            return kExitBadData;
        }
    }
    std::vector<AutoplayRun> runs;
    GameLaunch each = launch;
    each.autoplay->record = &runs;
    int code = kExitDone;
    if (!seeds) {
        code = RunGame(options, each);
    } else {
        for (uint64_t seed = seeds->first; seed <= seeds->last && code == kExitDone; ++seed) {
            // Every seed starts as a first launch, in a folder of its own that goes when it is done.
            std::string error;
            const std::optional<std::filesystem::path> folder = ResolveDataDir("", true, error);
            if (!folder) {
                std::fprintf(stderr, "haulhome: %s\n", error.c_str());
                return kExitBadData;
            }
            AppOptions one = options;
            one.dataDir = *folder;
            each.dataDir = *folder;
            each.seed = static_cast<uint32_t>(seed);
            each.autoplay->seed = each.seed;
            code = RunGame(one, each);
            std::error_code ignored;
            std::filesystem::remove_all(*folder, ignored);
        }
    }
    if (file.is_open()) {
        file << Report(*launch.autoplay, runs, ReadProgressPrices(launch.contentDir)).dump(2) << '\n';
        if (!file) {
            std::fprintf(stderr, "haulhome: --report: cannot write %s\n", report.string().c_str());
            return kExitBadData;
        }
    }
    return code;
}

}  // namespace hh
