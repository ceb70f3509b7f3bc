// Coin pickup, the pile on the runner's back, and what becomes of the pile at the end of a run,
// played by the real runner on a small course with real physics and the coin template.

#include <gtest/gtest.h>

#include <vector>

#include "content/SharedAssets.h"
#include "core/Channel.h"
#include "core/My_Vibration.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"
#include "run/CharacterCollectableHandler.h"
#include "run/CoinInfo.h"
#include "run/RagdollHandler.h"
#include "support/PickupCourse.h"

namespace hh {
namespace {

// Stands in for the receiver of the fly-in channel and keeps the coins in the order they arrive.
// It is a component because it subscribes with itself as the owner of the handler.
class FlyInLog : public Component {
  public:
    std::vector<GameObject*> coins;
    void On(GameObject* coin) { coins.push_back(coin); }
};

// Puts the real runner through coin pickups and run endings. The helpers offer two ways to build a
// pile: LayCoins with RunPast gathers coins one after another, while TakeAtOnce drops them all on
// the running runner. The load starts at 0 with a capacity of 2, so a pile of three is already too
// heavy.
class CharacterCollectableHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        My_Vibration::SetVibrator(&vibrator);
        handler = course.runner.root->GetComponent<CharacterCollectableHandler>();
        ASSERT_NE(handler, nullptr);
        course.live().StrengthOfHoldingCoins = 0;
        course.live().TotalStrengthOfHoldingCoins = 2;
    }
    void TearDown() override { My_Vibration::SetVibrator(nullptr); }

    // Coins one unit apart on the centre line, from z = 2 on.
    std::vector<GameObject*> LayCoins(int count) {
        // Five coins stand at z = 2, 3, 4, 5 and 6. The returned order is the order in which the
        // runner meets them, and tests compare the pile with it directly.
        std::vector<GameObject*> coins;
        for (int i = 0; i < count; ++i)
            coins.push_back(
                &course.Place(*course.templates().coin, {0.0f, 0.5f, 2.0f + static_cast<float>(i)}));
        return coins;
    }
    // Runs the runner through everything laid out up to z = 2 + count, then ends the run's movement.
    void RunPast(int count) {
        course.StartRun();
        // For five coins the run goes on past z = 8, two units beyond the last coin at 6, so every
        // coin has been met. Leaving game play then stops the runner without failing the run, and
        // the pile stays on its back.
        const float end = 3.0f + static_cast<float>(count);
        EXPECT_GE(course.FramesUntil([&] { return course.runner.position().z > end; }), 0);
        course.gameState().SetMainMenuState();
    }
    // Lays `count` coins where the running runner is; it takes them all on the next frame.
    std::vector<GameObject*> TakeAtOnce(int count) {
        // The runner must already be moving, and the coins are placed slightly ahead of it at
        // chest height, so they overlap it at once. The count is checked here, so tests can rely
        // on a full pile.
        course.StartRun();
        course.Frames(5);
        const glm::vec3 chest = course.runner.position() + glm::vec3(0.0f, 0.5f, 0.3f);
        std::vector<GameObject*> coins;
        for (int i = 0; i < count; ++i) coins.push_back(&course.Place(*course.templates().coin, chest));
        course.Frames(2);
        EXPECT_EQ(handler->GetCollectablesLength(), count);
        return coins;
    }
    // Runs out of stamina: the runner slows to a standstill and fails the run.
    void RunOutOfStamina() {
        // Emptying the stamina takes the real route to failure through the movement, not just the
        // event. The runner needs time to slow down, hence the 10 s limit and the demand for more
        // than zero frames.
        course.live().Stamina = 0.0f;
        ASSERT_GT(course.FramesUntil([&] { return course.live().Speed <= 0.0f; }, 10.0f), 0);
    }
    FlyInLog& ListenToFlyIn() {
        auto& log = course.scene.CreateGameObject("FlyIn").AddComponent<FlyInLog>();
        // Nothing sent before this call is recorded, so tests attach the log before they raise the
        // event.
        SendCoinWithAnimationEvent().Subscribe(&log, &FlyInLog::On);
        return log;
    }
    // Turns the handler's references into plain pointers, so the pile can be compared with the
    // vectors returned by the laying helpers.
    std::vector<GameObject*> Pile() {
        std::vector<GameObject*> out;
        for (const Ref<GameObject>& c : handler->collectables) out.push_back(c.get());
        return out;
    }
    DelegateWithTimeEventAsset& GameOverEvent() { return GameChannels::Of(course.assets).GameOverEvent; }
    DelegateWithTimeEventAsset& LevelCompleteEvent() {
        return GameChannels::Of(course.assets).LevelCompleteEvent;
    }
    DelegateEventWithObjectAsset& SendCoinWithAnimationEvent() {
        return GameChannels::Of(course.assets).SendCoinWithAnimationEvent;
    }

