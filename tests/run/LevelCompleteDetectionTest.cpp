// The home line: it banks the pile into the wallet once, only for the returning runner, raises the
// counter refresh and the completion, and brings the runner down to height 0.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "core/BoolAsset.h"
#include "core/DelegateWithFloatAndBoolAsset.h"
#include "core/DelegateWithTimeEventAsset.h"
#include "core/Tags.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"
#include "run/CharacterCollectableHandler.h"
#include "run/LevelCompleteDetection.h"
#include "support/ChannelProbe.h"

namespace hh {
namespace {

// Checks the finish trigger by calling OnTriggerEnter with colliders built by Arrival, on a
// LevelCompleteDetection that SetUp wires to a wallet, the returning flag and two event channels
// sharing one log. A contact counts when the flag is set and the object is tagged Player and
// carries a pile. It then adds the size of the pile to the stored coins, raises the refresh before
// the completion, and sets stop, after which further contacts are ignored. Engine frames matter
// only for destroying the probes and for the runner's descent.
class HomeLineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixture is built anew for each test, store included, so no test sees the wallet of
        // another.
        keys.SetStore(&store);
        line = &scene.CreateGameObject("HomeLine").AddComponent<LevelCompleteDetection>();
        line->characterReturningCause = &returning;
        line->LevelCompleteEvent = &complete;
        line->GameKeys = &keys;
        line->CallToUpdateCoinsEvent = &refresh;
        completeProbe = &testing::ListenTo(scene, complete, "complete", &log);
        refreshProbe = &testing::ListenTo(scene, refresh, "refresh", &log);
    }

    // A collider object tagged `tag`, standing at `position`, with a pile of `coins` when asked.
    BoxCollider& Arrival(const std::string& tag, int coins, bool withPile = true,
                         glm::vec3 position = {0.3f, 1.5f, 2.0f}) {
        GameObject& runner = scene.CreateGameObject("Runner");
        runner.tag = tag;
        runner.transform().SetPosition(position);
        auto& collider = runner.AddComponent<BoxCollider>();
        // Leaving the pile out is not the same as a pile of 0 coins: without the handler the
        // arrival is ignored, while an empty pile still completes the run.
        if (withPile) {
            auto& pile = runner.AddComponent<CharacterCollectableHandler>();
            for (int i = 0; i < coins; ++i) pile.collectables.emplace_back(runner.CreateChild("PileCoin"));
        }
        return collider;
    }

    // The store, the assets and the log come before the engine because members are destroyed in
    // reverse order: the scene's objects still point at them while the engine is torn down.
    MemoryPreferenceStore store;
    GameKeysAsset keys;
    BoolAsset returning;
    DelegateWithTimeEventAsset complete;
    DelegateWithFloatAndBoolAsset refresh;
    std::vector<std::string> log;
    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    LevelCompleteDetection* line = nullptr;
    testing::ProbeOf<DelegateWithTimeEventAsset>* completeProbe = nullptr;
    testing::ProbeOf<DelegateWithFloatAndBoolAsset>* refreshProbe = nullptr;
};

TEST_F(HomeLineTest, OnTheWayOutItDoesNothingHoweverOften) {
    keys.SetCoins("50");
    BoxCollider& runner = Arrival("Player", 7);
    for (int i = 0; i < 3; ++i) line->OnTriggerEnter(runner);
    // A missing flag has to count as not returning.
    line->characterReturningCause = nullptr;
    line->OnTriggerEnter(runner);
    EXPECT_EQ(keys.GetCoins(), "50");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(line->stop) << "still armed for the way home";
}

TEST_F(HomeLineTest, OnTheWayHomeItBanksThePileOnceAndAnnouncesTheEnd) {
    // Coins are kept as text. 999 + 12 = 1011 gains a digit, so the sum only comes out if the text
    // is turned into a number and back.
    keys.SetCoins("999");
    returning.value = true;
    BoxCollider& runner = Arrival("Player", 12);
    line->OnTriggerEnter(runner);
    EXPECT_EQ(keys.GetCoins(), "1011");
    EXPECT_EQ(log, (std::vector<std::string>{"refresh(0,true)", "complete(0)"}));
    EXPECT_TRUE(line->stop);

    line->OnTriggerEnter(runner);
    // A fresh runner with 5 coins would make 1016, so the unchanged wallet shows that the line
    // itself is spent, not just the first runner.
    line->OnTriggerEnter(Arrival("Player", 5));
    EXPECT_EQ(keys.GetCoins(), "1011") << "it never fires twice";
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(HomeLineTest, AnEmptyPileStillCompletesTheRunAndAnEmptyWalletBecomesZero) {
    returning.value = true;
    // Nothing has been stored yet and the wallet reads as empty text, which banking has to take as
    // 0.
    ASSERT_EQ(keys.GetCoins(), "");
    line->OnTriggerEnter(Arrival("Player", 0));
    EXPECT_EQ(keys.GetCoins(), "0");
    EXPECT_EQ(log, (std::vector<std::string>{"refresh(0,true)", "complete(0)"}));
}

TEST_F(HomeLineTest, APlayerTaggedPartWithoutAPileNeitherTripsNorDisarmsIt) {
    returning.value = true;
    keys.SetCoins("3");
    // The two arrivals are refused for different reasons: the first has the tag but no pile, the
    // second a pile but another tag. Neither sets stop, so the proper arrival below still banks 3
    // + 4 = 7.
    line->OnTriggerEnter(Arrival("Player", 0, /*withPile=*/false));
    line->OnTriggerEnter(Arrival("Coin", 4));
    EXPECT_EQ(keys.GetCoins(), "3");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(line->stop);
    line->OnTriggerEnter(Arrival("Player", 4));
    EXPECT_EQ(keys.GetCoins(), "7");
}

TEST_F(HomeLineTest, CoinsAreBankedEvenWithNobodyListening) {
    scene.Destroy(completeProbe->gameObject());
    scene.Destroy(refreshProbe->gameObject());
    // The step lets the destruction take effect, so that both channels really have no listener
    // left when the runner arrives.
    engine.StepFixed();
    returning.value = true;
    keys.SetCoins("10");
    line->OnTriggerEnter(Arrival("Player", 2));
    EXPECT_EQ(keys.GetCoins(), "12");
    EXPECT_TRUE(line->stop);
}

TEST_F(HomeLineTest, TheRunnerIsBroughtToHeightZeroInHalfASecond) {
    returning.value = true;
    BoxCollider& runner = Arrival("Player", 1, true, {0.3f, 1.5f, 2.0f});
    Transform& t = runner.transform();
    line->OnTriggerEnter(runner);
    for (int i = 0; i < 15; ++i) engine.StepFixed();  // a quarter of a second: half way, linearly
    // The tolerance equals one frame of the descent, 1.5 / 30 = 0.05.
    EXPECT_NEAR(t.position().y, 0.75f, 0.05f);
    // 35 frames in all are more than the 30 the descent takes, so the height must have settled at
    // 0 without going below it, and x and z must not have moved.
    for (int i = 0; i < 20; ++i) engine.StepFixed();
    EXPECT_NEAR(t.position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(t.position().x, 0.3f, 1e-5f);
    EXPECT_NEAR(t.position().z, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace hh
