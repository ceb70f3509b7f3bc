// The win and lose sounds: each channel plays its own cue at full volume on the manager's source, a
// new cue cutting off the one before, and a missing cue or source makes it silent.

#include <gtest/gtest.h>

#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "flow/SoundsManager.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

// Plays the two channels against one manager and one source. Cues, links and AS are all set before
// the batch ends, and one frame then runs so that the manager is listening when a test raises.
class SoundsManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sounds.levelWinSound = &winClip;
        sounds.levelFailSound = &failClip;
        // A third clip that neither channel should play, used as the sound to be cut off.
        sounds.BoostSound = &otherClip;
        GameObject& object = scene.CreateGameObject("Sounds");
        scene.BeginBatch();
        manager = &object.AddComponent<SoundsManager>(SoundsManager::Links{
            .soundDataAsset = sounds, .levelCompleteTriggerEvent = win, .gameOverTriggerEvent = lose});
        source = &object.AddComponent<AudioSource>();
        manager->AS = source;
        scene.EndBatch();
        engine.StepFixed();
    }

    SoundDataAsset sounds;
    AudioClip winClip{"win", 2.0f};
    AudioClip failClip{"fail", 2.0f};
    AudioClip otherClip{"other", 2.0f};
    DelegateEventAsset win;
    DelegateEventAsset lose;
    // Declared after the channels and assets, so it is destroyed before them, together with the
    // manager that was given them.
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    SoundsManager* manager = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(SoundsManagerTest, EachChannelPlaysItsCueAtFullVolumeCuttingOffTheLastOne) {
    // Each setting starts out wrong, with low volume, another clip and looping on, so the checks
    // below show that the manager itself sets them.
    source->volume = 0.2f;
    source->clip = &otherClip;
    source->loop = true;
    source->Play();

    win.Raise();
    EXPECT_EQ(source->clip, &winClip);
    EXPECT_EQ(source->volume, 1.0f);
    EXPECT_FALSE(source->loop);
    EXPECT_TRUE(source->isPlaying());
    // The test's own Play() counts as one, so the win cue makes two and the lose cue three.
    EXPECT_EQ(source->playCount(), 2u);

    lose.Raise();
    EXPECT_EQ(source->clip, &failClip);
    EXPECT_EQ(source->playCount(), 3u);
}

// The volume is raised even on a muted source, but the clip is left alone: it is still null
// afterwards, so no cue was assigned.
TEST_F(SoundsManagerTest, AMutedSourceGetsFullVolumeButPlaysNothing) {
    source->mute = true;
    source->volume = 0.3f;
    lose.Raise();
    EXPECT_EQ(source->playCount(), 0u);
    EXPECT_EQ(source->clip, nullptr);
    EXPECT_EQ(source->volume, 1.0f);
}

TEST_F(SoundsManagerTest, WithoutCuesOrSourceItStaysSilent) {
    sounds.levelWinSound = nullptr;
    win.Raise();
    EXPECT_EQ(source->playCount(), 0u);

    // The lose cue is still set, so only the missing source can keep this raise silent. The
    // fixture's own pointer still reaches the old source to count its plays.
    manager->AS = nullptr;
    lose.Raise();
    EXPECT_EQ(source->playCount(), 0u);
}

// Switched off, the lose sound is not even heard: the game's pop-ups leave it to the run's collapse.
TEST(SoundsManagerLoseSwitchTest, WithTheLoseSoundOffOnlyTheWinChannelIsHeard) {
    SoundDataAsset sounds;
    AudioClip failClip{"fail", 2.0f};
    // The cue is there, so silence below cannot come from a missing clip.
    sounds.levelFailSound = &failClip;
    DelegateEventAsset win;
    DelegateEventAsset lose;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    GameObject& object = scene.CreateGameObject("Sounds");
    scene.BeginBatch();
    auto& manager = object.AddComponent<SoundsManager>(SoundsManager::Links{
        .soundDataAsset = sounds, .levelCompleteTriggerEvent = win, .gameOverTriggerEvent = lose});
    auto& source = object.AddComponent<AudioSource>();
    manager.AS = &source;
    // Set before the batch ends, so that the switch is already off when the manager comes to
    // subscribe.
    manager.playLoseSound = false;
    scene.EndBatch();
    engine.StepFixed();
    EXPECT_TRUE(win.HasSubscribers());
    EXPECT_FALSE(lose.HasSubscribers());
    lose.Raise();
    EXPECT_EQ(source.playCount(), 0u);
}

TEST_F(SoundsManagerTest, ItSubscribesOnceAndLetsGoWhenDestroyed) {
    manager->gameObject().SetActive(false);
    manager->gameObject().SetActive(true);
    win.Raise();
    EXPECT_EQ(source->playCount(), 1u) << "reactivation must not subscribe it twice";

    // Destroys the component alone and not its object; both subscriptions must be gone after the
    // next frame.
    scene.Destroy(*manager);
    engine.StepFixed();
    EXPECT_FALSE(win.HasSubscribers());
    EXPECT_FALSE(lose.HasSubscribers());
}

}  // namespace
}  // namespace hh