    RecordingVibrator vibrator;
    testing::PickupCourse course;
    CharacterCollectableHandler* handler = nullptr;
};

TEST_F(CharacterCollectableHandlerTest, EveryTouchedCoinJoinsThePileEvenOverCapacity) {
    const std::vector<GameObject*> coins = LayCoins(5);
    RunPast(5);

    EXPECT_EQ(Pile(), coins) << "in pickup order";
    EXPECT_EQ(handler->GetCollectablesLength(), 5);
    EXPECT_EQ(course.live().StrengthOfHoldingCoins, 5) << "capacity is 2";
    // The pulse belongs to every tenth coin, so five pickups stay silent even though the runner is
    // over capacity.
    EXPECT_TRUE(vibrator.Calls().empty()) << "no tenth coin yet";
    for (size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(i);
        Transform& t = coins[i]->transform();
        EXPECT_EQ(coins[i]->tag, "Un");
        EXPECT_EQ(t.parent(), &course.bucket().transform());
        // Each coin sits 0.069 above the one before: the first at 0, the fifth at 4 x 0.069 =
        // 0.276. Position follows from the index in the pile, so a skipped or repeated index would
        // leave a gap or an overlap.
        EXPECT_NEAR(t.localPosition().y, 0.069f * static_cast<float>(i), 1e-5f);
        EXPECT_EQ(t.localPosition().x, 0.0f);
        EXPECT_EQ(t.localPosition().z, 0.0f);
        EXPECT_NEAR(glm::length(t.localEulerAngles()), 0.0f, 1e-4f);
        // The visible mesh has a rotation of its own below the coin object, so a level coin alone
        // does not prove that what is seen lies level.
        EXPECT_NEAR(glm::length(coins[i]->GetComponent<CoinInfo>()->mesh_->transform().localEulerAngles()),
                    0.0f, 1e-4f)
            << "the carried coin lies flat";
    }
}

TEST_F(CharacterCollectableHandlerTest, TheVibratorPulsesOnEveryTenthCoinOnly) {
    LayCoins(25);
    course.StartRun();
    struct Stage {
        int pile;
        size_t pulses;
    };
    // The stages stand on both sides of each step: 9 and 10, then 19 and 20. At 25 there are still
    // two pulses, since the next would come with the thirtieth coin.
    for (const Stage stage : {Stage{9, 0}, Stage{10, 1}, Stage{19, 1}, Stage{20, 2}, Stage{25, 2}}) {
        SCOPED_TRACE(stage.pile);
        ASSERT_GE(course.FramesUntil([&] { return handler->GetCollectablesLength() >= stage.pile; }), 0);
        // The wait ends at the wanted size or above it; equality shows that no frame jumped past
        // the stage, which would make the pulse count below meaningless.
        EXPECT_EQ(handler->GetCollectablesLength(), stage.pile) << "one coin a frame at most";
        // Builds the expected log from the count: 0 gives an empty list, 2 gives {7, 7}. This
        // checks both the number of pulses and the strength of each.
        EXPECT_EQ(vibrator.Calls(), std::vector<int>(stage.pulses, 7));
    }
}

