// Bottles on the belt of the real runner, on a small course with real physics: drinking, throwing,
// the carried load, and a thrown bottle picked up again on the way home.

#include <gtest/gtest.h>

#include <vector>

#include "character/CharacterChannels.h"
#include "content/SharedAssets.h"
#include "content/models/AccessoryModels.h"
#include "core/Channel.h"
#include "core/My_Vibration.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/RecordingVibrator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "run/BeltInfo.h"
#include "run/BottleInfo.h"
#include "run/CharacterBottleManager.h"
#include "run/SpeedBoastManager.h"
#include "support/ChannelProbe.h"
#include "support/PickupCourse.h"

namespace hh {
namespace {

// Drives the runner's bottle manager through the character's channels, so the subscriptions are
// exercised along with the handling. SetUp fixes the starting numbers that the tests count from:
// stamina 50 of 100 and a load of 7. Tests that need bottles first build a belt with PutOnBelt and
// pass it to createBottles; until then both stacks are empty.
class CharacterBottleManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        My_Vibration::SetVibrator(&vibrator);
        sounds().DrinkingWaterSound = &drinkClip;
        sounds().BottleDropSound = &dropClip;
        // The runner's bottle manager answers on the character's own bottle channels.
        manager = course.runner.root->GetComponent<CharacterBottleManager>();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test goes on
        // to use a null manager.
        ASSERT_NE(manager, nullptr);

        // At 50 of 100 a single bottle's ten shows in full, without the maximum cutting it off.
        // Tests about the maximum raise the stamina themselves.
        live().TotalStamina = 100.0f;
        live().Stamina = 50.0f;
        live().StaminaController = 0.0f;  // no drain: stamina changes only by bottles here
        // Any start above the number of bottles used would do: a bottle drunk or thrown takes one
        // off, so 7 becomes 6 and then 5, well clear of the floor at zero.
        live().StrengthOfHoldingCoins = 7;
    }
    // The recorder is a member of the fixture and dies with it, while My_Vibration keeps what it
    // was given in static state. Without this reset the next test could pulse a destroyed object.
    void TearDown() override { My_Vibration::SetVibrator(nullptr); }

    GameChannels& channels() { return GameChannels::Of(course.assets); }
    SoundDataAsset& sounds() { return course.assets.single<SoundDataAsset>(); }
    PlayerCredentialsClass& live() { return course.live(); }
    PlayerCredentialsAsset& character() { return *course.character; }

    // A belt on the runner's waist with the given slots, named as belt models name them.
    BeltInfo& PutOnBelt(int staminaSlots, int boastSlots) {
        // The slots are created before AttachBeltInfo is called on the belt; the tests then find
        // them in the StaminaPositions and BoastPositions of the BeltInfo it returns. The belt
        // hangs on the model, so it moves with the runner.
        GameObject& belt = course.runner.model->CreateChild("Belt");
        belt.transform().SetLocalPosition({0.0f, 0.45f, 0.0f});
        for (int i = 0; i < staminaSlots; ++i)
            belt.CreateChild("StaminaSlot" + std::to_string(i))
                .transform()
                .SetLocalPosition({0.25f, 0.0f, 0.1f * static_cast<float>(i)});
        // Boast slots all get the same local position, while stamina slots are spaced 0.1 apart
        // along z. Tests therefore tell slots apart by their transform and not by where they are.
        for (int i = 0; i < boastSlots; ++i)
            belt.CreateChild("BoastSlot" + std::to_string(i))
                .transform()
                .SetLocalPosition({-0.25f, 0.0f, 0.0f});
        return AttachBeltInfo(belt);
    }
    CharacterChannels& own() { return character().channels(); }
    // The count is asked over the channel instead of being read from the manager's list. A 0 can
    // therefore mean an empty stack or a manager that does not answer, and the test of the
    // disabled manager relies on the second.
    int32_t StaminaLeft() { return own().ReturnRemainingStaminaBottleCountEvent.Ask(); }
    int32_t BoastLeft() { return own().ReturnRemainingBoastBottleCountEvent.Ask(); }
    void DrinkStamina() { own().playerStaminaDrinkBottleEvent.Raise(); }
    void ThrowStamina() { own().playerStaminaThrowBottleEvent.Raise(); }
    void DrinkBoast() { own().playerBoastDrinkBottleEvent.Raise(); }
    void ThrowBoast() { own().playerBoastThrowBottleEvent.Raise(); }

