// Start-up's registry: once the assets are prepared it is frozen, every scene of the game still builds
// and plays on it, and a builder that asks for a name nobody declared stops the program with a message
// naming that name and the catalogue to fix.

#include <gtest/gtest.h>

#include <string>

#include "core/Assets.h"
#include "core/Channel.h"
#include "game/Game.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

class PrepareGameAssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(PrepareGameAssets(assets, HH_CONTENT_DIR, error)) << error;
        assets.single<GameKeysAsset>().SetStore(&store);
        PhysicsSystem::Install(engine);
        RegisterScenes(engine, assets);
    }

    MemoryPreferenceStore store;
    Assets assets;
    Engine engine;
};

TEST_F(PrepareGameAssetsTest, EveryRegisteredSceneBuildsAndPlaysOnTheFrozenRegistry) {
    ASSERT_TRUE(assets.frozen());
    ASSERT_TRUE(engine.scenes.LoadSceneNow("Loading"));
    for (const char* name : {"GamePlay", "Sandbox"}) {
        ASSERT_TRUE(engine.scenes.LoadSceneNow(name)) << name;
        // Two seconds of play: templates cloned mid-frame wire their channels too.
        for (int frame = 0; frame < 120; ++frame) engine.StepFixed();
        EXPECT_FALSE(engine.scenes.active()->objects().empty()) << name;
    }
}

TEST_F(PrepareGameAssetsTest, ABuilderAskingForAnUndeclaredChannelStopsNamingItAndTheCatalogue) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    engine.scenes.Register("Typo", [this](Scene& scene) {
        (void)scene.CreateGameObject("Raiser");
        (void)assets.channel<DelegateWithTimeEventAsset>("GameOverEvnt");
    });
    EXPECT_DEATH((void)engine.scenes.LoadSceneNow("Typo"),
                 "\"GameOverEvnt\".*never declared.*src/content/SharedAssets\\.cpp");
}

}  // namespace
}  // namespace hh
