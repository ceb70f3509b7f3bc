// The animator controller on a real Engine: playback speed against the runner's speed, the run start,
// the dance, and the release of the animator.

#include <gtest/gtest.h>

#include <vector>

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "run/CharacterAnimatorController.h"

namespace hh {
namespace {

// Builds a character whose animator sits two levels below the root that carries the controller.
// The tests raise channels and change the runner's speed, then read the animator's parameters and
// the transforms of the armature and the root.
class CharacterAnimatorControllerTest : public ::testing::Test {
  protected:
    CharacterAnimatorControllerTest() {
        character.OriginalSpeed = 4.0f;  // with SpeedDoubleFactor 1.5: full speed 6
        character.playerCredentials.SpeedDoubleFactor = 1.5f;
        character.playerCredentials.Speed = 6.0f;

        // Within the batch the controller does not wake until its animator and MainParent are set.
        scene.BeginBatch();
        root = &scene.CreateGameObject("Character");
        GameObject& rig = root->CreateChild("Rig");
        armature = &rig.CreateChild("Armature");
        animator = &armature->AddComponent<Animator>();
        controller = &root->AddComponent<CharacterAnimatorController>(CharacterAnimatorController::Links{
            .playerCredentialsAsset = character,
            .GameStartEvent = gameStart,
            .LevelCompleteEvent = levelComplete,
            .playerJumpAnimationEvent = jump,
            .playerRunAnimationEvent = landing,
        });
        controller->animator = animator;
        controller->MainParent = root;
        scene.EndBatch();
    }

    // The asset and the channels are declared before the engine, so they are destroyed after it
    // and outlive the components that refer to them.
    PlayerCredentialsAsset character;
    DelegateEventAsset gameStart, jump, landing;
    DelegateWithTimeEventAsset levelComplete;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    GameObject* root = nullptr;
    GameObject* armature = nullptr;
    Animator* animator = nullptr;
    CharacterAnimatorController* controller = nullptr;
};

// Playback is 1.35 times the runner's share of full speed, with the share capped at 1. Speed 3
// under a load factor of 0.5 is measured against 4 * 1.5 * 0.5 = 3, so it plays at the full 1.35,
// while the same speed without load plays at 0.675.
TEST_F(CharacterAnimatorControllerTest, PlaybackSpeedFollowsTheRunnersShareOfItsFullSpeed) {
    struct Case {
        float speed;
        float speedFactor;  // the load factor; full speed is 4 * 1.5 * it
        float playback;
    };
    const std::vector<Case> cases = {
        {6.0f, 1.0f, 1.35f},                        // full speed
        {3.0f, 1.0f, 0.675f},                       // half
        {9.0f, 1.0f, 1.35f},                        // boosted beyond full: capped
        {0.6f, 1.0f, 0.135f}, {3.0f, 0.5f, 1.35f},  // a heavy load lowers full speed with it
        {1.5f, 0.5f, 0.675f},
    };
    for (const Case& c : cases) {
        character.playerCredentials.Speed = c.speed;
        character.SpeedFactor = c.speedFactor;
        engine.StepFixed();
        EXPECT_NEAR(animator->speed, c.playback, 1e-5f) << "speed " << c.speed << " factor " << c.speedFactor;
        // A positive speed, however low, keeps the controller's hold on the animator; a speed of
        // zero gives it up, as a later test shows.
        EXPECT_TRUE(controller->animator);
    }
}

// The armature is first moved and turned, so the check sees a real reset: a fixed local position
// with no rotation, not merely an untouched pose.
TEST_F(CharacterAnimatorControllerTest, RunStartPutsTheAnimatorBackAndSelectsTheRunCycle) {
    armature->transform().SetLocalPosition({0.3f, 0.2f, -1.0f});
    armature->transform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
    gameStart.Raise();
    EXPECT_TRUE(animator->applyRootMotion);
    EXPECT_EQ(animator->GetInteger("Phase"), 1);
    EXPECT_EQ(armature->transform().localPosition(), glm::vec3(0.0f, -0.7403749f, 0.0f));
    EXPECT_NEAR(glm::abs(armature->transform().localRotation().w), 1.0f, 1e-6f);

    // The jump has no state of its own; it only keeps root motion on.
    animator->applyRootMotion = false;
    jump.Raise();
    EXPECT_TRUE(animator->applyRootMotion);
    EXPECT_EQ(animator->GetInteger("Phase"), 1);
}

// At speed zero the controller switches the animator off, puts its speed back to 1 and clears its
// own pointer. Nothing sets that pointer again, so a new run start cannot revive the animation.
TEST_F(CharacterAnimatorControllerTest, StoppedRunnerReleasesTheAnimatorForGood) {
    gameStart.Raise();
    engine.StepFixed();
    character.playerCredentials.Speed = 0.0f;
    engine.StepFixed();
    EXPECT_FALSE(controller->animator);
    EXPECT_FALSE(animator->enabled());
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);

