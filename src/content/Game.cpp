#include "content/Game.h"

#include <cstdio>

#include "platform/physics/PhysicsSystem.h"

namespace hh {

void RegisterScenes(Engine& engine) {
    engine.scenes.Register("Loading", [](Scene&) {});
}

int RunGame(const AppOptions& options, const GameLaunch& launch) {
    (void)launch;
    Engine engine;
    PhysicsSystem::Install(engine);
    RegisterScenes(engine);
    if (!engine.scenes.Has(options.startScene)) {
        std::fprintf(stderr, "haulhome: no scene named \"%s\"\n", options.startScene.c_str());
        return 2;
    }
    InstallTerminationHandlers();
    engine.scenes.LoadSceneNow(options.startScene);
    return RunFrameLoop(engine, options);
}

}  // namespace hh
