/*
 * Finds and tests the data folder, turns termination signals into a flag, and drives the engine
 * frame by frame until something ends the session. RunFrameLoop gives a visible game to the
 * browser in a web build and to RunWindowed elsewhere; a headless one is stepped right there, at
 * the fixed step and without waiting. The two loops here poll the signal flag before each frame
 * and shut the engine down on leaving, which is why InstallTerminationHandlers should run before
 * them.
 */
#include "platform/app/App.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/app/AppPlatform.h"
#include "platform/app/BrowserLoop.h"
#include "platform/app/FramePacer.h"
#include "platform/input/InputSystem.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/Window.h"

namespace hh {

namespace {
// A handler may portably write little more than this type, so the real work of ending is left to
// the loops. Nothing sets it back to 0: a loop started after a signal ends before its first frame.
volatile std::sig_atomic_t g_terminate = 0;
void OnTerminate(int) { g_terminate = 1; }

// A variable that is set but empty counts as unset. With only HOME=/home/player the result is
// /home/player/.local/share/haulhome; with neither variable it depends on the working directory.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "haulhome";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "haulhome";
    }
    return std::filesystem::current_path() / "haulhome-data";
}
}  // namespace

void InstallTerminationHandlers() {
    std::signal(SIGINT, OnTerminate);
    std::signal(SIGTERM, OnTerminate);
    // A closed terminal ends the game as cleanly as Ctrl+C does.
    std::signal(SIGHUP, OnTerminate);
}

bool TerminationRequested() { return g_terminate != 0; }

// Gives a folder only once it exists and a small file could be written in it; otherwise nothing,
// with `error` telling the player what to do. With `fresh` the requested path is ignored and a new
// temporary folder is made, which is not removed here.
std::optional<std::filesystem::path> ResolveDataDir(const std::string& requested, bool fresh,
                                                    std::string& error) {
    namespace fs = std::filesystem;
    fs::path dir;
    if (fresh) {
        // mkdtemp replaces the six X in place, so this must be a modifiable string; afterwards it
        // holds the real path.
        std::string pattern = (fs::temp_directory_path() / "haulhome-fresh-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot create a temporary data folder under " + fs::temp_directory_path().string();
            return std::nullopt;
        }
        dir = pattern;
    } else {
        dir = requested.empty() ? DefaultDataDir() : fs::path(requested);
    }
    std::error_code ec;
    // Tested before the folder is created, so that a plain file in the way gets a message of its
    // own.
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        error = "data folder " + dir.string() + " exists but is not a folder; pass --data-dir with a folder";
        return std::nullopt;
    }
    // A folder that is already there is no error; missing parents are created too.
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create data folder " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    // A probe written through to the disk: a full disk takes the name of the file but not its bytes.
    const fs::path probe = dir / ".write-test";
    int why = 0;
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = errno;
    } else {
        // The fsync brings out errors that a buffered write would hide. A short write need not set
        // errno, so EIO stands in for 0 and `why` still marks the failure.
        if (::write(fd, "ok", 2) != 2 || ::fsync(fd) != 0) why = errno != 0 ? errno : EIO;
        ::close(fd);
    }
    // Whatever happened, the probe goes.
    fs::remove(probe, ec);
    // EDQUOT means the user's quota is used up, for which the same advice holds.
    if (why == ENOSPC || why == EDQUOT) {
        error = "the disk holding " + dir.string() +
                " is full; free some space on it, or pass --data-dir with a folder on another disk";
        return std::nullopt;
    }
    if (why != 0) {
        error = "data folder " + dir.string() + " is not writable (" + std::strerror(why) +
                "); pass --data-dir with a writable folder";
        return std::nullopt;
    }
    return dir;
}

