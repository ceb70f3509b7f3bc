#pragma once
// The program's frame loop around an Engine: headless at a fixed time step, or windowed through the
// platform's window at the real frame time (clamped by EngineSettings::maxDeltaTime), rendering and
// swapping every frame. Ends after a frame budget, when asked to quit (closing the window), or on
// SIGINT/SIGTERM/SIGHUP; at the end the application's pause hook runs and the current scene unloads as in a
// scene change.
//
// A screenshot run steps at the fixed time step too, so that frame N always shows the same moment; it
// writes frame N (the last of the budget, the first without one) as a PNG and ends.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Engine.h"

namespace hh {

// The program's exit codes (listed in the README).
inline constexpr int kExitDone = 0;
inline constexpr int kExitNoWindow = 1;   // the window (or its OpenGL context) cannot be opened
inline constexpr int kExitBadData = 2;    // content, data folder, store or screenshot file unusable
inline constexpr int kExitBadUsage = 64;  // flags that make no sense (as sysexits' EX_USAGE)

struct AppOptions {
    bool headless = false;
    std::optional<uint64_t> frames;  // stop after this many frames
    std::filesystem::path dataDir;   // resolved, existing and writable
    std::string startScene = "Loading";
    std::optional<std::filesystem::path> screenshot;  // PNG of the last frame (windowed only)
    // Windowed frames step at the fixed time step, whatever time they take (as screenshot runs do), so
    // that a run repeats frame for frame.
    bool fixedStep = false;
    // Windowed: swaps wait for the display. Off (--no-vsync), frames follow each other as fast as
    // they are made, for measuring.
    bool vsync = true;
    // The window's size in window units (portrait like a phone by default); headless, the screen the UI
    // is laid out on and pointers land in.
    int windowWidth = 540;
    int windowHeight = 960;
    // Windowed: the file the painted sprite atlas is kept in between starts; empty paints it every start.
    std::filesystem::path spriteAtlasCache;
};

class AppPlatform;

// Resolves the data folder: the given one, a fresh temporary one, or the default per-user folder.
// Creates it when missing and checks that it is writable. On failure returns nullopt and sets `error`.
[[nodiscard]] std::optional<std::filesystem::path> ResolveDataDir(const std::string& requested, bool fresh,
                                                                  std::string& error);

// Runs frames until the budget is spent, Quit is called or a termination signal arrives; windowed when
// `platform` has a window. `beforeFrame` returning false ends the loop; `afterFrame` sees each frame
// stepped. Returns the process exit code. In the browser a windowed loop cannot block: it is handed to
// the browser and this returns at once, while `keepAlive` holds what the frames use (see BrowserLoop.h).
int RunFrameLoop(Engine& engine, const AppOptions& options, const AppPlatform* platform = nullptr,
                 const std::function<bool()>& beforeFrame = {}, const std::function<void()>& afterFrame = {},
                 std::shared_ptr<void> keepAlive = {});

// False where the frame loop returns before the game ends (the browser): one launch per program there.
[[nodiscard]] bool FrameLoopBlocks();

// True once SIGINT, SIGTERM or SIGHUP has been received (after InstallTerminationHandlers).
void InstallTerminationHandlers();
[[nodiscard]] bool TerminationRequested();

}  // namespace hh
