#include "platform/app/App.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace hh {

namespace {
volatile std::sig_atomic_t g_terminate = 0;
void OnTerminate(int) { g_terminate = 1; }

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
}

bool TerminationRequested() { return g_terminate != 0; }

std::optional<std::filesystem::path> ResolveDataDir(const std::string& requested, bool fresh, std::string& error) {
    namespace fs = std::filesystem;
    fs::path dir;
    if (fresh) {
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
    if (fs::exists(dir, ec) && !fs::is_directory(dir, ec)) {
        error = "data folder " + dir.string() + " exists but is not a folder; pass --data-dir with a folder";
        return std::nullopt;
    }
    fs::create_directories(dir, ec);
    if (ec) {
        error = "cannot create data folder " + dir.string() + ": " + ec.message();
        return std::nullopt;
    }
    const fs::path probe = dir / ".write-test";
    {
        std::ofstream out(probe);
        if (!out || !(out << "ok") || !out.flush()) {
            error = "data folder " + dir.string() + " is not writable; pass --data-dir with a writable folder";
            return std::nullopt;
        }
    }
    fs::remove(probe, ec);
    return dir;
}

int RunFrameLoop(Engine& engine, const AppOptions& options, const std::function<bool()>& beforeFrame) {
    uint64_t frames = 0;
    while (!engine.quitRequested() && !TerminationRequested()) {
        if (options.frames && frames >= *options.frames) break;
        if (beforeFrame && !beforeFrame()) break;
        engine.StepFixed();
        ++frames;
    }
    engine.Shutdown();
    return 0;
}

}  // namespace hh