    // Members are destroyed in reverse order, so the recorder and the two clips, declared before
    // the course, outlive it. The course's sound asset and audio sources hold plain pointers to
    // these clips; keep the course below them.
    RecordingVibrator vibrator;
    AudioClip drinkClip{"drink", 0.5f};
    AudioClip dropClip{"drop", 0.3f};
    testing::PickupCourse course;
    CharacterBottleManager* manager = nullptr;
};

// With no createBottles call the stacks are empty. The unchanged load, stamina and pulse log
// together show that a request on an empty stack ends before it has any side effect.
TEST_F(CharacterBottleManagerTest, BeforeAnyBeltThereAreNoBottlesAndRequestsDoNothing) {
    EXPECT_EQ(StaminaLeft(), 0);
    EXPECT_EQ(BoastLeft(), 0);
    DrinkStamina();
    ThrowStamina();
    DrinkBoast();
    ThrowBoast();
    EXPECT_EQ(live().StrengthOfHoldingCoins, 7);
    EXPECT_EQ(live().Stamina, 50.0f);
    EXPECT_TRUE(vibrator.Calls().empty());
}

TEST_F(CharacterBottleManagerTest, BottlesBeyondTheSlotsShareTheLastOneAndTheLastPlacedIsDrunkFirst) {
    BeltInfo& belt = PutOnBelt(3, 1);
    // Five bottles on three slots land on slots 0, 1, 2, 2, 2, and both boast bottles share the
    // single boast slot. The counts still report 5 and 2: slots limit the places, not the number
    // of bottles.
    manager->createBottles(&belt, 5, 2);
    ASSERT_EQ(StaminaLeft(), 5);
    ASSERT_EQ(BoastLeft(), 2);
    // Plain pointers are copied out first because drinking shortens the manager's list. The bottle
    // objects themselves stay in the scene, merely inactive, so index 4 can still be checked after
    // the drink.
    std::vector<BottleInfo*> bottles;
    for (const Ref<BottleInfo>& b : manager->bottleStaminaList) bottles.push_back(b.get());
    for (size_t i = 0; i < bottles.size(); ++i) {
        EXPECT_EQ(bottles[i]->transform().parent(),
                  &belt.StaminaPositions[std::min<size_t>(i, 2)]->transform());
        EXPECT_TRUE(bottles[i]->gameObject().activeSelf());
        // A bottle on the belt must not act as a pick-up, or the runner could set off its own load
        // by touching it. The flag turns true only some time after a throw.
        EXPECT_FALSE(bottles[i]->allowtrigger);
    }
    for (const Ref<BottleInfo>& b : manager->bottleBoastList)
        EXPECT_EQ(b->transform().parent(), &belt.BoastPositions[0]->transform());

    DrinkStamina();
    EXPECT_FALSE(bottles[4]->gameObject().activeSelf()) << "the fifth bottle goes first";
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(bottles[i]->gameObject().activeSelf());
    EXPECT_EQ(StaminaLeft(), 4);
}

TEST_F(CharacterBottleManagerTest, AStaminaBottleGivesTenUpToTheMaximumAndEndsExhaustion) {
    manager->createBottles(&PutOnBelt(1, 0), 2, 0);
    live().Stamina = 80.0f;
    live().OutOfStamina = true;
    // The back of the list is the next bottle to go, and the reference has to be taken before the
    // drink removes it from the list.
    BottleInfo& first = *manager->bottleStaminaList.back();
    DrinkStamina();
    EXPECT_FLOAT_EQ(live().Stamina, 90.0f);
    EXPECT_FALSE(live().OutOfStamina);
    EXPECT_EQ(live().StrengthOfHoldingCoins, 6);
    // One drink gives exactly one pulse of 8.
    EXPECT_EQ(vibrator.Calls(), std::vector<int>{8});
    ASSERT_TRUE(first.AS);
    EXPECT_EQ(first.AS->clip, &drinkClip);
    EXPECT_TRUE(first.AS->gameObject().activeInHierarchy()) << "the sound is not hidden with the bottle";

    // 95 + 10 would be 105, so the result is held at TotalStamina, 100. The bottle is used up all
    // the same and the load falls from 6 to 5.
    live().Stamina = 95.0f;
    DrinkStamina();
    EXPECT_FLOAT_EQ(live().Stamina, 100.0f) << "not 105";
    EXPECT_EQ(live().StrengthOfHoldingCoins, 5);
}

