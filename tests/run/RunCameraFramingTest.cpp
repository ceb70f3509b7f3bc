// The run camera's framing: the follow's values blend from the low to the tall framing by the height
// of the followed runner's pile, glide there, mirror their side after the turn back and give way to
// the dance framing when the run is completed.

#include <gtest/gtest.h>

#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "presentation/SmoothFollow.h"
#include "run/CharacterCollectableHandler.h"
#include "run/RunCameraFraming.h"

namespace hh {
namespace {

// Drives the camera framing through whole frames and compares the values it writes into the follow
// with the expected shot. The follow's target leads to the carrier on the runner above it, the
// carrier's coins give a pile height, and that height picks a blend between the low and tall
// shots. The turn back and level complete channels then change the side or replace the blend
// altogether. Tests set the target themselves, since the fixture leaves it empty, and run many
// frames wherever a settled value is needed.
class RunCameraFramingTest : public ::testing::Test {
  protected:
    RunCameraFramingTest() {
        scene.BeginBatch();
        // The bucket sits off the runner's origin on purpose: a pile height measured from the
        // runner instead of the bucket would read 0.9 too much.
        bucket.transform().SetLocalPosition({0.0f, 0.9f, -0.1f});
        carrier = &runner.AddComponent<CharacterCollectableHandler>(CharacterCollectableHandler::Links{
            .playerCredentialsAsset = character,
            .GameOverEvent = gameOver,
            .SendCoinWithAnimationEvent = sendCoin,
            .LevelCompleteEvent = levelComplete,
        });
        carrier->characterBucket = &bucket;
        follow = &cameraObject.AddComponent<SmoothFollow>();
        framing = &cameraObject.AddComponent<RunCameraFraming>(
            RunCameraFraming::Links{.CharcterTurnBackEvent = turnBack, .LevelCompleteEvent = levelComplete});
        framing->follow = follow;
        framing->low = {.distance = 4.0f, .height = 2.0f, .sideOffset = 0.5f, .lookAhead = 3.0f};
        framing->tall = {
            .distance = 8.0f, .height = 6.0f, .sideOffset = 1.5f, .lookAhead = 9.0f, .lookUp = -1.0f};
        framing->dance = {.distance = 5.0f, .height = 1.0f, .lookUp = 2.0f, .LeftRightValue = -160.0f};
        // The pile height at which the blend reaches the tall shot. A pile of 1 gives 1 / 4 = 0.25
        // of the way, and anything above 4 stays at the full share.
        framing->tallPile = 4.0f;
        scene.EndBatch();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
    // Stacks coins on the bucket up to `height` above it.
    void Pile(float height, int coins) {
        // Spreads the coins evenly from the bucket to the full height: with height 3 and 12 coins,
        // the last one sits at 3 * 11 / 11 = 3. At least two coins are needed, as one would divide
        // zero by zero. Coins are added to those already carried, not swapped for them.
        for (int i = 0; i < coins; ++i) {
            GameObject& coin = bucket.CreateChild("Coin");
            coin.transform().SetLocalPosition({0.0f, height * static_cast<float>(i) / (coins - 1), 0.0f});
            carrier->collectables.emplace_back(&coin);
        }
    }
    void ExpectFollow(const RunCameraFraming::Shot& s, const std::string& what) const {
        SCOPED_TRACE(what);
        EXPECT_NEAR(follow->distance, s.distance, 1e-3f);
        EXPECT_NEAR(follow->height, s.height, 1e-3f);
        EXPECT_NEAR(follow->sideOffset, s.sideOffset, 1e-3f);
        EXPECT_NEAR(follow->lookAhead, s.lookAhead, 1e-3f);
        EXPECT_NEAR(follow->lookUp, s.lookUp, 1e-3f);
        EXPECT_NEAR(follow->LeftRightValue, s.LeftRightValue, 1e-3f);
    }

    // The channels and the character asset precede the engine, so they are still alive when the
    // scene's components are destroyed.
    DelegateEventAsset turnBack;
    DelegateWithTimeEventAsset levelComplete;
    PlayerCredentialsAsset character;
    DelegateWithTimeEventAsset gameOver;
    DelegateEventWithObjectAsset sendCoin;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    GameObject& runner = scene.CreateGameObject("Runner");
    GameObject& model = runner.CreateChild("Model");
    // The target and the bucket are siblings below the model, while the carrier sits on the
    // runner, so the framing has to look up the target's ancestors to find it.
    GameObject& target = model.CreateChild("CameraTarget");
    GameObject& bucket = model.CreateChild("Bucket");
    GameObject& cameraObject = scene.CreateGameObject("RunCamera");
    CharacterCollectableHandler* carrier = nullptr;
    SmoothFollow* follow = nullptr;
    RunCameraFraming* framing = nullptr;
};

TEST_F(RunCameraFramingTest, ThePileHeightBlendsTheLowAndTallFramings) {
    follow->targetPosition = &target;
    struct Case {
        const char* what;
        float pile;   // units above the bucket
        float share;  // of the way from low to tall
    };
    const Case cases[] = {{"no pile", 0.0f, 0.0f},
                          {"a quarter", 1.0f, 0.25f},
                          {"three quarters", 3.0f, 0.75f},
                          {"taller than tall", 6.0f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Pile only adds coins, so each case first empties the list, and does so before the next
        // frame can read references to destroyed coins.
        for (const Ref<GameObject>& coin : carrier->collectables) scene.Destroy(*coin.get());
        carrier->collectables.clear();
        Frames(1);
        if (c.pile > 0.0f) Pile(c.pile, 12);
        // Ten seconds at 60 steps each, long enough for the glide to come within the 1e-3
        // tolerance.
        Frames(600);
        EXPECT_NEAR(framing->PileHeight(), c.pile, 1e-4f);
        const auto& lo = framing->low;
        const auto& hi = framing->tall;
        // For a quarter share the distance is 4 + (8 - 4) * 0.25 = 5.
        auto mix = [&](float a, float b) { return a + (b - a) * c.share; };
        ExpectFollow(
            {mix(lo.distance, hi.distance), mix(lo.height, hi.height), mix(lo.sideOffset, hi.sideOffset),
             mix(lo.lookAhead, hi.lookAhead), mix(lo.lookUp, hi.lookUp), 0.0f},
            "settled");
    }
}

TEST_F(RunCameraFramingTest, ANewPileHeightIsGlidedToNotJumpedTo) {
    follow->targetPosition = &target;
    Frames(2);
    ExpectFollow(framing->low, "the run starts on the low framing");
    // Exactly the tall pile height, so the goal is the whole tall shot and the height has to
    // travel from 2 to 6.
    Pile(4.0f, 20);
    Frames(1);
    EXPECT_GT(follow->height, framing->low.height);
    // A tenth of that travel is 0.4, so the first frame must leave the height between 2 and 2.4.
    EXPECT_LT(follow->height - framing->low.height, 0.1f * (framing->tall.height - framing->low.height))
        << "one frame moves a small step";
    Frames(30);
    EXPECT_LT(follow->height, framing->tall.height - 0.5f) << "still on its way after half a second";
    Frames(300);
    ExpectFollow(framing->tall, "there in the end");
}

TEST_F(RunCameraFramingTest, TheTurnBackMirrorsTheSideAndTheCompletionTurnsToTheDance) {
    follow->targetPosition = &target;
    // Half the tall pile height gives a share of 0.5: side offset 0.5 + 1.0 * 0.5 = 1 and distance
    // 4 + 4 * 0.5 = 6.
    Pile(2.0f, 10);
    Frames(600);
    const float side = follow->sideOffset;
    ASSERT_GT(side, 0.0f);

    turnBack.Raise();
    Frames(600);
    EXPECT_NEAR(follow->sideOffset, -side, 1e-3f) << "the same side of the course, seen the other way";
    EXPECT_NEAR(follow->distance, 6.0f, 1e-3f) << "the rest of the framing stays";

    levelComplete.Raise(0.0f);
    Frames(600);
    ExpectFollow(framing->dance, "the dance");
    // A pile this high would pull the camera to the tall shot if its height still counted.
    Pile(4.0f, 5);  // coins flying off to the counter change nothing now
    Frames(60);
    ExpectFollow(framing->dance, "still the dance");
}

TEST_F(RunCameraFramingTest, WithoutATargetOrACarrierTheFollowIsLeftAloneOrFramedLow) {
    // A value found in none of the three shots, so any write by the framing would show.
    follow->distance = 10.0f;
    Frames(10);
    EXPECT_FLOAT_EQ(follow->distance, 10.0f) << "the menu: no target, nothing to frame";

    GameObject& loner = scene.CreateGameObject("SomethingElse");
    follow->targetPosition = &loner;
    Pile(4.0f, 10);  // the runner's pile, but the camera follows something that carries none
    Frames(600);
    EXPECT_FLOAT_EQ(framing->PileHeight(), 0.0f);
    ExpectFollow(framing->low, "no carrier");

    // The coins stacked earlier are still on the runner, so finding the carrier again is enough to
    // reach the tall shot.
    follow->targetPosition = &target;
    Frames(600);
    ExpectFollow(framing->tall, "the carrier found again when the target changes");
}

}  // namespace
}  // namespace hh
