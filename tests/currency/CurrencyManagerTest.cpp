// Coin counter refreshes, played frame by frame on a real engine: requests on the refresh channel reach
// the counter text through the manager's delayed delivery of the stored wallet.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/Channel.h"
#include "currency/CurrencyManager.h"
#include "currency/CurrencyUIManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "support/ChannelProbe.h"

namespace hh {
namespace {

class CurrencyManagerTest : public ::testing::Test {
  protected:
    CurrencyManagerTest() { keys.SetStore(&store); }

    // The manager and the counter, as a scene builds them; the scene's first frame is not run yet.
    void Build() {
        GameObject& object = scene.CreateGameObject("Currency");
        scene.BeginBatch();
        manager = &object.AddComponent<CurrencyManager>(CurrencyManager::Links{
            .CallToUpdateCoinsEvent = CallToUpdateCoinsEvent,
            .WalletChangedEvent = WalletChangedEvent,
            .UpdateCoinsUIEvent = UpdateCoinsUIEvent,
            .gameKeysAsset = keys,
            .showGameCurrentEvent = showGameCurrentEvent,
        });
        GameObject& counter = scene.CreateGameObject("CoinCounter");
        coinText = &counter.AddComponent<Text>();
        ui = &counter.AddComponent<CurrencyUIManager>(CurrencyUIManager::Links{UpdateCoinsUIEvent});
        ui->CoinText = coinText;
        scene.EndBatch();
        delivered = &testing::ListenTo(scene, UpdateCoinsUIEvent, "delivered");
        shown = &testing::ListenTo(scene, showGameCurrentEvent, "show");
    }
    // Built, with the start-up refresh delivered.
    void BuildAndSettle() {
        Build();
        engine.StepFixed();
        engine.StepFixed();
        ASSERT_EQ(delivered->count(), 1u);
        delivered->calls.clear();
    }
    void RunFor(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / engine.settings.fixedDeltaTime));
        for (int i = 0; i < frames; ++i) engine.StepFixed();
    }
    // The frames until the next delivery, or -1 when none comes within `maxFrames`.
    int FramesUntilDelivery(int maxFrames = 600) {
        const size_t before = delivered->count();
        for (int i = 1; i <= maxFrames; ++i) {
            engine.StepFixed();
            if (delivered->count() > before) return i;
        }
        return -1;
    }
    [[nodiscard]] std::vector<std::string> Deliveries() const {
        std::vector<std::string> out;
        for (const auto& [value] : delivered->calls) out.push_back(value);
        return out;
    }

    MemoryPreferenceStore store;
    GameKeysAsset keys;
    DelegateWithFloatAndBoolAsset CallToUpdateCoinsEvent;
    DelegateWithStringAsset WalletChangedEvent;
    DelegateWithStringAsset UpdateCoinsUIEvent;
    DelegateEventAsset showGameCurrentEvent;
    Engine engine;
    // Initialised from `engine`, so it must stay declared after it. The store, keys and channels
    // come before the engine and therefore outlive it at teardown.
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    CurrencyManager* manager = nullptr;
    CurrencyUIManager* ui = nullptr;
    Text* coinText = nullptr;
    testing::ProbeOf<DelegateWithStringAsset>* delivered = nullptr;
    testing::ProbeOf<DelegateEventAsset>* shown = nullptr;
};

// A null wallet skips SetCoins altogether, which keeps "never stored" apart from "stored as an
// empty string"; both end up showing an empty counter.
struct StartCase {
    const char* wallet;  // nullptr: never stored
    const char* shown;
};

class CurrencyManagerStartTest : public CurrencyManagerTest,
                                 public ::testing::WithParamInterface<StartCase> {};

TEST_P(CurrencyManagerStartTest, OnSceneStartTheCounterShowsTheStoredWalletOnTheNextFrame) {
    if (GetParam().wallet != nullptr) keys.SetCoins(GetParam().wallet);
    Build();
    // The marker text tells an untouched counter from one that was written with an empty string,
    // which two of the cases expect.
    coinText->text = "before";
    engine.StepFixed();  // the first frame asks for the refresh
    EXPECT_EQ(coinText->text, "before");
    EXPECT_TRUE(manager->callUpdateCoins);
    engine.StepFixed();
    EXPECT_EQ(coinText->text, GetParam().shown);
    EXPECT_FALSE(manager->callUpdateCoins);
    EXPECT_EQ(shown->count(), 0u) << "the start-up refresh is not animated";
}