TEST_F(CharacterBottleManagerTest, ABoostBottleStartsTheBoost) {
    auto& boostObject = course.scene.CreateGameObject("SpeedBoastManager");
    course.scene.BeginBatch();
    auto& boost = boostObject.AddComponent<SpeedBoastManager>(SpeedBoastManager::Links{
        .GetCurrentPlayerCredentialsEvent = channels().GetCurrentPlayerCredentialsEvent,
        .CharacterJumpEvent = channels().CharacterJumpEvent,
        .ActivateSpeedBoastEvent = channels().ActivateSpeedBoastEvent,
        .speedBoastParticleEffectEvent = channels().speedBoastParticleEffectEvent,
        .IsSpeedBoastModeEvent = channels().IsSpeedBoastModeEvent,
        .soundData = course.assets.single<SoundDataAsset>(),
    });
    course.scene.EndBatch();
    // The boost manager asks over this channel whose credentials to change. Here the course's
    // character is set up as the answer, so the boost acts on the same live values that the test
    // reads.
    testing::AnswerTo(course.scene, boost.links.GetCurrentPlayerCredentialsEvent, course.character);
    course.Frames(1);

    manager->createBottles(&PutOnBelt(1, 1), 1, 1);
    DrinkBoast();
    // The boost is checked from both sides: the mode question answers true, and the live speed
    // factor has taken the value of SpeedDoubleFactor. The stamina bottle stays on its own stack,
    // untouched.
    EXPECT_TRUE(boost.links.IsSpeedBoastModeEvent.Ask());
    EXPECT_EQ(live().SpeedController, live().SpeedDoubleFactor);
    EXPECT_EQ(live().Stamina, 50.0f) << "no stamina from a boost bottle";
    EXPECT_EQ(live().StrengthOfHoldingCoins, 6);
    EXPECT_EQ(StaminaLeft(), 1);
    EXPECT_EQ(BoastLeft(), 0);
}

TEST_F(CharacterBottleManagerTest, TheLoadNeverGoesBelowZero) {
    manager->createBottles(&PutOnBelt(1, 1), 2, 1);
    // Three bottles leave a load that is already 0. Unclamped it would end at -3; the stacks must
    // empty even though there is no load left to subtract.
    live().StrengthOfHoldingCoins = 0;
    DrinkStamina();
    ThrowStamina();
    ThrowBoast();
    EXPECT_EQ(live().StrengthOfHoldingCoins, 0);
    EXPECT_EQ(StaminaLeft(), 0);
    EXPECT_EQ(BoastLeft(), 0);
}

TEST_F(CharacterBottleManagerTest, AThrownBottleDropsAndBecomesAPickUpOnTheCentreLineAfterHalfASecond) {
    manager->createBottles(&PutOnBelt(1, 1), 1, 1);
    course.StartRun();
    course.Seconds(1.0f);
    BottleInfo& bottle = *manager->bottleStaminaList.back();
    // Noted before the throw, because detaching the bottle must keep its world position; a lost
    // parent offset would show up as a jump.
    const glm::vec3 onBelt = bottle.transform().position();
    ThrowStamina();

    EXPECT_EQ(bottle.transform().parent(), nullptr);
    EXPECT_NEAR(glm::distance(bottle.transform().position(), onBelt), 0.0f, 1e-5f);
    auto* body = bottle.gameObject().GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->useGravity());
    // With x frozen the falling bottle cannot drift sideways while physics moves it.
    EXPECT_TRUE(HasConstraint(body->constraints(), RigidbodyConstraints::FreezePositionX));
    auto* solid = body->shapeCollider();
    ASSERT_NE(solid, nullptr);
    EXPECT_FALSE(solid->isTrigger());
    auto* box = dynamic_cast<BoxCollider*>(solid);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center(), glm::vec3(0.004871305f, 0.0008898528f, 0.001561731f));
    EXPECT_EQ(box->size(), glm::vec3(0.1556066f, 0.3384891f, 0.1750093f));
    EXPECT_EQ(live().StrengthOfHoldingCoins, 6);
    EXPECT_EQ(StaminaLeft(), 0);
    // The drop cue sounds from the runner's own source, unlike the drink cue, which sits on the
    // bottle's.
    EXPECT_EQ(course.runner.root->GetComponent<AudioSource>()->clip, &dropClip);

    // Not yet a pick-up: a contact now does nothing.
    course.Seconds(0.4f);
    EXPECT_FALSE(bottle.allowtrigger);
    // The contact is made by hand with the runner's controller, so the result does not depend on
    // whether the two really touch at this moment.
    bottle.OnTriggerEnter(*course.runner.controller);
    EXPECT_TRUE(bottle.gameObject().activeSelf());
    EXPECT_EQ(live().Stamina, 50.0f);

    // At 60 frames a second 0.4 s is 24 frames, and half a second falls on frame 30, six later.
    // The seventh frame allows for rounding in the summed time, and the 0.2 s limit ends the wait
    // if the flag never turns.
    const int frames = course.FramesUntil([&] { return bottle.allowtrigger; }, 0.2f);
    EXPECT_GE(frames, 6);  // 0.4 s + 6 frames = 0.5 s
    EXPECT_LE(frames, 7);
    EXPECT_EQ(bottle.transform().position().x, 0.0f);
    EXPECT_NEAR(glm::length(bottle.transform().eulerAngles()), 0.0f, 1e-3f);
    course.Seconds(1.0f);
    EXPECT_LT(bottle.transform().position().y, 0.3f) << "it lies on the track";
    EXPECT_LT(bottle.transform().position().z, course.runner.position().z - 2.0f) << "behind the runner";
    EXPECT_TRUE(bottle.gameObject().activeSelf());
}

