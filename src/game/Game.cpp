#include "game/Game.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "analytics/CustomAnalytics.h"
#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "content/SharedAssets.h"
#include "content/art/GameSprites.h"
#include "content/loader/ContentLoader.h"
#include "content/prefabs/EnergyHandlerTemplates.h"
#include "content/prefabs/RunTemplates.h"
#include "content/prefabs/RunnerTemplate.h"
#include "content/scenes/GamePlayScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/scenes/SandboxScene.h"
#include "content/sounds/GameSounds.h"
#include "core/Assets.h"
#include "core/My_Vibration.h"
#include "flow/TimeManager.h"
#include "game/Autoplay.h"
#include "game/ReplaySession.h"
#include "game/ToastInstallation.h"
#include "persistence/GameKeysAsset.h"
#include "platform/analytics/JsonlAnalyticsClient.h"
#include "platform/app/AppPlatform.h"
#include "platform/app/Version.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "track/DailyCourseAsset.h"

namespace hh {

void RegisterScenes(Engine& engine, Assets& assets, const GamePlaySceneSettings& gamePlay) {
    engine.scenes.Register("Loading", [&assets](Scene& scene) { BuildLoadingScene(scene, assets); });
    // The builders run after this function has returned, so `gamePlay` is captured by value: with
    // the default argument it refers to a temporary that is gone by then. `assets` is captured by
    // reference and stays the caller's.
    engine.scenes.Register(
        "GamePlay", [&assets, gamePlay](Scene& scene) { BuildGamePlayScene(scene, assets, gamePlay); });
    engine.scenes.Register("Sandbox", [&assets](Scene& scene) { BuildSandboxScene(scene, assets); });
}

bool PrepareGameAssets(Assets& assets, const std::filesystem::path& contentDir, std::string& error,
                       bool withSounds) {
    // The game's sprites go on the sheet before any screen names one or a renderer paints the atlas.
    RegisterGameSprites();
    CreateSharedAssets(assets);
    CreateGameSounds(assets, withSounds);
    if (!ContentLoader::Load(contentDir, assets, error)) return false;
    CreateRunTemplates(assets);
    CreateRunnerTemplates(assets);
    CreateEnergyHandlerTemplates(assets);
    // Every name is declared now; a builder that asks for another has a typo.
    assets.Freeze(kSharedAssetsFile);
    return true;
}

namespace {

// Everything one launch holds, on the heap: in the browser the frames go on after RunGame has returned.
// Members go in reverse order: the replay's recorder and player and the bot first, the resets, then the
// platform, the engine (scenes save into the store while they unload), the wall clock, the assets and
// last the store.
struct GameSession {
    // Held as long as the store is open: one copy of the game per data folder.
    std::unique_ptr<DataFolderLock> folderLock;
    std::unique_ptr<PreferenceStore> store;
    Assets assets;
    // The wall clock of a recorded or replayed session moves with its frames, from the recorded start.
    std::optional<FrameWallClock> frameClock;
    struct WallClockReset {
        bool installed = false;
        ~WallClockReset() {
            if (installed) TimeManager::SetWallClock(nullptr);
        }
    } wallClockReset;
    Engine engine;
    // After the engine: the platform's systems live in the engine and must not outlive the platform's
    // window and renderer in use.
    std::unique_ptr<AppPlatform> platform;
    struct VibratorReset {
        ~VibratorReset() { My_Vibration::SetVibrator(nullptr); }
    } vibratorReset;
    std::optional<ToastInstallation> toastInstallation;
    std::unique_ptr<AnalyticsClient> analytics;
    struct AnalyticsReset {
        ~AnalyticsReset() { CustomAnalytics::SetClient(nullptr); }
    } analyticsReset;
    std::optional<ReplayRecorder> recorder;
    std::optional<ReplayPlayer> player;
    std::unique_ptr<Autoplay> bot;
    uint64_t stepped = 0;  // frames stepped, for the frame clock
};

// Where a start-up step stops the launch: the exit code, its message already printed. Empty: go on.
using Stop = std::optional<int>;

Stop Refuse(int code, const std::string& message) {
    std::fprintf(stderr, "haulhome: %s\n", message.c_str());
    return code;
}

// What a replay or a recording asks of the options, and whether the launch can give it.
Stop SettleOptions(AppOptions& options, const GameLaunch& launch, bool recording) {
    const Replay* replay = launch.replay;
    if ((replay || recording) && !FrameLoopBlocks()) {
        // Both finish after the last frame, which a loop that returns at once never waits for.
        return Refuse(kExitBadUsage, "--record, --replay and --report need the desktop game");
    }
    if (replay) {
        options.startScene = replay->scene;
        options.frames = replay->frames();
    }
    // Recorded and replayed sessions step at the fixed time step, in the window too.
    if (replay || recording) options.fixedStep = true;
    // A replay that could not be written at the end would waste the whole session: find out now.
    if (launch.record && !std::ofstream(*launch.record, std::ios::binary | std::ios::trunc)) {
        return Refuse(kExitBadData,
                      fmt::format("--record: cannot write {}; give a file in a folder that exists",
                                  launch.record->string()));
    }
    return std::nullopt;
}

Stop OpenStore(GameSession& s, AppOptions& options, const GameLaunch& launch) {
    if (const Replay* replay = launch.replay) {
        // A replay starts from the store as it was recorded, kept in memory: the player's own is not
        // touched.
        s.store = std::make_unique<MemoryPreferenceStore>();
        for (const auto& [key, value] : replay->store) s.store->Write(key, value);
        return std::nullopt;
    }
    if (options.startScene == "Sandbox") {
        // The developer scene keeps its progress in memory: the data folder's store is not even opened,
        // so it can neither be changed nor moved aside.
        s.store = std::make_unique<MemoryPreferenceStore>();
        return std::nullopt;
    }
    std::string error;
    // Before the store is opened: a second copy on the same folder would overwrite this one's
    // purchases with its own older records.
    s.folderLock = DataFolderLock::Acquire(launch.dataDir, &error);
    if (!s.folderLock) return Refuse(kExitBadData, error);
    s.store = SqlitePreferenceStore::Open(launch.dataDir / kPreferenceFileName, &error);
    // The store's message names the file and the fix.
    if (!s.store) return Refuse(kExitBadData, error);
    // The folder is this copy's alone while the lock is held, so the cache is too.
    options.spriteAtlasCache = launch.dataDir / kSpriteAtlasFileName;
    return std::nullopt;
}

// The day of the daily course: the given date, the recorded one, or today's (UTC).
void SetDailyCourse(DailyCourseAsset& daily, const AppOptions& options, const GameLaunch& launch) {
    const Replay* replay = launch.replay;
    if (replay) {
        daily.today = replay->daily;
    } else if (launch.daily) {
        daily.today = *launch.daily;
    } else {
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        daily.today =
            DailyCourseAsset::UtcDate(std::chrono::duration_cast<std::chrono::seconds>(now).count());
    }
    daily.always = replay ? replay->dailyEveryRun : launch.daily.has_value();
    // The days' ghosts live in the data folder (the developer scene keeps nothing there).
    if (options.startScene != "Sandbox") daily.ghostFolder = launch.dataDir;
}

// The seed of the session, given to the shared generator: the recorded one, the given one, or (for a
// recording, which needs one to give the replay) a drawn one.
std::optional<uint32_t> SeedRandom(const GameLaunch& launch, bool recording) {
    std::optional<uint32_t> seed = launch.replay ? std::optional<uint32_t>(launch.replay->seed) : launch.seed;
    if (recording && !seed) seed = std::random_device{}();
    if (seed) Random::Shared().Seed(*seed);
    return seed;
}

// A replay plays back only on the game and content it was made with.
Stop CheckReplayMatches(const Replay& replay, const GameLaunch& launch) {
    if (replay.game != VersionText()) {
        return Refuse(kExitBadData,
                      fmt::format("the replay was made by haulhome {} and this is {}; replay it with {}",
                                  replay.game, VersionText(), replay.game));
    }
    if (const std::string content = ContentHash(launch.contentDir); replay.content != content) {
        return Refuse(kExitBadData,
                      fmt::format("the replay was made with other content files (hash {}; these hash "
                                  "{}); replay it with the content it was made with",
                                  replay.content, content));
    }
    return std::nullopt;
}

// The wall clock of a recorded or replayed session moves with its frames, from the recorded start.
void InstallFrameClock(GameSession& s, const Replay* replay) {
    s.frameClock.emplace(replay ? replay->clock : TimeManager::wallClock().NowTicks(),
                         EngineSettings{}.fixedDeltaTime);
    TimeManager::SetWallClock(&*s.frameClock);
    s.wallClockReset.installed = true;
}

// The engine's systems and scenes, then the window (or its headless stand-in) and the device services.
Stop OpenPlatform(GameSession& s, const AppOptions& options, const GameLaunch& launch, bool silent) {
    Engine& engine = s.engine;
    PhysicsSystem::Install(engine);
    AudioSystem::Install(engine, {.silent = silent});
    RegisterScenes(engine, s.assets, launch.gamePlay);
    if (!engine.scenes.Has(options.startScene))
        return Refuse(kExitBadUsage, fmt::format("no scene named \"{}\"", options.startScene));
    std::string error;
    s.platform = AppPlatform::Open(engine, options, error);
    if (!s.platform) return Refuse(kExitNoWindow, error);
    My_Vibration::SetVibrator(&s.platform->vibrator());
    s.toastInstallation.emplace(*s.platform);
    // Run and purchase reports stay on this machine, in the data folder.
    if (launch.analytics)
        s.analytics =
            std::make_unique<JsonlAnalyticsClient>(launch.dataDir / JsonlAnalyticsClient::kFileName);
    CustomAnalytics::SetClient(s.analytics.get());
    return std::nullopt;
}

// The replay a recording starts from: everything the session began with.
void StartRecorder(GameSession& s, const AppOptions& options, const GameLaunch& launch, uint32_t seed) {
    const DailyCourseAsset& daily = s.assets.single<DailyCourseAsset>();
    Replay start;
    start.game = VersionText();
    start.content = ContentHash(launch.contentDir);
    start.seed = seed;
    start.scene = options.startScene;
    start.clock = s.frameClock->NowTicks();
    start.daily = daily.today;
    start.dailyEveryRun = daily.always;
    const glm::vec2 screen = s.platform->input().ui().screenSize;
    start.screenWidth = static_cast<int32_t>(screen.x);
    start.screenHeight = static_cast<int32_t>(screen.y);
    start.store = StoreSnapshot(*s.store);
    s.recorder.emplace(s.engine, s.assets, s.platform->input(), std::move(start));
}

// The bot of the launch, and what it does before every frame; with failed-run replays wanted, it saves
// the recording of every run that did not get home.
std::function<bool()> StartBot(GameSession* s, const GameLaunch& launch, std::optional<uint32_t> seed) {
    AutoplaySettings settings = *launch.autoplay;
    if (launch.failedRunReplays) {
        settings.finished = [s, previous = settings.finished, next = *launch.failedRunReplays,
                             seed = *seed](const AutoplayRun& run) {
            if (previous) previous(run);
            if (run.completed) return;
            const std::filesystem::path file =
                next.parent_path() /
                fmt::format("{}.seed{}.run{}.replay", next.stem().string(), seed, run.run);
            std::string why;
            if (!s->recorder->Save(file, why)) std::fprintf(stderr, "haulhome: %s\n", why.c_str());
        };
    }
    AppPlatform& platform = *s->platform;
    s->bot = std::make_unique<Autoplay>(s->engine, s->assets, platform.input(), platform.script(), settings);
    return [bot = s->bot.get()] { return bot->BeforeFrame(); };
}

// After the last frame (only where the loop blocks, the desktop): the recording is written, a stuck
// bot or a replay that went another way is a failure.
int FinishSession(GameSession& s, const GameLaunch& launch, int code) {
    std::string error;
    if (s.recorder && launch.record && !s.recorder->Save(*launch.record, error))
        return *Refuse(kExitBadData, "--record: " + error);
    if (s.bot && !s.bot->stuck().empty()) return *Refuse(kExitBadData, "the bot stopped: " + s.bot->stuck());
    if (s.player && code == kExitDone) return s.player->Finish();
    return code;
}

}  // namespace

int RunGame(const AppOptions& given, const GameLaunch& launch) {
    AppOptions options = given;
    const Replay* replay = launch.replay;
    const bool recording = !replay && (launch.record || launch.failedRunReplays);
    if (Stop stop = SettleOptions(options, launch, recording)) return *stop;
    auto session = std::make_shared<GameSession>();
    GameSession* s = session.get();
    if (Stop stop = OpenStore(*s, options, launch)) return *stop;
    // A screenshot run has nobody to listen.
    const bool silent = options.headless || options.screenshot.has_value();
    std::string error;
    if (!PrepareGameAssets(s->assets, launch.contentDir, error, !silent)) return *Refuse(kExitBadData, error);
    s->assets.single<GameKeysAsset>().SetStore(s->store.get());
    SetDailyCourse(s->assets.single<DailyCourseAsset>(), options, launch);
    const std::optional<uint32_t> seed = SeedRandom(launch, recording);
    if (replay) {
        if (Stop stop = CheckReplayMatches(*replay, launch)) return *stop;
    }
    if (replay || recording) InstallFrameClock(*s, replay);
    if (Stop stop = OpenPlatform(*s, options, launch, silent)) return *stop;
    if (recording) StartRecorder(*s, options, launch, *seed);
    AppPlatform& platform = *s->platform;
    if (replay) s->player.emplace(s->engine, s->assets, platform.input(), platform.script(), *replay);
    auto afterFrame = [s] {
        ++s->stepped;
        if (s->frameClock) s->frameClock->SetFrames(s->stepped);
        if (s->recorder) s->recorder->AfterFrame();
        if (s->player) s->player->AfterFrame();
    };
    s->engine.scenes.LoadSceneNow(options.startScene);
    QueueKeyScript(platform.script(), launch.keyPresses);
    std::function<bool()> beforeFrame;
    if (launch.autoplay) beforeFrame = StartBot(s, launch, seed);
    const int code = RunFrameLoop(s->engine, options, &platform, beforeFrame, afterFrame, session);
    return FinishSession(*s, launch, code);
}

ProgressPrices ReadProgressPrices(const std::filesystem::path& contentDir) {
    Assets assets;
    std::string error;
    ProgressPrices prices;
    if (!PrepareGameAssets(assets, contentDir, error, false)) return prices;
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
    if ((seeds || !report.empty()) && !FrameLoopBlocks()) {
        std::fprintf(stderr, "haulhome: --seeds and --report need the desktop game\n");
        return kExitBadUsage;
    }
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
    if (!report.empty()) {
        // Only the report reads the runs (and where the loop outlives this call, there is none). Every
        // failed run can be watched again: its replay goes beside the report.
        each.autoplay->record = &runs;
        each.failedRunReplays = report;
    }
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
