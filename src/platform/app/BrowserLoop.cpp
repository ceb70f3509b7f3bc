#include "platform/app/BrowserLoop.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "platform/app/AppPlatform.h"
#include "platform/input/InputSystem.h"

namespace hh {

namespace {

struct BrowserLoop {
    Engine* engine = nullptr;
    AppOptions options;
    const AppPlatform* platform = nullptr;
    std::function<bool()> beforeFrame;
    std::function<void()> afterFrame;
    std::shared_ptr<void> keepAlive;
    uint64_t frames = 0;
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();

    // One frame; false once the loop is over.
    bool Frame() {
        if (engine->quitRequested()) return false;
        if (options.frames && frames >= *options.frames) return false;
        if (beforeFrame && !beforeFrame()) return false;
        const auto now = std::chrono::steady_clock::now();
        if (platform->input().paused()) {
            // Hidden: the time away does not count as one long frame.
            platform->input().PollSources();
            last = now;
            return true;
        }
        const float elapsed = std::chrono::duration<float>(now - last).count();
        last = now;
        engine->Step(options.fixedStep ? engine->settings.fixedDeltaTime : elapsed);
        ++frames;
        if (afterFrame) afterFrame();
        // The page reads it for its start-up and frame-rate figures.
        EM_ASM({ Module["hhFrames"] = $0; }, static_cast<double>(frames));
        // The browser shows the frame when this callback returns.
        return true;
    }
};

void OnAnimationFrame(void* arg) {
    auto* loop = static_cast<BrowserLoop*>(arg);
    if (loop->Frame()) return;
    emscripten_cancel_main_loop();
    loop->engine->Shutdown();
    std::fflush(stdout);
    delete loop;
    EM_ASM(
        {
            if (Module["hhGameEnded"]) Module["hhGameEnded"]($0);
        },
        kExitDone);
}

}  // namespace

void HandFrameLoopToBrowser(Engine& engine, const AppOptions& options, const AppPlatform& platform,
                            std::function<bool()> beforeFrame, std::function<void()> afterFrame,
                            std::shared_ptr<void> keepAlive) {
    auto* loop = new BrowserLoop();
    loop->engine = &engine;
    loop->options = options;
    loop->platform = &platform;
    loop->beforeFrame = std::move(beforeFrame);
    loop->afterFrame = std::move(afterFrame);
    loop->keepAlive = std::move(keepAlive);
    // 0 frames a second: paced by requestAnimationFrame. Not simulating an endless loop: the caller
    // returns normally, and everything the frames need is on the heap.
    emscripten_set_main_loop_arg(&OnAnimationFrame, loop, 0, false);
}

}  // namespace hh

#endif
