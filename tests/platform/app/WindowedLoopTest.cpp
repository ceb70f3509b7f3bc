// The windowed frame loop with a real (unseen) window: SDL's events pause, resume and end it.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/app/App.h"
#include "platform/app/AppPlatform.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/view/RenderSystem.h"

namespace hh {
namespace {

void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    SDL_PushEvent(&e);
}

struct PauseCounts {
    int pauses = 0;
    int resumes = 0;
};

// Counts the application's pause hooks (into counts that outlive the scene, which the loop's end unloads).
class Hooks : public Component {
  public:
    PauseCounts* counts = nullptr;
    void OnApplicationPause(bool paused) override { ++(paused ? counts->pauses : counts->resumes); }
};

TEST(WindowedLoopTest, MinimisingPausesTheFramesAndClosingTheWindowEndsTheLoop) {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') setenv("SDL_VIDEODRIVER", "offscreen", 0);
    PauseCounts hooks;  // before the engine, whose end unloads the scene
    Engine engine;
    AppOptions options;
    std::string error;
    std::unique_ptr<AppPlatform> platform = AppPlatform::Open(engine, options, error);
    ASSERT_NE(platform, nullptr) << error;
    ASSERT_FALSE(platform->headless());
    Scene& scene = engine.scenes.CreateEmptyActive("Loop");
    scene.CreateGameObject("Camera").AddComponent<Camera>();
    scene.CreateGameObject("Hooks").AddComponent<Hooks>().counts = &hooks;

    int turns = 0;
    uint64_t framesWhenMinimised = 0;
    uint64_t framesWhenRestored = 0;
    const int exitCode = RunFrameLoop(engine, options, platform.get(), [&] {
        ++turns;
        if (turns == 4) {
            PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
        } else if (turns == 6) {
            framesWhenMinimised = engine.clock.frameCount;
        } else if (turns == 12) {
            framesWhenRestored = engine.clock.frameCount;
            PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        } else if (turns == 16) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return turns < 100;  // a safety net: the quit must end it long before
    });
    EXPECT_EQ(exitCode, 0);
    EXPECT_LT(turns, 100) << "closing the window ends the loop";
    EXPECT_EQ(framesWhenRestored, framesWhenMinimised) << "no frames while minimised";
    EXPECT_GT(engine.clock.frameCount, framesWhenRestored) << "frames again once restored";
    EXPECT_EQ(platform->renderSystem()->framesRendered(), engine.clock.frameCount) << "every frame is drawn";
    EXPECT_EQ(hooks.pauses, 2) << "minimised, then the end of the program";
    EXPECT_EQ(hooks.resumes, 1);
}

}  // namespace
}  // namespace hh
