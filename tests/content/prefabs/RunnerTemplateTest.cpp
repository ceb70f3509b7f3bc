// The runner template: its object tree and that every channel field names the registry's asset of the
// same name.

#include <gtest/gtest.h>

#include <string>

#include "character/CharacterChannels.h"
#include "character/UniqueIdentityAsset.h"
#include "content/SharedAssets.h"
#include "content/prefabs/RunnerTemplate.h"
#include "content/scenes/CourseBuilder.h"
#include "core/Channel.h"
#include "core/LayerMaskAsset.h"
#include "core/SoundDataAsset.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "run/CharacterAnimatorController.h"
#include "run/CharacterBody.h"
#include "run/CharacterBottleManager.h"
#include "run/CharacterCollectableHandler.h"
#include "run/CharacterEventReferencesHandler.h"
#include "run/RagdollHandler.h"
#include "support/PickupCourse.h"
#include "support/TestCourse.h"

namespace hh {
namespace {

using testing::TestCourse;

// Checks the runner templates made from the registry, then spawned runners and how they are wired.
// This first test needs no content: it registers two characters by hand and builds their
// templates. The later ones work on a clone placed in a test course, and mostly compare addresses,
// since a component linked to a different channel of the same type would compile and run but never
// hear the others. One scenario goes further and plays a run from its start to the collapse, so it
// covers the links working together over time.
TEST(RunnerTemplateTest, EveryCharacterGetsItsOwnTemplateUnderItsId) {
    Assets assets;
    CreateSharedAssets(assets);
    UniqueIdentityAsset id7;
    id7.Id = 7;
    // Only this character is given an identity, yet both templates must be found under the
    // character's registry name with .template added.
    auto& first = assets.get<PlayerCredentialsAsset>("Character7");
    first.characterIdentity = &id7;
    auto& second = assets.get<PlayerCredentialsAsset>("Character2");
    // Templates are made for the characters in this container, so it has to be filled before the
    // call below.
    assets.single<PlayersContainerAsset>().players = {&first, &second};
    CreateRunnerTemplates(assets);
    EXPECT_EQ(first.template_, assets.find<Prefab>("Character7.template"));
    EXPECT_EQ(second.template_, assets.find<Prefab>("Character2.template"));
    // The comparisons above would also hold if both sides were null, so a real template is
    // demanded separately.
    ASSERT_NE(first.template_, nullptr);
    EXPECT_NE(first.template_, second.template_);
}

// Gives each test a freshly spawned runner on its own course. The runner is spawned by a member
// initialiser that uses the course, so the course must stay declared before it. No run has been
// started when a test body begins, so the checks see the clone as spawning left it.
class RunnerTemplateCloneTest : public ::testing::Test {
  protected:
    GameChannels& channels() { return GameChannels::Of(course.assets); }
    template <class T>
    T* named(const char* name) {
        return course.assets.find<T>(name);
    }
    TestCourse course;
    testing::Runner& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
};

TEST_F(RunnerTemplateCloneTest, TheCloneIsAPlayerOnItsOwnLayerWithItsParts) {
    GameObject& root = *runner.root;
    EXPECT_EQ(root.tag, "Player");
    EXPECT_EQ(root.layer, GameLayers::Player);
    EXPECT_FALSE(GameLayers::Ground().Contains(GameLayers::Player)) << "its rays must not see itself";
    // The components read their masks from these two assets rather than from the layer constants,
    // so both assets must carry the ground bits for the rays to find the course.
    EXPECT_EQ(channels().groundLayerMask.layerMask, GameLayers::Ground().bits);
    EXPECT_EQ(channels().layerMask.layerMask, GameLayers::Ground().bits);
    ASSERT_NE(runner.controller, nullptr);
    EXPECT_FLOAT_EQ(runner.controller->settings().radius, 0.25f);
    EXPECT_FLOAT_EQ(runner.controller->settings().height, 1.0f);
    ASSERT_NE(runner.cameraRig->GetComponent<Camera>(), nullptr);
    EXPECT_NE(runner.model->GetComponentInChildren<MeshRenderer>(), nullptr) << "something to see";

    CharacterMovement& m = *runner.movement;
    EXPECT_EQ(&m.getPlayerCredentialsAsset(), course.character);
    // The clone's references must point at its own parts. One still pointing into the template
    // would not be null, so only comparing with the spawned objects shows the difference.
    EXPECT_EQ(m.characterController.get(), runner.controller);
    EXPECT_EQ(m.cameraObject.get(), runner.cameraRig);
    EXPECT_EQ(m.ObjectToRotate.get(), runner.model);
    EXPECT_EQ(m.trail.get(), root.GetComponentInChildren<ParticleSystem>());
    EXPECT_EQ(m.AS.get(), root.GetComponent<AudioSource>());
    // Movement and slope handler cast from the same point, so they judge the ground at the same
    // place.
    EXPECT_EQ(m.raycastPosition.get(), runner.slope->raycastPosition.get());
    EXPECT_EQ(&m.links.SoundData, &course.assets.single<SoundDataAsset>());
    // Movement, slope handler and stamina must share one game state, or one of them could go on
    // after the others have stopped.
    EXPECT_EQ(&m.links.gameState, &course.gameState());
    EXPECT_EQ(&runner.slope->links.gameState, &course.gameState());
    EXPECT_EQ(&runner.stamina->links.gameState, &course.gameState());
    EXPECT_EQ(&runner.slope->links.playerCredentialsAsset, course.character);
    EXPECT_EQ(&runner.stamina->links.playerCredentialsAsset, course.character);
}

TEST_F(RunnerTemplateCloneTest, ChannelFieldsNameTheirSameNamedAssets) {
    CharacterMovement& m = *runner.movement;
    CharacterSlopeHandler& s = *runner.slope;
    CharacterStamina& st = *runner.stamina;
    // Names and spellings are those of the registry's fields. A new link on one of these
    // components needs its own line here, as nothing walks over the fields automatically.
    EXPECT_EQ(&m.links.GameOverEvent, &channels().GameOverEvent);
    EXPECT_EQ(&m.links.groundLayerMask, &channels().groundLayerMask);
    EXPECT_EQ(&m.links.rotateCameraEvent, &channels().rotateCameraEvent);
    EXPECT_EQ(&m.links.CharcterTurnBackEvent, &channels().CharcterTurnBackEvent);
    EXPECT_EQ(&m.links.CharacterJumpEvent, &channels().CharacterJumpEvent);
    EXPECT_EQ(&m.links.speedBoastParticleEffectEvent, &channels().speedBoastParticleEffectEvent);
    EXPECT_EQ(&m.links.playerRunAnimationEvent, &channels().playerRunAnimationEvent);
    EXPECT_EQ(&m.links.GamePlayJumpUISettingEvent, &channels().GamePlayJumpUISettingEvent);
    EXPECT_EQ(&m.links.JumpButtonEvent, &channels().JumpButtonEvent);
    EXPECT_EQ(&m.links.DistanceDisplayUIEvent, &channels().DistanceDisplayUIEvent);
    EXPECT_EQ(&m.links.PointOfNoReturnEvent, &channels().PointOfNoReturnEvent);
    EXPECT_FLOAT_EQ(m.homeLineOffset, CourseLayout{}.homeLineZ - CourseLayout{}.runnerZ)
        << "the home line where the course puts it";
    EXPECT_EQ(&s.links.layerMask, &channels().layerMask);
    EXPECT_EQ(&s.links.isSlopeDownword, &channels().isSlopeDownword);
    EXPECT_EQ(&s.links.isSlopeUpwordEvent, &channels().isSlopeUpwordEvent);
    EXPECT_EQ(&s.links.CharcterTurnBackEvent, &channels().CharcterTurnBackEvent);
    EXPECT_EQ(&st.links.staminaEventAsset, &channels().staminaEventAsset);
    EXPECT_EQ(&st.links.weightFillImageEventAsset, &channels().weightFillImageEventAsset);

    // And the handlers are subscribed: the clone answers and reacts through them.
    EXPECT_EQ(channels().JumpButtonEvent.SubscriberCount(), 1u);
    EXPECT_EQ(channels().CharacterJumpEvent.SubscriberCount(), 1u);
    // Movement and the slope handler both hold a link to this channel, which fits the count of
    // two. The counts are exact, so a handler subscribed twice fails as surely as a missing one,
    // and a new listener on the runner or the test course means changing the number.
    EXPECT_EQ(channels().CharcterTurnBackEvent.SubscriberCount(), 2u);
    EXPECT_EQ(channels().isSlopeUpwordEvent.SubscriberCount(), 1u);
}

TEST_F(RunnerTemplateCloneTest, TheRunnerCarriesTheBodyAndItsComponents) {
    GameObject& root = *runner.root;
    auto* body = root.GetComponent<CharacterBody>();
    auto* animation = root.GetComponent<CharacterAnimatorController>();
    auto* references = root.GetComponent<CharacterEventReferencesHandler>();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(root.GetComponent<RagdollHandler>(), nullptr);
    ASSERT_NE(references, nullptr) << "hurdles look for it on the object that touches them";
    EXPECT_EQ(references->playerCredentials, course.character);
    // The camera object and the hat position below must hang under the model to follow it when it
    // turns, because the root is a separate object from the part that is rotated.
    EXPECT_TRUE(references->camObject->transform().IsChildOf(runner.model->transform()));
    EXPECT_EQ(animation->MainParent.get(), &root);
    EXPECT_TRUE(body->HatPosition->transform().IsChildOf(runner.model->transform()));
    EXPECT_TRUE(animation->animator->transform().IsChildOf(runner.model->transform()))
        << "turned round with the model";
}

// A run that ends out of stamina: the legs run, the runner slows to a stop, the body collapses onto
// the course and the backpack falls off.
TEST(RunnerBodyScenarioTest, TheBodyRunsThenCollapsesWhenTheRunnerStops) {
    TestCourse course;
    course.AddFlat(80.0f);
    // This is what ends the run: no later line stops the runner, so the wait below relies on the
    // stamina running out.
    course.character->OriginalStamina = 1.0f;
    testing::Runner& runner = course.SpawnRunner({0.0f, 0.0f, 0.0f});
    course.StartRun();
    GameChannels::Of(course.assets).GameStartEvent.Raise();
    Animator* animator = runner.root->GetComponent<CharacterAnimatorController>()->animator.get();
    ASSERT_NE(animator, nullptr);

    // Head and backpack are looked up while the body is whole. Once the backpack has fallen off it
    // has no parent, and this path from the model would no longer reach it.
    Transform& head = runner.model->transform().Find("Rig/Armature/Hips/Spine/Head")->transform();
    Transform& backpack =
        runner.model->transform().Find("Rig/Armature/Hips/Spine/BackPackPosition")->transform();
    course.Seconds(0.5f);
    EXPECT_EQ(animator->state(), AnimatorState::Run);
    // The expected playback speed is 1.35 / 1.5 = 0.9, so values from 0.88 to 0.92 pass.
    EXPECT_NEAR(animator->speed, 1.35f / 1.5f, 0.02f) << "running at the unboosted speed";
    // Taken relative to the runner but compared with world heights later, which works because the
    // runner was placed at height 0 on a flat course.
    const float standingHead = head.position().y - runner.position().y;

    // A result that is not above zero ends the test here, since the checks on the collapse mean
    // nothing before the stop.
    ASSERT_GT(course.FramesUntil([&] { return runner.movement->stop; }), 0);
    // One more frame lets the components that watch for the stop react to it.
    course.Frames(1);
    // An animator left on would keep posing the bones that now have to fall.
    EXPECT_FALSE(animator->enabled());
    EXPECT_EQ(backpack.parent(), nullptr);
    course.Seconds(1.5f);
    // The head must drop by more than 0.4: from a standing height of 0.9 it would have to end
    // below 0.5. The lower bound on the next line catches a body that sinks through the course.
    EXPECT_LT(head.position().y, standingHead - 0.4f) << "the body lies on the course";
    EXPECT_GT(head.position().y, -0.05f);
    EXPECT_LT(backpack.position().y, 0.5f);
}

TEST(RunnerTemplatePickupsTest, TheRunnerCarriesThePileItsBottlesAndItsCharacterForHurdles) {
    testing::PickupCourse course;
    GameObject& root = *course.runner.root;
    PlayerCredentialsAsset* character = course.character;
    for (const int loose : {GameLayers::Debris, GameLayers::Pieces}) {
        EXPECT_FALSE(course.runner.controller->settings().collisionMask.Contains(loose))
            << "hurdle pieces and thrown bottles do not stop it";
        // Loose pieces must not count as ground either, or the downward rays would take a piece
        // lying on the course for the floor.
        EXPECT_FALSE(GameLayers::Ground().Contains(loose));
    }

    auto* coins = root.GetComponent<CharacterCollectableHandler>();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(&coins->links.playerCredentialsAsset, character);
    EXPECT_EQ(coins->characterBucket.get(), &course.bucket());
    EXPECT_TRUE(course.bucket().transform().IsChildOf(course.runner.model->transform()))
        << "turns with the model";
    EXPECT_EQ(&coins->links.GameOverEvent, &GameChannels::Of(course.assets).GameOverEvent);
    EXPECT_EQ(&coins->links.LevelCompleteEvent, &GameChannels::Of(course.assets).LevelCompleteEvent);
    EXPECT_EQ(&coins->links.SendCoinWithAnimationEvent,
              &GameChannels::Of(course.assets).SendCoinWithAnimationEvent);

    auto* references = root.GetComponent<CharacterEventReferencesHandler>();
    ASSERT_NE(references, nullptr);
    EXPECT_EQ(references->playerCredentials, character);

    auto* bottles = root.GetComponent<CharacterBottleManager>();
    ASSERT_NE(bottles, nullptr);
    EXPECT_EQ(bottles->playerCredentials, character);
    // These channels belong to the character, unlike the game-wide ones checked above, so drinking
    // or throwing reaches the bottle manager of that character alone. Linking a game-wide channel
    // here would mix up several runners.
    const CharacterChannels& own = character->channels();
    EXPECT_EQ(&bottles->links.playerStaminaDrinkBottleEvent, &own.playerStaminaDrinkBottleEvent);
    EXPECT_EQ(&bottles->links.playerStaminaThrowBottleEvent, &own.playerStaminaThrowBottleEvent);
    EXPECT_EQ(&bottles->links.playerBoastDrinkBottleEvent, &own.playerBoastDrinkBottleEvent);
    EXPECT_EQ(&bottles->links.playerBoastThrowBottleEvent, &own.playerBoastThrowBottleEvent);
    EXPECT_EQ(&bottles->links.ReturnRemainingStaminaBottleCountEvent,
              &own.ReturnRemainingStaminaBottleCountEvent);
    EXPECT_EQ(&bottles->links.ReturnRemainingBoastBottleCountEvent,
              &own.ReturnRemainingBoastBottleCountEvent);
    // The manager must hold the shared templates themselves, the same ones the registry hands out,
    // and not clones of them.
    EXPECT_EQ(bottles->bottleStaminaTemplate, course.templates().staminaBottle);
    EXPECT_EQ(bottles->bottleBoastTemplate, course.templates().boastBottle);
    // Guards the comparison above, which would also pass with null on both sides.
    EXPECT_NE(bottles->bottleStaminaTemplate, nullptr);
    EXPECT_EQ(&bottles->links.soundData, &course.assets.single<SoundDataAsset>());
    // Bottle sounds come from the audio source on the runner's root, the object that also carries
    // the bottle manager.
    EXPECT_EQ(bottles->AS.get(), root.GetComponent<AudioSource>());
}

}  // namespace
}  // namespace hh
