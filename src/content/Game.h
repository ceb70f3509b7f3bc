#pragma once
// Start-up of the game: the engine, its platform systems, the shared assets and the scenes.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/app/App.h"

namespace hh {

struct GameLaunch {
    std::filesystem::path dataDir;
    std::optional<uint32_t> seed;
};

// Registers every scene of the game with the engine's scene manager.
void RegisterScenes(Engine& engine);

// Builds everything and runs the frame loop; returns the process exit code.
int RunGame(const AppOptions& options, const GameLaunch& launch);

}  // namespace hh