TEST_F(CharacterBottleManagerTest, TheRunnerDrinksAThrownBottleOnceOnItsWayHome) {
    manager->createBottles(&PutOnBelt(1, 0), 1, 0);
    course.StartRun();
    course.Seconds(1.0f);
    BottleInfo& bottle = *manager->bottleStaminaList.back();
    ThrowStamina();
    course.Seconds(1.5f);
    ASSERT_TRUE(bottle.gameObject().activeSelf());
    // Read after the throw, so it already lacks the thrown bottle. Drinking from the ground must
    // not take it off a second time.
    const int32_t load = live().StrengthOfHoldingCoins;

    channels().CharcterTurnBackEvent.Raise();
    ASSERT_GE(course.FramesUntil([&] { return !bottle.gameObject().activeSelf(); }, 6.0f), 0);
    // This flag stays set once the bottle has been drunk, and the second contact below depends on
    // it.
    EXPECT_TRUE(bottle.allow);
    EXPECT_FLOAT_EQ(live().Stamina, 60.0f);
    EXPECT_EQ(live().StrengthOfHoldingCoins, load) << "the load went down with the throw already";

    // The bottle is shown again by hand, so it is the flag and not the hidden object that refuses
    // the second contact. Stamina stays at 60 instead of going to 70.
    bottle.gameObject().SetActive(true);
    bottle.OnTriggerEnter(*course.runner.controller);
    EXPECT_FLOAT_EQ(live().Stamina, 60.0f) << "drunk once only";
}

TEST_F(CharacterBottleManagerTest, ADeactivatedManagerAnswersAndHandlesNothing) {
    manager->createBottles(&PutOnBelt(1, 0), 1, 0);
    manager->SetEnabled(false);
    // The bottle is still on the stack; the 0 comes from nobody answering. Once the manager is
    // enabled again the same stack reads 1, and the next drink takes stamina from 50 to 60.
    EXPECT_EQ(StaminaLeft(), 0);
    DrinkStamina();
    EXPECT_EQ(live().Stamina, 50.0f);
    manager->SetEnabled(true);
    EXPECT_EQ(StaminaLeft(), 1);
    DrinkStamina();
    EXPECT_EQ(live().Stamina, 60.0f);
}

TEST_F(CharacterBottleManagerTest, ANewBeltReplacesTheStacksAndLeavesTheOldBottlesOnTheOldBelt) {
    BeltInfo& old = PutOnBelt(2, 0);
    manager->createBottles(&old, 2, 0);
    BottleInfo* oldBottle = manager->bottleStaminaList.front().get();
    BeltInfo& fresh = PutOnBelt(1, 1);
    manager->createBottles(&fresh, 1, 1);
    // The stacks are rebuilt, not added to: two old and one new stamina bottle give 1, not 3. The
    // old belt object is still in the scene, so its bottle keeps its parent.
    EXPECT_EQ(StaminaLeft(), 1);
    EXPECT_EQ(BoastLeft(), 1);
    EXPECT_EQ(oldBottle->transform().parent(), &old.StaminaPositions[0]->transform());
}

}  // namespace
}  // namespace hh