    // Neither a later landing nor a new speed reaches the animation again.
    animator->SetInteger("Phase", 0);
    // The phase of 0 and this position act as markers: a landing or run start that still got
    // through would set the phase to 1, and a run start would also move the armature.
    armature->transform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    landing.Raise();
    gameStart.Raise();
    character.playerCredentials.Speed = 6.0f;
    engine.StepFixed();
    EXPECT_EQ(animator->GetInteger("Phase"), 0);
    EXPECT_EQ(armature->transform().localPosition(), glm::vec3(0.0f, 0.5f, 0.0f));
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
    EXPECT_FALSE(animator->enabled());
}

// The dance lets go of the animator as a stop does, but leaves it enabled so that it can go on
// playing. The root keeps its x and z, and only its height is set to a fixed value.
TEST_F(CharacterAnimatorControllerTest, DanceSetsPhaseTwoOnceAndLetsGo) {
    gameStart.Raise();
    root->transform().SetPosition({2.0f, 0.4f, 7.0f});
    character.playerCredentials.Speed = 3.0f;
    // Slows playback to 0.675 first, so that the return to speed 1 at the dance can be seen.
    engine.StepFixed();
    ASSERT_NEAR(animator->speed, 0.675f, 1e-5f);

    levelComplete.Raise(0.0f);
    EXPECT_EQ(animator->GetInteger("Phase"), 2);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
    EXPECT_TRUE(animator->applyRootMotion);
    EXPECT_FALSE(controller->animator);
    const glm::vec3 p = root->transform().position();
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_FLOAT_EQ(p.y, -0.006715321f);
    EXPECT_FLOAT_EQ(p.z, 7.0f);

    // The dance keeps playing at speed 1, whatever the runner does, and landings no longer reach it.
    landing.Raise();
    levelComplete.Raise(0.0f);
    // The runner's speed is still 3, so a controller that still followed it would bring playback
    // back to 0.675 during these frames.
    for (int i = 0; i < 10; ++i) engine.StepFixed();
    EXPECT_EQ(animator->GetInteger("Phase"), 2);
    EXPECT_FLOAT_EQ(animator->speed, 1.0f);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(animator->state(), AnimatorState::Dance);
}

TEST_F(CharacterAnimatorControllerTest, InactiveCharacterHearsNoChannel) {
    root->SetActive(false);
    gameStart.Raise();
    levelComplete.Raise(0.0f);
    EXPECT_EQ(animator->GetInteger("Phase"), 0);
    EXPECT_TRUE(controller->animator);
    // The counts are unsigned, so a sum of zero means that each channel has no subscriber left.
    EXPECT_EQ(gameStart.SubscriberCount() + landing.SubscriberCount() + jump.SubscriberCount() +
                  levelComplete.SubscriberCount(),
              0u);
    // Activation subscribes again, and a landing by itself is enough to select the run phase.
    root->SetActive(true);
    landing.Raise();
    EXPECT_EQ(animator->GetInteger("Phase"), 1);
}

}  // namespace
}  // namespace hh