// Digits are cut, not rounded: 1999999 shows as 1.9 M and 12345 as 12.3 K. Below a thousand the
// wallet is shown as it is.
INSTANTIATE_TEST_SUITE_P(Wallets, CurrencyManagerStartTest,
                         ::testing::Values(StartCase{"12345", "12.3 K"}, StartCase{"999", "999"},
                                           StartCase{"1999999", "1.9 M"}, StartCase{"", ""},
                                           StartCase{nullptr, ""}));

TEST_F(CurrencyManagerTest, RequestsWhileOneIsPendingAreDroppedAndTheDeliveryReadsTheLatestWallet) {
    keys.SetCoins("500");
    BuildAndSettle();

    // Two purchases in one frame: each stores the wallet and asks.
    keys.SetCoins("400");
    // This request takes the only pending place, so the one raised after storing 250 is dropped.
    // 250 still appears because the wallet is read at delivery, not at the request.
    CallToUpdateCoinsEvent.Raise(0.0f, false);
    keys.SetCoins("250");
    CallToUpdateCoinsEvent.Raise(0.0f, false);
    EXPECT_EQ(FramesUntilDelivery(), 1);
    // Three seconds is longer than the 1.5 s animated wait, so a request that had been queued
    // instead of dropped would show up as a second entry.
    RunFor(3.0f);
    EXPECT_EQ(Deliveries(), std::vector<std::string>{"250"});
    EXPECT_EQ(coinText->text, "250");

    // A change made after the request but before the delivery is the one shown.
    CallToUpdateCoinsEvent.Raise(0.0f, false);
    keys.SetCoins("123456");
    engine.StepFixed();
    EXPECT_EQ(coinText->text, "123.4 K");
}

TEST_F(CurrencyManagerTest, ARequestWaitsItsTimeOrOneAndAHalfSecondsWhenAnimated) {
    struct Case {
        float time;
        bool animation;
        int frames;  // at 60 frames a second
    };
    BuildAndSettle();
    // An animated request ignores its time argument: both 0 and 3 s give 1.5 × 60 = 90 frames. A
    // plain request for 0 s still waits for the next frame.
    for (const Case& c :
         {Case{0.0f, false, 1}, Case{0.5f, false, 30}, Case{0.0f, true, 90}, Case{3.0f, true, 90}}) {
        SCOPED_TRACE(::testing::Message() << c.time << (c.animation ? " animated" : " plain"));
        // Cleared each round so that the count belongs to this request alone.
        shown->calls.clear();
        CallToUpdateCoinsEvent.Raise(c.time, c.animation);
        EXPECT_EQ(shown->count(), c.animation ? 1u : 0u) << "the animated request is announced at once";
        EXPECT_EQ(FramesUntilDelivery(), c.frames);
        EXPECT_FALSE(manager->callUpdateCoins);
    }
}

// Whichever request comes first sets the timing, and the dropped one is not announced on the show
// channel either.
TEST_F(CurrencyManagerTest, AnAnimatedRequestDuringAPlainOneIsDroppedAndViceVersa) {
    BuildAndSettle();
    CallToUpdateCoinsEvent.Raise(0.0f, false);
    CallToUpdateCoinsEvent.Raise(0.0f, true);
    EXPECT_EQ(shown->count(), 0u);
    EXPECT_EQ(FramesUntilDelivery(), 1) << "the counter changes on the next frame, not after 1.5 s";

    CallToUpdateCoinsEvent.Raise(0.0f, true);
    RunFor(1.0f);
    CallToUpdateCoinsEvent.Raise(0.0f, false);
    // The animated wait is 90 frames and 60 have passed, leaving 30.
    EXPECT_EQ(FramesUntilDelivery(), 30) << "the plain request does not bring the animated one forward";
    RunFor(3.0f);
    // One delivery for each accepted request; neither dropped one arrives later.
    EXPECT_EQ(delivered->count(), 2u);
}

TEST_F(CurrencyManagerTest, StoppedGameTimeHoldsTheDelivery) {
    keys.SetCoins("77");
    BuildAndSettle();
    CallToUpdateCoinsEvent.Raise(0.0f, true);
    RunFor(1.0f);
    Time::SetTimeScale(0.0f);
    // The engine still steps 600 frames here, but the wait counts scaled game time and so makes no
    // progress.
    RunFor(10.0f);
    EXPECT_EQ(delivered->count(), 0u);
    Time::SetTimeScale(1.0f);
    // The wait resumes where it stopped: 90 frames minus the 60 already run.
    EXPECT_EQ(FramesUntilDelivery(), 30);
}