namespace {

int RunWindowed(Engine& engine, const AppOptions& options, const AppPlatform& platform,
                const std::function<bool()>& beforeFrame, const std::function<void()>& afterFrame) {
    using Clock = std::chrono::steady_clock;
    Window& window = *platform.window();
    InputSystem& input = platform.input();
    // The picture is taken after the last requested frame: frame 30 for a count of 30, frame 1
    // when no count is given.
    const std::optional<uint64_t> screenshotFrame =
        options.screenshot ? std::optional<uint64_t>(std::max<uint64_t>(options.frames.value_or(1), 1))
                           : std::nullopt;
    const bool unseen = window.videoDriver() == "offscreen";
    uint64_t frames = 0;
    int exitCode = kExitDone;
    // Vsync paces the loop through the swap; where it was asked for and refused, the pacer keeps to the
    // display's refresh instead. Without vsync nothing holds a frame back.
    // A fixed-step session nobody can see (offscreen) need not wait for a screen either.
    FramePacer pacer(options.vsync && !window.vsync() && !screenshotFrame && !(options.fixedStep && unseen)
                         ? FramePacer::PeriodOf(window.refreshRate())
                         : FramePacer::Clock::duration::zero());
    Clock::time_point last = Clock::now();
    while (!engine.quitRequested() && !TerminationRequested()) {
        // Tested before the step, so a limit of 0 runs no frame and a limit of 3 runs exactly
        // three.
        if (options.frames && frames >= *options.frames) break;
        if (beforeFrame && !beforeFrame()) break;
        if (input.paused()) {
            // Minimised: no frames until restored; the time away does not count as one long frame.
            input.PollSources();
            // Keeps the wait from using a whole core, at the price of noticing the end of the
            // pause up to about 20 ms late.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            last = Clock::now();
            continue;
        }
        const Clock::time_point now = Clock::now();
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        // With a fixed step the game time reached depends on the number of frames alone, not on
        // the machine's speed: at 0.02 s, 50 frames make one second.
        engine.Step(screenshotFrame || options.fixedStep ? engine.settings.fixedDeltaTime : elapsed);
        ++frames;
        if (afterFrame) afterFrame();
        // Comes before the swap, after which the contents of the back buffer are undefined.
        if (screenshotFrame && frames >= *screenshotFrame) {
            std::string error;
            if (platform.renderer() == nullptr ||
                !platform.renderer()->SavePng(options.screenshot->string(), error)) {
                std::fprintf(stderr, "haulhome: cannot write the screenshot %s: %s\n",
                             options.screenshot->string().c_str(), error.c_str());
                exitCode = kExitBadData;
            }
            break;
        }
        window.SwapBuffers();
        // An empty result means that this frame need not wait.
        if (const std::optional<Clock::time_point> wake = pacer.WakeAt(Clock::now()))
            std::this_thread::sleep_until(*wake);
    }
    // The loop is left only by its condition or a break, so each normal way out passes through
    // here.
    engine.Shutdown();
    return exitCode;
}

}  // namespace

// A caller can ask this to learn whether its own objects are sure to outlive the frames: in a web
// build RunFrameLoop may return while they are still running.
bool FrameLoopBlocks() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return true;
#endif
}

int RunFrameLoop(Engine& engine, const AppOptions& options, const AppPlatform* platform,
                 const std::function<bool()>& beforeFrame, const std::function<void()>& afterFrame,
                 std::shared_ptr<void> keepAlive) {
#ifdef __EMSCRIPTEN__
    if (platform != nullptr && !platform->headless()) {
        // Returns before the game is over, so the exit code below says nothing about how it ended.
        // `keepAlive` is handed on so that what it owns can outlast this call.
        HandFrameLoopToBrowser(engine, options, *platform, beforeFrame, afterFrame, std::move(keepAlive));
        return kExitDone;
    }
#else
    (void)keepAlive;  // the caller outlives a loop that blocks
#endif
    if (platform != nullptr && !platform->headless())
        return RunWindowed(engine, options, *platform, beforeFrame, afterFrame);
    // Without a window there is no clock and no sleep: steps follow one another as fast as the
    // machine allows. A false from `beforeFrame` ends the session before the next step.
    uint64_t frames = 0;
    while (!engine.quitRequested() && !TerminationRequested()) {
        if (options.frames && frames >= *options.frames) break;
        if (beforeFrame && !beforeFrame()) break;
        engine.StepFixed();
        ++frames;
        if (afterFrame) afterFrame();
    }
    engine.Shutdown();
    return 0;
}

}  // namespace hh
