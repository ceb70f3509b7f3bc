#pragma once
// Start-up of the game: the preference store, the authored content, the shared assets, the engine and
// the scenes.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "content/scenes/GamePlayScene.h"
#include "game/Autoplay.h"
#include "game/KeyScript.h"
#include "game/Replay.h"
#include "game/SimReport.h"
#include "platform/app/App.h"

namespace hh {

class Assets;

struct GameLaunch {
    std::filesystem::path dataDir;
    std::optional<uint32_t> seed;
    std::filesystem::path contentDir = HH_CONTENT_DIR;
    std::optional<AutoplaySettings> autoplay;     // a bot plays through the UI
    bool analytics = true;                        // reports go to analytics.jsonl in the data folder
    std::vector<ScriptedPress> keyPresses;        // scripted keys (developer screenshots)
    GamePlaySceneSettings gamePlay;               // the frame-rate readout (`--show-fps`)
    std::optional<std::string> daily;             // every run is this date's course of the day ("YYYY-MM-DD")
    std::optional<std::filesystem::path> record;  // write a replay of the session here
    const Replay* replay = nullptr;               // play this replay back instead of a session
    // With the bot: a replay of every failed run goes to "<stem>.seed<S>.run<N>.replay" beside this.
    std::optional<std::filesystem::path> failedRunReplays;
};

// Name of the preference store file inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.sqlite3";
// The painted sprite atlas, kept in the data folder between windowed starts.
inline constexpr const char* kSpriteAtlasFileName = "sprites.atlas";

// The shared assets, the authored content of `contentDir` and the templates built from it; then the
// registry is frozen, so that scenes can only ask for names declared here. On a content fault returns
// false and sets `error` to a message naming the file and the fix.
// `withSounds` false leaves the sound clips timed but not synthesised, for a run nobody hears.
[[nodiscard]] bool PrepareGameAssets(Assets& assets, const std::filesystem::path& contentDir,
                                     std::string& error, bool withSounds = true);

// Registers every scene of the game with the engine's scene manager; builders read `assets`, which
// must outlive the engine's scenes.
void RegisterScenes(Engine& engine, Assets& assets, const GamePlaySceneSettings& gamePlay = {});

// Builds everything and runs the frame loop; returns the process exit code.
int RunGame(const AppOptions& options, const GameLaunch& launch);

// A range of seeds, both ends included.
struct SeedRange {
    uint32_t first = 0;
    uint32_t last = 0;
};

// The prices the simulator's progress counts look at, from the content of `contentDir` (zero when the
// content cannot be read).
[[nodiscard]] ProgressPrices ReadProgressPrices(const std::filesystem::path& contentDir);

// The simulator: the autoplay bot of `launch` plays every seed of `seeds`, each from a fresh store in
// its own temporary folder (or, without seeds, the one launch as it is), and the report of all their
// runs goes to `report` (when not empty). Returns the process exit code.
int RunSimulation(const AppOptions& options, const GameLaunch& launch, std::optional<SeedRange> seeds,
                  const std::filesystem::path& report);

}  // namespace hh
