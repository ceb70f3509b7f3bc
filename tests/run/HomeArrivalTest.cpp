// The home line and the runner's arrival: the line says who crossed it; the runner, on its way home,
// banks its pile into the wallet once, the wallet raises the new amount, the run is announced as
// complete and the runner is brought down to height 0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "currency/Wallet.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"
#include "run/CharacterCollectableHandler.h"
#include "run/HomeArrival.h"
#include "support/ChannelProbe.h"
#include "track/LevelCompleteDetection.h"

namespace hh {
namespace {

// Notes every object the home line names.
class CrossingLog : public Component {
  public:
    // Crossers are kept in order and with repeats, so a second crossing by the same object shows
    // up.
    std::vector<GameObject*> crossers;
    void On(GameObject* crosser) { crossers.push_back(crosser); }
};

// The tests call the line's OnTriggerEnter by hand instead of moving bodies through it. The line
// raises `crossed`, the runner's HomeArrival hears it, and the wallet and the completion channel
// report the outcome.
class HomeLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        keys.SetStore(&store);
        wallet.gameKeys = &keys;
        wallet.WalletChangedEvent = &changed;
        line = &scene.CreateGameObject("HomeLine")
                    .AddComponent<LevelCompleteDetection>(LevelCompleteDetection::Links{crossed});
        // Both probes write to the same log, which makes the order between the wallet's change and
        // the end of the run checkable.
        completeProbe = &testing::ListenTo(scene, complete, "complete", &log);
        changedProbe = &testing::ListenTo(scene, changed, "changed", &log);
    }

    // An object tagged `tag` at `position`; a runner (pile and arrival) unless `runner` is false.
    BoxCollider& Arrival(const std::string& tag, int coins, bool runner = true,
                         glm::vec3 position = {0.3f, 1.5f, 2.0f}) {
        GameObject& object = scene.CreateGameObject("Runner");
        object.tag = tag;
        object.transform().SetPosition(position);
        auto& collider = object.AddComponent<BoxCollider>();
        if (runner) {
            scene.BeginBatch();  // wired before it wakes, as a scene's builder does
            auto& pile = object.AddComponent<CharacterCollectableHandler>(CharacterCollectableHandler::Links{
                .playerCredentialsAsset = character,
                .GameOverEvent = gameOver,
                .SendCoinWithAnimationEvent = sendCoin,
                .LevelCompleteEvent = complete,
            });
            auto& arrival = object.AddComponent<HomeArrival>(HomeArrival::Links{
                .gameState = states,
                .wallet = wallet,
                .HomeLineCrossedEvent = crossed,
                .LevelCompleteEvent = complete,
            });
            // Only objects built as runners are listed, so front() is the first runner even when
            // other crossers were made.
            arrivals.push_back(&arrival);
            scene.EndBatch();
            // The pile's length is what gets banked, so plain child objects are enough to stand
            // for coins.
            for (int i = 0; i < coins; ++i) pile.collectables.emplace_back(object.CreateChild("PileCoin"));
        }
        return collider;
    }

    // Everything down to the log is declared before the engine, so the stores and channels outlive
    // the scene's components that use them.
    MemoryPreferenceStore store;
    GameKeysAsset keys;
    Wallet wallet;
    GameStatesAsset states;
    PlayerCredentialsAsset character;
    DelegateWithTimeEventAsset gameOver;
    DelegateEventWithObjectAsset sendCoin;
    DelegateEventWithObjectAsset crossed;
    DelegateWithTimeEventAsset complete;
    DelegateWithStringAsset changed;
    std::vector<std::string> log;
    Engine engine;
    // Members are initialised in this order, so physics is installed before the scene exists and
    // receives its first collider.
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    LevelCompleteDetection* line = nullptr;
    std::vector<HomeArrival*> arrivals;
    testing::ProbeOf<DelegateWithTimeEventAsset>* completeProbe = nullptr;
    testing::ProbeOf<DelegateWithStringAsset>* changedProbe = nullptr;
};

// Neither object has an arrival, so this is the line alone. It filters by tag and keeps no memory:
// the runner crossing twice is named twice.
TEST_F(HomeLineTest, TheLineNamesEveryPlayerTaggedCrosserAndNothingElse) {
    auto& crossings = scene.CreateGameObject("Log").AddComponent<CrossingLog>();
    crossed.Subscribe(&crossings, &CrossingLog::On);
    BoxCollider& runner = Arrival("Player", 0, /*runner=*/false);
    BoxCollider& coin = Arrival("Coin", 0, /*runner=*/false);
    line->OnTriggerEnter(runner);
    line->OnTriggerEnter(coin);
    line->OnTriggerEnter(runner);
    EXPECT_EQ(crossings.crossers, (std::vector<GameObject*>{&runner.gameObject(), &runner.gameObject()}));
    // The channel outlives the scene, so the listener is taken off before its component is
    // destroyed.
    crossed.Unsubscribe(&crossings, &CrossingLog::On);
}