TEST_F(CharacterCollectableHandlerTest, TheChimeClimbsWithConsecutivePickupsAndStartsAgainAfterAPause) {
    const AudioClip clips[3] = {{"low", 0.2f}, {"middle", 0.2f}, {"high", 0.2f}};
    course.assets.single<SoundDataAsset>().CoinsCollectSounds = {&clips[0], &clips[1], &clips[2]};
    // Four coins a unit apart, then, after a stretch of several seconds' running, four more three units
    // apart, the spacing of the shipped coin lines, which is still one run of pickups.
    std::vector<GameObject*> coins;
    course.live().TotalStrengthOfHoldingCoins = 20;  // room for them all: the runner keeps its pace
    // The first four coins are one unit apart, then comes a gap of 25 units, then steps of 3. The
    // gap must reset the chime and the steps of 3 must not.
    for (float z : {2.0f, 3.0f, 4.0f, 5.0f, 30.0f, 33.0f, 36.0f, 39.0f})
        coins.push_back(&course.Place(*course.templates().coin, {0.0f, 0.5f, z}));
    course.StartRun();
    ASSERT_GE(course.FramesUntil([&] { return course.runner.position().z > 40.0f; }), 0);
    ASSERT_EQ(handler->GetCollectablesLength(), 8);

    // With three clips the step stops at the last index: pickups one to four use 0, 1, 2, 2. The
    // fifth comes after the gap and begins at 0 again.
    const char* heard[] = {"low", "middle", "high", "high", "low", "middle", "high", "high"};
    for (size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(i);
        // Each coin plays through its own source, which still holds its clip afterwards. The whole
        // sequence can therefore be read back once the run is over.
        const AudioSource* source = coins[i]->GetComponent<CoinInfo>()->AS.get();
        ASSERT_NE(source->clip, nullptr);
        EXPECT_EQ(source->clip->name, heard[i]) << "the top step holds; a pause starts from the bottom";
    }
}

TEST_F(CharacterCollectableHandlerTest, ACoinTouchedAgainOrAnythingElseChangesNothing) {
    const std::vector<GameObject*> coins = LayCoins(1);
    // A trigger that is not a coin, set at z = 4 in the runner's path. RunPast(3) runs beyond z =
    // 6, so it is met during the run as well as by the direct call below.
    GameObject& line = course.scene.CreateGameObject("StartLine");
    line.transform().SetPosition({0.0f, 0.5f, 4.0f});
    line.AddComponent<BoxCollider>().SetIsTrigger(true);
    RunPast(3);
    ASSERT_EQ(handler->GetCollectablesLength(), 1);

    // A carried coin's collider is switched off, so physics would not report this contact again.
    // Calling the handler directly tests its own guard against counting a coin twice.
    handler->OnTriggerEnter(*coins[0]->GetComponent<BoxCollider>());
    handler->OnTriggerEnter(*line.GetComponent<BoxCollider>());
    EXPECT_EQ(handler->GetCollectablesLength(), 1);
    EXPECT_EQ(course.live().StrengthOfHoldingCoins, 1);
    EXPECT_EQ(line.transform().parent(), nullptr);
}

TEST_F(CharacterCollectableHandlerTest, LevelCompleteSendsEachPileCoinToTheFlyInInPickupOrder) {
    FlyInLog& flyIn = ListenToFlyIn();
    // Raised before any pickup to cover the empty pile. The same log is used again afterwards, so
    // the later comparison also proves that nothing came from this first raise.
    LevelCompleteEvent().Raise(0.0f);
    EXPECT_TRUE(flyIn.coins.empty()) << "an empty pile sends nothing";

    const std::vector<GameObject*> coins = LayCoins(5);
    RunPast(5);
    LevelCompleteEvent().Raise(0.0f);
    EXPECT_EQ(flyIn.coins, coins);
    EXPECT_EQ(handler->GetCollectablesLength(), 5) << "the pile stays for the banking";
}

TEST_F(CharacterCollectableHandlerTest, ReactivatedRunnerStillSendsEachCoinOnce) {
    FlyInLog& flyIn = ListenToFlyIn();
    LayCoins(2);
    RunPast(2);
    // Switching the runner off and on runs its subscriptions again. If the old ones were left in
    // place, two coins would arrive as four.
    course.runner.root->SetActive(false);
    course.runner.root->SetActive(true);
    LevelCompleteEvent().Raise(0.0f);
    EXPECT_EQ(flyIn.coins.size(), 2u);
}