TEST_F(CurrencyManagerTest, WithNobodyOnTheCounterChannelTheRefreshStillEnds) {
    keys.SetCoins("9");
    Build();
    // Both listeners go before the first frame, so the start-up refresh has no receiver. `ui` must
    // not be used afterwards, nor `delivered` until it is reassigned below.
    scene.Destroy(ui->gameObject());
    scene.Destroy(delivered->gameObject());
    RunFor(0.1f);
    EXPECT_FALSE(manager->callUpdateCoins);

    delivered = &testing::ListenTo(scene, UpdateCoinsUIEvent, "delivered");
    CallToUpdateCoinsEvent.Raise(0.0f, false);
    EXPECT_EQ(FramesUntilDelivery(), 1);
    EXPECT_EQ(Deliveries(), std::vector<std::string>{"9"});
}

TEST_F(CurrencyManagerTest, ADeliveryLostToDeactivationDoesNotBlockLaterRefreshes) {
    keys.SetCoins("5");
    BuildAndSettle();
    CallToUpdateCoinsEvent.Raise(0.0f, true);
    RunFor(0.5f);
    manager->gameObject().SetActive(false);     // the pending delivery stops with the object
    CallToUpdateCoinsEvent.Raise(0.0f, false);  // an inactive object cannot start one
    RunFor(2.0f);
    EXPECT_EQ(delivered->count(), 0u);

    manager->gameObject().SetActive(true);
    keys.SetCoins("6");
    CallToUpdateCoinsEvent.Raise(0.0f, false);
    // The lost animated delivery still had 60 of its 90 frames to go, so an arrival after one
    // frame can only come from the new request.
    EXPECT_EQ(FramesUntilDelivery(), 1);
    EXPECT_EQ(coinText->text, "6");
}

TEST_F(CurrencyManagerTest, TheManagerSubscribesOnceAndLetsGoWhenDestroyed) {
    BuildAndSettle();
    // Switching the object off and on must not add a second subscription, or one request would
    // reach the manager twice.
    manager->gameObject().SetActive(false);
    manager->gameObject().SetActive(true);
    EXPECT_EQ(CallToUpdateCoinsEvent.SubscriberCount(), 1u);

    scene.Destroy(manager->gameObject());
    engine.StepFixed();
    EXPECT_FALSE(CallToUpdateCoinsEvent.HasSubscribers());
    CallToUpdateCoinsEvent.Raise(0.0f, false);
    EXPECT_EQ(FramesUntilDelivery(60), -1);
}

// A banking raises the new amount: shown after the animated delay as raised, not read from the store;
// a purchase's request in the meantime makes the store the truth again.
TEST_F(CurrencyManagerTest, TheWalletsChangeShowsTheAmountItRaisedUnlessAPurchaseAsksSince) {
    keys.SetCoins("40");
    BuildAndSettle();
    keys.SetCoins("7");  // the store differs from what the change says, to tell the two apart
    WalletChangedEvent.Raise("52");
    EXPECT_EQ(shown->count(), 1u) << "the fly-in starts with the change";
    EXPECT_EQ(FramesUntilDelivery(), static_cast<int>(std::lround(CurrencyManager::kAnimatedDelay * 60.0f)));
    EXPECT_EQ(Deliveries(), std::vector<std::string>{"52"});

    delivered->calls.clear();
    WalletChangedEvent.Raise("60");
    CallToUpdateCoinsEvent.Raise(0.0f, false);  // dropped while the change is pending, yet it counts
    EXPECT_GT(FramesUntilDelivery(), 0);
    EXPECT_EQ(Deliveries(), std::vector<std::string>{"7"});

    delivered->calls.clear();
    WalletChangedEvent.Raise("61");
    EXPECT_GT(FramesUntilDelivery(), 0);
    CallToUpdateCoinsEvent.Raise(0.0f, false);
    EXPECT_GT(FramesUntilDelivery(), 0);
    EXPECT_EQ(Deliveries(), (std::vector<std::string>{"61", "7"})) << "a delivered change is forgotten";
}

}  // namespace
}  // namespace hh
