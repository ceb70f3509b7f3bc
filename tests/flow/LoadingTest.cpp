// The loading screen: the background load starts after 1 s, the new scene takes over only once the
// bar is full and the load has reached 0.9, and "Gameplay" names the scene registered as "GamePlay".

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "flow/Loading.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hh {
namespace {

class LoadingTest : public ::testing::Test {
  protected:
    // The loading scene with or without its bar, and a gameplay scene to load.
    void Open(bool withBar, std::string sceneToLoad = "") {
        engine.scenes.Register("Loading", [this, withBar, sceneToLoad](Scene& scene) {
            auto& loading = scene.CreateGameObject("Loading").AddComponent<Loading>();
            if (!sceneToLoad.empty()) loading.SceneToLoad = sceneToLoad;
            if (withBar) {
                Image& bar = scene.CreateGameObjectWith<RectTransform>("FillBar").AddComponent<Image>();
                bar.filled = true;
                bar.fillAmount = 0.6f;  // whatever it was authored with
                loading.FillBar = &bar;
                this->bar = &bar;
            }
            this->loading = &loading;
        });
        engine.scenes.Register("GamePlay", [](Scene& scene) { scene.CreateGameObject("MainMenu"); });
        ASSERT_TRUE(engine.scenes.LoadSceneNow("Loading"));
    }

    // What happened when, frame by frame, until the new scene is active or `seconds` have passed.
    struct Timeline {
        std::optional<double> loadStarted, barFull, activationAllowed, loadReady, switched;
        std::shared_ptr<AsyncOperation> operation;
    };
    Timeline Run(double seconds) {
        Timeline t;
        while (engine.clock.time < seconds && !t.switched) {
            engine.StepFixed();
            const double now = engine.clock.time;
            // The operation outlives the loading scene: read it before looking for the switch.
            if (t.operation && !t.activationAllowed && t.operation->allowSceneActivation)
                t.activationAllowed = now;
            if (engine.scenes.active()->name() != "Loading") {
                t.switched = now;
                break;
            }
            if (!t.operation && loading->asyncOperation) {
                t.operation = loading->asyncOperation;
                t.loadStarted = now;
            }
            if (bar.get() != nullptr && !t.barFull && bar->fillAmount >= 1.0f && t.loadStarted)
                t.barFull = now;
            if (t.operation && !t.loadReady && t.operation->progress >= 0.9f) t.loadReady = now;
        }
        return t;
    }

    static constexpr double kFrame = 1.0 / 60.0;
    Engine engine;
    Ref<Loading> loading;
    Ref<Image> bar;
};

TEST_F(LoadingTest, AQuickLoadWaitsForTheBarAndTheGameplaySceneTakesOverOnceItIsFull) {
    Open(/*withBar=*/true);
    Timeline t = Run(1.5);
    ASSERT_TRUE(t.loadStarted);
    EXPECT_NEAR(*t.loadStarted, 1.0, 1.5 * kFrame) << "after a second";
    ASSERT_TRUE(t.loadReady) << "ready long before the bar is full";
    EXPECT_FALSE(t.activationAllowed);
    EXPECT_FALSE(t.switched);
    EXPECT_FLOAT_EQ(t.operation->progress, 0.9f);
    EXPECT_GT(bar->fillAmount, 0.4f);
    EXPECT_LT(bar->fillAmount, 0.6f) << "filled from empty, linearly";

    const std::shared_ptr<AsyncOperation> operation = t.operation;
    t = Run(3.0);
    ASSERT_TRUE(t.switched);
    // The frame the bar is full is the last one of the loading scene: the load is let through in it
    // and the gameplay scene is built at its end.
    EXPECT_NEAR(*t.switched, 2.0, 1.5 * kFrame);
    EXPECT_TRUE(operation->allowSceneActivation);
    EXPECT_TRUE(operation->isDone);
    EXPECT_EQ(engine.scenes.active()->name(), "GamePlay") << "\"Gameplay\" is the one gameplay scene";
    EXPECT_NE(engine.scenes.active()->Find("MainMenu"), nullptr);
    EXPECT_FALSE(loading) << "the loading scene is gone";
}

TEST_F(LoadingTest, ASlowLoadIsLetThroughOnlyWhenItReachesNinetyPercent) {
    engine.scenes.asyncLoadFrames = 150;  // 2.5 s: well past the full bar
    Open(/*withBar=*/true);
    const Timeline t = Run(6.0);
    ASSERT_TRUE(t.barFull);
    ASSERT_TRUE(t.loadReady);
    ASSERT_TRUE(t.switched);
    EXPECT_NEAR(*t.barFull, 2.0, 1.5 * kFrame);
    EXPECT_NEAR(*t.loadReady, 3.5, 1.5 * kFrame);
    ASSERT_TRUE(t.activationAllowed);
    EXPECT_GE(*t.activationAllowed, *t.loadReady) << "held back while the load runs";
    EXPECT_LE(*t.switched - *t.loadReady, 1.5 * kFrame) << "and let through on the next frame";
    EXPECT_EQ(engine.scenes.active()->name(), "GamePlay");
}

TEST_F(LoadingTest, WithoutABarTheSceneTakesOverAsSoonAsTheLoadIsReady) {
    Open(/*withBar=*/false);
    const Timeline t = Run(3.0);
    ASSERT_TRUE(t.loadStarted && t.switched);
    EXPECT_NEAR(*t.loadStarted, 1.0, 1.5 * kFrame);
    EXPECT_GE(*t.switched, *t.loadStarted + 2.5 * kFrame) << "the load itself takes its frames";
    EXPECT_LE(*t.switched, *t.loadStarted + (engine.scenes.asyncLoadFrames + 1.5) * kFrame);
    EXPECT_EQ(engine.scenes.active()->name(), "GamePlay");
}

TEST_F(LoadingTest, PressingToLoadBeforeTheLoadHasBegunDoesNothing) {
    Open(/*withBar=*/true);
    for (int i = 0; i < 30; ++i) {
        loading->LoadGamePlayScene();
        engine.StepFixed();
    }
    EXPECT_FALSE(loading->asyncOperation);
    EXPECT_EQ(engine.scenes.active()->name(), "Loading");
    // Once it has begun, pressing again just restarts the wait for the load.
    const Timeline t = Run(1.2);
    ASSERT_TRUE(t.operation);
    loading->LoadGamePlayScene();
    loading->LoadGamePlayScene();
    engine.StepFixed();
    engine.StepFixed();
    EXPECT_EQ(engine.scenes.active()->name(), "GamePlay") << "the press lets a ready load through early";
}

TEST_F(LoadingTest, AnUnknownSceneLeavesTheLoadingScreenUp) {
    Open(/*withBar=*/true, "Nowhere");
    const Timeline t = Run(4.0);
    EXPECT_FALSE(t.switched);
    EXPECT_EQ(engine.scenes.active()->name(), "Loading");
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
}

}  // namespace
}  // namespace hh