TEST_F(CharacterCollectableHandlerTest, FailureLetsEveryPileCoinFallAsASolidBody) {
    const std::vector<GameObject*> coins = LayCoins(3);
    RunPast(3);
    // A coin without a box collider (or one whose collider went) still falls.
    course.scene.Destroy(*coins[2]->GetComponent<BoxCollider>());
    // One frame passes after the collider is destroyed and before positions are noted, so the pile
    // is settled in its new state when the failure comes.
    course.Frames(1);
    std::vector<glm::vec3> before;
    for (GameObject* c : coins) before.push_back(c->transform().position());

    // Only the event is raised, without a real collapse, so the tests here look at the coins
    // alone. Detaching has to keep world positions, which is why they were noted just before.
    GameOverEvent().Raise(5.0f);
    EXPECT_EQ(handler->GetCollectablesLength(), 3) << "the list is kept";
    EXPECT_EQ(course.live().StrengthOfHoldingCoins, 3) << "and the load";
    for (size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(coins[i]->transform().parent(), nullptr);
        EXPECT_NEAR(glm::distance(coins[i]->transform().position(), before[i]), 0.0f, 1e-5f);
        auto* body = coins[i]->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->useGravity());
        // Gravity moves a body only if it is not kinematic, so both settings are needed for the
        // coin to fall.
        EXPECT_FALSE(body->isKinematic());
    }
    for (GameObject* c : {coins[0], coins[1]}) {
        auto* box = c->GetComponent<BoxCollider>();
        EXPECT_FALSE(box->isTrigger());
        EXPECT_EQ(box->center(), glm::vec3(0.0f));
        EXPECT_EQ(box->size(), glm::vec3(0.3f, -0.05f, 0.3f));
    }

    course.Seconds(2.0f);
    // Two seconds are enough for the coins with colliders to land. The three bounds together say
    // that they fell at least 0.3, did not pass through the ground, and are not stacked in
    // mid-air.
    for (GameObject* c : {coins[0], coins[1]}) {
        const float y = c->transform().position().y;
        EXPECT_LT(y, before[0].y - 0.3f) << "it dropped";
        EXPECT_GT(y, 0.0f) << "and lies on the ground instead of falling through";
        EXPECT_LT(y, 0.2f);
    }
    EXPECT_LT(coins[2]->transform().position().y, -1.0f) << "without a collider nothing holds it up";
}

TEST_F(CharacterCollectableHandlerTest, CarriedCoinsLeaveThePhysicsWorldUntilThePileFalls) {
    const std::vector<GameObject*> coins = LayCoins(4);
    RunPast(4);
    ASSERT_EQ(Pile(), coins);
    for (GameObject* coin : coins) {
        // Being disabled is checked together with the physics key: a key of 0 means that no shape
        // is registered, so a carried coin can neither collide nor set off triggers.
        const auto* box = coin->GetComponent<BoxCollider>();
        EXPECT_FALSE(box->enabled());
        EXPECT_EQ(box->key(), 0u) << "no collider in the world";
        EXPECT_EQ(coin->GetComponent<Rigidbody>(), nullptr);
    }

    GameOverEvent().Raise(5.0f);
    for (GameObject* coin : coins) {
        const auto* box = coin->GetComponent<BoxCollider>();
        EXPECT_TRUE(box->enabled());
        EXPECT_NE(box->key(), 0u);
        // The shape has to belong to the coin's new body. A collider registered without it would
        // stay behind as a fixed obstacle while the coin fell.
        EXPECT_EQ(box->attachedRigidbody(), coin->GetComponent<Rigidbody>()) << "the shape of its own body";
    }
}

TEST_F(CharacterCollectableHandlerTest, AFallenCoinBelowTheKillPlaneIsRemoved) {
    course.physics.killPlaneHeight = -5.0f;
    const std::vector<GameObject*> coins = TakeAtOnce(3);
    RunOutOfStamina();
    // Knocked off the course, where nothing holds it up.
    coins[0]->transform().SetPosition(coins[0]->transform().position() + glm::vec3(10.0f, 0.0f, 0.0f));
    course.Seconds(1.5f);
    EXPECT_FALSE(coins[0]->activeSelf());
    EXPECT_EQ(coins[0]->GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f)) << "its body left the world";
    EXPECT_EQ(handler->GetCollectablesLength(), 3) << "the pile's count stands";
    for (GameObject* coin : {coins[1], coins[2]}) EXPECT_TRUE(coin->activeSelf());
}

