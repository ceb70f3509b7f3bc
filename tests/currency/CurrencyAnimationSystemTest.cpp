// The coin fly-in, played frame by frame on a real engine: coins sent on the channel fly one after
// the other into the coin counter and are switched off there. The last test plays a whole completed
// run with the real runner, the home line and the coin counter.

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "content/SharedAssets.h"
#include "core/Channel.h"
#include "currency/CurrencyAnimationSystem.h"
#include "currency/CurrencyManager.h"
#include "currency/CurrencyUIManager.h"
#include "currency/Wallet.h"
#include "persistence/GameKeysAsset.h"
#include "platform/app/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "run/CharacterCollectableHandler.h"
#include "support/PickupCourse.h"
#include "track/LevelCompleteDetection.h"

namespace hh {
namespace {

// One StepFixed is a sixtieth of a second, so the waits below convert exactly: 0.05 s is 3 frames,
// 0.75 s is 45 and 1.25 s is 75.
constexpr int kFramesPerSecond = 60;

// Degrees between two rotations.
float AngleBetween(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negative are the same rotation, hence the absolute value. Rounding can
    // lift the dot product of unit quaternions just above 1, where acos gives NaN, hence the
    // clamp. For a 120 degree turn the dot product is 0.5, acos gives 60 degrees, and doubling
    // gives 120.
    const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat Euler(float x, float y, float z) { return glm::quat(glm::radians(glm::vec3(x, y, z))); }

// A raise on the channel makes the component hang the coin under the counter at once; the flight
// itself then needs engine frames. The tests therefore check parent and start place right after
// Raise, and motion after stepping. The event is declared before the engine, so it still exists
// while the engine and its components are torn down.
class CurrencyAnimationSystemTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The counter is moved, turned and scaled so that local and world values differ. With an
        // identity transform, a coin that lost its world place when reparented could go unnoticed.
        counter.transform().SetPosition({2.0f, 5.0f, 10.0f});
        counter.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
        counter.transform().SetLocalScale(glm::vec3(0.5f));
        bucket.transform().SetPosition({0.0f, 1.0f, 3.0f});

        scene.BeginBatch();
        flyIn = &scene.CreateGameObject("FlyIn").AddComponent<CurrencyAnimationSystem>(
            CurrencyAnimationSystem::Links{SendCoinWithAnimationEvent});
        flyIn->Parent = &counter;
        scene.EndBatch();
        // The component gets its first frame before a test raises anything.
        engine.StepFixed();
    }