// `returning` is left as built. Not marking the arrival matters as much as not banking, because a
// mark set on the way out would make the real homecoming count as a repeat.
TEST_F(HomeLineTest, OnTheWayOutTheCrossingDoesNothingHoweverOften) {
    keys.SetCoins("50");
    BoxCollider& runner = Arrival("Player", 7);
    for (int i = 0; i < 3; ++i) line->OnTriggerEnter(runner);
    EXPECT_EQ(keys.GetCoins(), "50");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(arrivals.front()->arrived) << "still to arrive on the way home";
}

// The amount is kept as text but added as a number: 999 + 12 = 1011, one digit longer. The
// wallet's change is raised before the completion, so listeners to the end of the run come after
// the new amount. On the second crossing `arrived` is already set and nothing is logged.
TEST_F(HomeLineTest, OnTheWayHomeThePileIsBankedOnceAndTheEndAnnounced) {
    keys.SetCoins("999");
    states.returning = true;
    BoxCollider& runner = Arrival("Player", 12);
    line->OnTriggerEnter(runner);
    EXPECT_EQ(keys.GetCoins(), "1011");
    EXPECT_EQ(log, (std::vector<std::string>{"changed(1011)", "complete(0)"}));
    EXPECT_TRUE(arrivals.front()->arrived);

    line->OnTriggerEnter(runner);
    EXPECT_EQ(keys.GetCoins(), "1011") << "it never banks twice";
    EXPECT_EQ(log.size(), 2u);
}

// An empty text counts as 0, and adding an empty pile still writes "0" and raises the change.
TEST_F(HomeLineTest, AnEmptyPileStillCompletesTheRunAndAnEmptyWalletBecomesZero) {
    states.returning = true;
    ASSERT_EQ(keys.GetCoins(), "");
    line->OnTriggerEnter(Arrival("Player", 0));
    EXPECT_EQ(keys.GetCoins(), "0");
    EXPECT_EQ(log, (std::vector<std::string>{"changed(0)", "complete(0)"}));
}

// The line does name the first extra object, since its tag fits, but the arrival answers only for
// its own object. The second is stopped at the line by its tag. The wallet stays at 3 until the
// runner itself crosses and makes it 3 + 4 = 7.
TEST_F(HomeLineTest, APlayerTaggedPartOfTheRunnerLeavesTheArrivalToTheRunnerItself) {
    states.returning = true;
    keys.SetCoins("3");
    BoxCollider& runner = Arrival("Player", 4);
    line->OnTriggerEnter(Arrival("Player", 0, /*runner=*/false));
    line->OnTriggerEnter(Arrival("Coin", 4, /*runner=*/false));
    EXPECT_EQ(keys.GetCoins(), "3");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(arrivals.front()->arrived);
    line->OnTriggerEnter(runner);
    EXPECT_EQ(keys.GetCoins(), "7");
}

TEST_F(HomeLineTest, CoinsAreBankedEvenWithNobodyListening) {
    scene.Destroy(completeProbe->gameObject());
    scene.Destroy(changedProbe->gameObject());
    // A frame passes after the probes are destroyed, so the crossing happens with both of them
    // gone.
    engine.StepFixed();
    states.returning = true;
    keys.SetCoins("10");
    line->OnTriggerEnter(Arrival("Player", 2));
    EXPECT_EQ(keys.GetCoins(), "12");
    EXPECT_TRUE(arrivals.front()->arrived);
}

// `keys` still has its own store, so the empty text read from it shows that the wallet wrote
// nothing. The run is completed all the same, which keeps a missing wallet store from holding up
// the end.
TEST_F(HomeLineTest, WithoutTheKeyStoreTheWalletNeitherBanksNorRaises) {
    wallet.gameKeys = nullptr;
    states.returning = true;
    line->OnTriggerEnter(Arrival("Player", 5));
    EXPECT_EQ(keys.GetCoins(), "");
    EXPECT_EQ(log, (std::vector<std::string>{"complete(0)"}));
}

// The fall from 1.5 takes 30 frames at 0.05 a frame, so 15 frames leave 0.75, and the tolerance of
// 0.05 allows for one frame more or less.
TEST_F(HomeLineTest, TheRunnerIsBroughtToHeightZeroInHalfASecond) {
    states.returning = true;
    BoxCollider& runner = Arrival("Player", 1, true, {0.3f, 1.5f, 2.0f});
    Transform& t = runner.transform();
    line->OnTriggerEnter(runner);
    for (int i = 0; i < 15; ++i) engine.StepFixed();  // a quarter of a second: half way, linearly
    EXPECT_NEAR(t.position().y, 0.75f, 0.05f);
    // These bring the total to 35 frames, five past the end, so the runner must also stay at 0
    // once there. The other two axes must keep their values throughout.
    for (int i = 0; i < 20; ++i) engine.StepFixed();
    EXPECT_NEAR(t.position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(t.position().x, 0.3f, 1e-5f);
    EXPECT_NEAR(t.position().z, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace hh