// A failed run with a pile of the given size: the body collapses and the coins fall.
class FallenPileTest : public CharacterCollectableHandlerTest, public ::testing::WithParamInterface<int> {};

TEST_P(FallenPileTest, EverythingThatFellComesToRestWithinSeconds) {
    // Taken from the handler, so the test follows a change of the limit. Coins with an index below
    // it get a body and the others do not.
    const size_t cap = CharacterCollectableHandler::kMaxFallenCoinBodies;
    const std::vector<GameObject*> coins = TakeAtOnce(GetParam());
    RunOutOfStamina();
    // Noted right after the fall begins, as the centre around which the coins without bodies are
    // expected to lie.
    const glm::vec3 foot = course.bucket().transform().position();

    size_t bodies = 0;
    for (size_t i = 0; i < coins.size(); ++i) {
        const bool body = coins[i]->GetComponent<Rigidbody>() != nullptr;
        EXPECT_EQ(body, i < cap) << "the lowest coins fall as bodies, the rest as meshes: " << i;
        // The collider goes with the body: a coin that falls as a mere mesh must not take part in
        // physics, or the limit would save nothing.
        EXPECT_EQ(coins[i]->GetComponent<BoxCollider>()->enabled(), body);
        bodies += body ? 1 : 0;
    }
    EXPECT_EQ(bodies, std::min(coins.size(), cap));

    course.Seconds(6.0f);
    const auto* ragdoll = course.runner.root->GetComponent<RagdollHandler>();
    ASSERT_FALSE(ragdoll->rigidID.empty());
    // Sleeping bones show that the ragdoll really came to rest and is no longer being simulated.
    // The bones must also be non-kinematic, since a kinematic one would be still without ever
    // having fallen.
    for (const Ref<Rigidbody>& bone : ragdoll->rigidID) {
        SCOPED_TRACE(bone->gameObject().name);
        EXPECT_FALSE(bone->isKinematic());
        EXPECT_TRUE(bone->IsSleeping());
    }
    for (size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(i);
        GameObject& coin = *coins[i];
        // A coin may have rolled off the course's side and out of the world.
        if (!coin.activeSelf()) continue;
        const glm::vec3 at = coin.transform().position();
        // Coins without bodies need something other than physics to bring them down, so a tween
        // still running here would mean that the coin has not arrived.
        EXPECT_FALSE(Tween::IsTweening(coin.transform()));
        EXPECT_GT(at.y, -0.05f) << "on the ground, not through it";
        if (i < cap) {
            // Once at rest the coin gives up its body but keeps its solid collider, so it costs no
            // simulation and other things still collide with it.
            EXPECT_EQ(coin.GetComponent<Rigidbody>(), nullptr) << "frozen where it came to rest";
            const auto* box = coin.GetComponent<BoxCollider>();
            EXPECT_TRUE(box->enabled() && !box->isTrigger() && box->key() != 0u) << "still a solid";
            EXPECT_LT(at.y, 0.6f);
        } else {
            EXPECT_NEAR(at.y, 0.025f, 1e-3f) << "lying flat on the ground";
            EXPECT_LE(glm::distance(glm::vec2(at.x, at.z), glm::vec2(foot.x, foot.z)), 1.0f)
                << "around the pile's foot";
            // The cross product of two parallel directions is zero, so this accepts a coin lying
            // on either face and refuses a tilted one.
            EXPECT_NEAR(glm::length(glm::cross(coin.transform().up(), glm::vec3(0.0f, 1.0f, 0.0f))), 0.0f,
                        1e-3f);
        }
    }
}

// 0 checks a collapse with no coins, where only the ragdoll is left to settle. 12 is a modest
// pile, and the limit plus 40 makes exactly 40 coins fall without bodies.
INSTANTIATE_TEST_SUITE_P(
    PileSizes, FallenPileTest,
    ::testing::Values(0, 12, static_cast<int>(CharacterCollectableHandler::kMaxFallenCoinBodies) + 40));

}  // namespace
}  // namespace hh