    // `count` coins stacked in the bucket, as the runner carries them.
    std::vector<GameObject*> Pile(int count) {
        std::vector<GameObject*> coins;
        for (int i = 0; i < count; ++i) {
            GameObject& coin = scene.CreateGameObject("Coin");
            // False keeps the local values instead of the world place; the next line then sets the
            // coin's height in the pile.
            coin.transform().SetParent(&bucket.transform(), false);
            coin.transform().SetLocalPosition({0.0f, 0.069f * static_cast<float>(i), 0.0f});
            coins.push_back(&coin);
        }
        return coins;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    DelegateEventWithObjectAsset SendCoinWithAnimationEvent;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    GameObject& counter = scene.CreateGameObject("CoinCounter");
    GameObject& bucket = scene.CreateGameObject("Bucket");
    CurrencyAnimationSystem* flyIn = nullptr;
};

TEST_F(CurrencyAnimationSystemTest, TwentyCoinsFlyInOneAfterTheOtherAndAreSwitchedOffInTurn) {
    constexpr int kCoins = 20;
    const std::vector<GameObject*> coins = Pile(kCoins);
    std::vector<glm::vec3> worldBefore;
    // World places must be read before the raises, because a raise changes the parent immediately.
    for (GameObject* c : coins) worldBefore.push_back(c->transform().position());

    for (GameObject* c : coins) SendCoinWithAnimationEvent.Raise(c);

    std::vector<glm::vec3> start;
    for (int k = 0; k < kCoins; ++k) {
        SCOPED_TRACE(k);
        Transform& t = coins[k]->transform();
        EXPECT_EQ(t.parent(), &counter.transform());
        EXPECT_NEAR(glm::distance(t.position(), worldBefore[k]), 0.0f, 1e-4f) << "it keeps its world place";
        start.push_back(t.localPosition());
        // The start has to be clearly away from the counter's origin, or the later checks for
        // arrival at zero would prove nothing. Here the coins are about 8 world units away, which
        // is about 16 in the space of a counter scaled by 0.5.
        ASSERT_GT(glm::length(start.back()), 1.0f);
    }
    // Each accepted coin adds 0.05 s to the shared delay: 20 * 0.05 = 1.
    EXPECT_NEAR(flyIn->total, 1.0f, 1e-5f);

    // What every coin looks like after each frame, for the first 140 frames.
    struct Look {
        glm::vec3 position;
        glm::quat rotation;
        glm::vec3 scale;
        bool active;
    };
    // Indexed by coin, then by frame. 140 frames are enough, as the last check reads frame 136: 3
    // * 20 + 75 + 1.
    std::vector<std::vector<Look>> looks(kCoins);
    for (int f = 1; f <= 140; ++f) {
        engine.StepFixed();
        for (int k = 0; k < kCoins; ++k) {
            const Transform& t = coins[k]->transform();
            looks[k].push_back(
                {t.localPosition(), t.localRotation(), t.localScale(), coins[k]->activeSelf()});
        }
    }
    // Frames count from 1, the first step after the raises, while the vector counts from 0.
    const auto at = [&](int k, int frame) -> const Look& { return looks[k][static_cast<size_t>(frame - 1)]; };

    for (int k = 0; k < kCoins; ++k) {
        SCOPED_TRACE(k);
        // A coin waits for the sum gathered before it was added, so coin 0 leaves at once and coin
        // 19 after 57 frames.
        const int startFrame = 3 * k;  // 0.05 s apart
        // Coin 0 has no frame before its start, and looking one up would index outside the vector.
        if (k > 0) {
            EXPECT_NEAR(glm::distance(at(k, startFrame - 1).position, start[k]), 0.0f, 1e-5f) << "not yet";
        }
        // Linear: half way after half a second of flight.
        EXPECT_NEAR(glm::distance(at(k, startFrame + 30).position, start[k] * 0.5f), 0.0f, 1e-3f);
        // Under a counter scaled by 0.5, a coin of world size 1 gets local scale 2. It grows
        // evenly from there to 100 in 45 frames, so after 30 it is at 2 + 98 * 2 / 3, about 67.3.
        EXPECT_NEAR(at(k, startFrame + 30).scale.x, 1.0f / 0.5f + (100.0f - 2.0f) * (30.0f / 45.0f), 0.05f);
        // With 3 of 60 frames to go, 5 percent of the way is left. An eased ending would be at
        // another place here even if it matched at the half.
        EXPECT_NEAR(glm::distance(at(k, startFrame + 57).position, start[k] * 0.05f), 0.0f, 1e-3f);
        const Look& arrived = at(k, startFrame + kFramesPerSecond);
        EXPECT_NEAR(glm::length(arrived.position), 0.0f, 1e-4f);
        EXPECT_NEAR(AngleBetween(arrived.rotation, Euler(90.0f, 0.0f, 0.0f)), 0.0f, 0.1f);
        EXPECT_NEAR(at(k, startFrame + 45).scale.x, 100.0f, 1e-3f) << "it has grown in 0.75 s";
        EXPECT_EQ(arrived.scale, glm::vec3(100.0f)) << "on every axis";
        EXPECT_TRUE(arrived.active);

        // Switched off 0.05 * (k + 1) + 1.25 s after its call: 0.3 s after it arrived.
        const int offFrame = 3 * (k + 1) + 75;
        EXPECT_TRUE(at(k, offFrame - 1).active);
        EXPECT_FALSE(at(k, offFrame + 1).active);
    }
}

TEST_F(CurrencyAnimationSystemTest, TheCoinTurnsTheShortWayAtAnEvenPace) {
    const std::vector<GameObject*> coins = Pile(1);
    // With an unturned counter, the coin's local rotation equals its world rotation, so both can
    // be compared with the same start.
    counter.transform().SetEulerAngles(glm::vec3(0.0f));
    counter.transform().SetLocalScale(glm::vec3(1.0f));
    Transform& t = coins[0]->transform();
    t.SetEulerAngles({-150.0f, 0.0f, 0.0f});  // 120 degrees from (90, 0, 0) one way, 240 the other
    const glm::quat from = t.rotation();
    SendCoinWithAnimationEvent.Raise(coins[0]);
    Frames(30);
    // Half way along the short arc the coin is 60 degrees from both ends. Along the long one it
    // would be 120 degrees from both.
    EXPECT_NEAR(AngleBetween(t.localRotation(), from), 60.0f, 0.5f);
    EXPECT_NEAR(AngleBetween(t.localRotation(), Euler(90.0f, 0.0f, 0.0f)), 60.0f, 0.5f);
    Frames(30);
    EXPECT_NEAR(AngleBetween(t.localRotation(), Euler(90.0f, 0.0f, 0.0f)), 0.0f, 0.1f);
}

// The sum is not reset when the earlier coins are done. Two coins leave it at 0.1 s, so a third
// sent three seconds later still waits 6 frames.
TEST_F(CurrencyAnimationSystemTest, TheStartDelayKeepsGrowingForTheSceneLife) {
    const std::vector<GameObject*> coins = Pile(3);
    SendCoinWithAnimationEvent.Raise(coins[0]);
    SendCoinWithAnimationEvent.Raise(coins[1]);
    Frames(3 * kFramesPerSecond);
    ASSERT_FALSE(coins[1]->activeSelf());

    Transform& late = coins[2]->transform();
    SendCoinWithAnimationEvent.Raise(coins[2]);
    // Read after the raise, because the new parent changes the local position.
    const glm::vec3 start = late.localPosition();
    Frames(5);  // its start delay is 0.1 s
    EXPECT_NEAR(glm::distance(late.localPosition(), start), 0.0f, 1e-5f);
    Frames(1 + kFramesPerSecond);  // 1.1 s after its call
    EXPECT_NEAR(glm::length(late.localPosition()), 0.0f, 1e-4f);
    Frames(16);  // 1.37 s
    EXPECT_TRUE(coins[2]->activeSelf());
    Frames(3);  // 1.42 s: 0.15 + 1.25 is over
    EXPECT_FALSE(coins[2]->activeSelf());
    EXPECT_NEAR(flyIn->total, 0.15f, 1e-5f);
}

TEST_F(CurrencyAnimationSystemTest, TheCoinsOwnMotionIsPausedAndAnInactiveCoinIsSwitchedOn) {
    const std::vector<GameObject*> coins = Pile(2);
    Transform& bobbing = coins[0]->transform();
    // An endless bob writes the same local position as the flight, so the two would pull against
    // each other. The flight pauses it rather than killing it: the handle stays active but does
    // not play.
    TweenHandle bob = Tween::LocalMove(bobbing, {0.0f, 3.0f, 0.0f}, 0.4f).SetLoops(-1, LoopType::Yoyo);
    Frames(7);
    coins[1]->SetActive(false);

    SendCoinWithAnimationEvent.Raise(coins[0]);
    SendCoinWithAnimationEvent.Raise(coins[1]);
    EXPECT_TRUE(bob.IsActive());
    EXPECT_FALSE(bob.IsPlaying());
    EXPECT_TRUE(coins[1]->activeSelf());
    // The second coin starts 3 frames late, so after 63 frames both have arrived, and neither is
    // due to go off before frame 78.
    Frames(kFramesPerSecond + 3);
    EXPECT_NEAR(glm::length(bobbing.localPosition()), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(coins[1]->transform().localPosition()), 0.0f, 1e-4f);
}

TEST_F(CurrencyAnimationSystemTest, WithoutACoinOrACounterNothingMoves) {
    const std::vector<GameObject*> coins = Pile(1);
    SendCoinWithAnimationEvent.Raise(nullptr);
    EXPECT_EQ(flyIn->total, 0.0f);

    // A missing counter leaves the coin wholly alone: it keeps its parent, place and active state,
    // and does not lengthen the delay for later coins.
    flyIn->Parent = nullptr;
    SendCoinWithAnimationEvent.Raise(coins[0]);
    Frames(3 * kFramesPerSecond);
    EXPECT_EQ(coins[0]->transform().parent(), &bucket.transform());
    EXPECT_EQ(coins[0]->transform().localPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(coins[0]->activeSelf());
    EXPECT_EQ(flyIn->total, 0.0f);
}

TEST_F(CurrencyAnimationSystemTest, ACoinDestroyedOnItsWayLeavesTheOthersFlying) {
    const std::vector<GameObject*> coins = Pile(3);
    for (GameObject* c : coins) SendCoinWithAnimationEvent.Raise(c);
    Frames(20);
    // Coin 1 left at frame 3, so it is destroyed in mid-flight with its switch-off still to come.
    scene.Destroy(*coins[1]);
    Frames(2 * kFramesPerSecond);
    EXPECT_NEAR(glm::length(coins[2]->transform().localPosition()), 0.0f, 1e-4f);
    EXPECT_FALSE(coins[0]->activeSelf());
    EXPECT_FALSE(coins[2]->activeSelf());
}

TEST_F(CurrencyAnimationSystemTest, ItSubscribesOnceAndLetsGoWhenDestroyed) {
    // Toggling the object must not add a second subscription, which would handle every coin twice.
    flyIn->gameObject().SetActive(false);
    flyIn->gameObject().SetActive(true);
    EXPECT_EQ(SendCoinWithAnimationEvent.SubscriberCount(), 1u);
    scene.Destroy(flyIn->gameObject());
    Frames(1);
    EXPECT_FALSE(SendCoinWithAnimationEvent.HasSubscribers());
}

// A completed run: the real runner carries coins over the home line; the wallet grows, the pile flies
// into the counter and the counter shows the new wallet 1.5 s after the line.
TEST(CoinFlyInRunTest, ACompletedRunFliesThePileIntoTheCounterWhichChangesAfterOneAndAHalfSeconds) {
    testing::PickupCourse course;
    Assets& assets = course.assets;
    MemoryPreferenceStore store;
    GameKeysAsset keys;
    keys.SetStore(&store);
    // Six coins take 1995 to 2001, which changes the shown text from 1.9 K to 2.0 K. The display
    // cuts digits off, so 1995 does not already read 2.0 K.
    keys.SetCoins("1995");

    Scene& scene = course.scene;
    GameObject& counter = scene.CreateGameObject("CoinCounter");
    counter.transform().SetPosition({0.0f, 6.0f, -4.0f});
    scene.BeginBatch();
    GameChannels& channels = GameChannels::Of(assets);
    counter.AddComponent<CurrencyManager>(CurrencyManager::Links{
        .CallToUpdateCoinsEvent = channels.CallToUpdateCoinsEvent,
        .WalletChangedEvent = channels.WalletChangedEvent,
        .UpdateCoinsUIEvent = channels.UpdateCoinsUIEvent,
        .gameKeysAsset = keys,
        .showGameCurrentEvent = channels.showGameCurrentEvent,
    });
    // The wallet banks into the same key store that the counter's manager reads.
    assets.single<Wallet>().gameKeys = &keys;
    auto& text = counter.AddComponent<Text>();
    auto& ui = counter.AddComponent<CurrencyUIManager>(CurrencyUIManager::Links{channels.UpdateCoinsUIEvent});
    ui.CoinText = &text;
    auto& flyIn = counter.AddComponent<CurrencyAnimationSystem>(
        CurrencyAnimationSystem::Links{channels.SendCoinWithAnimationEvent});
    flyIn.Parent = &counter;
    auto& line = scene.CreateGameObject("HomeLine")
                     .AddComponent<LevelCompleteDetection>(
                         LevelCompleteDetection::Links{channels.HomeLineCrossedEvent});
    scene.EndBatch();
    // The manager asks for the start-up refresh in the first frame and the text changes in the
    // second.
    course.Frames(2);
    ASSERT_EQ(text.text, "1.9 K");

    std::vector<GameObject*> coins;
    for (int i = 0; i < 6; ++i)
        coins.push_back(&course.Place(*course.templates().coin, {0.0f, 0.5f, 2.0f + static_cast<float>(i)}));
    course.StartRun();
    // The last coin lies at z = 7, so past 9 the runner has gone by all six.
    ASSERT_GE(course.FramesUntil([&] { return course.runner.position().z > 9.0f; }), 0);
    course.gameState().SetMainMenuState();
    ASSERT_EQ(course.runner.root->GetComponent<CharacterCollectableHandler>()->GetCollectablesLength(), 6);

    course.gameState().returning = true;
    // The trigger is called directly, so no frame passes between the crossing and the checks after
    // it. The store holds the new amount at once, while the text waits 1.5 s.
    line.OnTriggerEnter(*course.runner.controller);
    EXPECT_EQ(keys.GetCoins(), "2001");
    for (GameObject* c : coins) EXPECT_EQ(c->transform().parent(), &counter.transform());

    course.Frames(89);
    EXPECT_EQ(text.text, "1.9 K");
    course.Frames(1);
    EXPECT_EQ(text.text, "2.0 K");
    for (GameObject* c : coins) EXPECT_NEAR(glm::length(c->transform().localPosition()), 0.0f, 1e-4f);
    // At frame 90 coin 3 has been off since frame 87 (3 * 4 + 75), and coin 5 stays on until 93.
    // Coin 4 is due at 90 itself, so it is not checked.
    EXPECT_FALSE(coins[3]->activeSelf());
    EXPECT_TRUE(coins[5]->activeSelf());
    course.Frames(4);  // 0.3 + 1.25 s after the line
    for (GameObject* c : coins) EXPECT_FALSE(c->activeSelf());
}

}  // namespace
}  // namespace hh
