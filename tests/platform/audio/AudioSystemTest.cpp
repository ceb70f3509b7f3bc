/*
 * Plays short clips through AudioSource components and checks when they sound, end, restart and
 * fall quiet. Time is advanced by stepping the engine frame by frame, so the expected moments are
 * counted in frames. The shared fixture runs on a silent backend with three voices, few enough to
 * fill. The master mute test uses a recording backend instead, to read back the volume given to
 * each voice, and the last test leaves out the audio system altogether.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/scene/Scene.h"
#include "support/RecordingAudioBackend.h"

namespace hh {
namespace {

// The silent backend keeps time like a device would, so sources behave the same headless.
class SilentAudioTest : public ::testing::Test {
  protected:
    // Every source gets a game object of its own and stays quiet until Play. The clip is held by
    // pointer, so it must stay alive while the source uses it.
    AudioSource& NewSource(const AudioClip* playing = nullptr) {
        auto& source = scene.CreateGameObject("Source").AddComponent<AudioSource>();
        source.clip = playing;
        return source;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    // The engine must come first, since the audio system and the scene are both created from it.
    Engine engine;
    // Three voices are what the tests count on: three looping sources fill them and a fourth has
    // to take one over.
    AudioSystem& audio = engine.AddSystem<AudioSystem>(std::make_unique<NullAudioBackend>(3));
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    AudioClip tenth{"tenth", 0.1f};  // 6 frames
};

TEST_F(SilentAudioTest, AClipPlaysForItsLengthAndALoopUntilStopped) {
    AudioSource& once = NewSource(&tenth);
    AudioSource& looped = NewSource(&tenth);
    looped.loop = true;
    once.Play();
    looped.Play();
    EXPECT_TRUE(audio.silent());
    EXPECT_EQ(audio.playingCount(), 2);
    // Five frames are 0.083 s, just short of the clip's 0.1 s; two more make 0.117 s, just past
    // it.
    Frames(5);
    EXPECT_TRUE(once.isPlaying());
    Frames(2);
    EXPECT_FALSE(once.isPlaying()) << "ended after 0.1 s";
    EXPECT_TRUE(looped.isPlaying());
    // One second is ten times the clip's length, so only looping can explain a source that still
    // plays.
    Frames(60);
    EXPECT_TRUE(looped.isPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
    // Coming to its end does not change the count, which goes up with each Play that starts a
    // sound.
    EXPECT_EQ(once.playCount(), 1u);
}

TEST_F(SilentAudioTest, PlayingAgainRestartsOnOneVoice) {
    AudioSource& source = NewSource(&tenth);
    source.Play();
    // Four frames before the restart and five after make nine, more than the clip's six. The
    // source can still be playing only if the second Play began from the start.
    Frames(4);
    source.Play();
    EXPECT_EQ(audio.playingCount(), 1);
    EXPECT_EQ(source.playCount(), 2u);
    Frames(5);
    EXPECT_TRUE(source.isPlaying()) << "the restart plays its full length";
    Frames(2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(SilentAudioTest, DisablingOrDestroyingASourceStopsItsSound) {
    AudioSource& disabled = NewSource(&tenth);
    AudioSource& inactive = NewSource(&tenth);
    AudioSource& destroyed = NewSource(&tenth);
    for (AudioSource* s : {&disabled, &inactive, &destroyed}) {
        // Looping rules out that a sound simply ended by itself.
        s->loop = true;
        s->Play();
    }
    EXPECT_EQ(audio.playingCount(), 3);
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    scene.Destroy(destroyed.gameObject());
    // The destroyed source must not be touched after this frame, so below it is checked only
    // through the counts and the voices.
    Frames(1);
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_FALSE(inactive.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
    // Asking the backend itself would reveal a voice that sounds on with no source behind it.
    for (int voice = 0; voice < audio.backend().voiceCount(); ++voice) {
        EXPECT_FALSE(audio.backend().IsPlaying(voice)) << voice;
    }
}

TEST_F(SilentAudioTest, WhenEveryVoiceIsBusyTheOldestSoundGivesWay) {
    AudioSource* sources[4];
    for (AudioSource*& s : sources) {
        s = &NewSource(&tenth);
        s->loop = true;
        s->Play();
        // A frame between the starts gives each sound a different age, so the oldest is clearly
        // the first. Because all of them loop, no voice comes free before the fourth Play.
        Frames(1);
    }
    EXPECT_FALSE(sources[0]->isPlaying());
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(sources[i]->isPlaying()) << i;
    EXPECT_EQ(audio.playingCount(), 3);
}

TEST_F(SilentAudioTest, PlayWithoutAClipStops) {
    AudioSource& source = NewSource(&tenth);
    source.loop = true;
    source.Play();
    // The loop is still sounding when its clip is taken away. Play must then end it, and the count
    // stays at 1 because nothing new started.
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
    EXPECT_EQ(source.playCount(), 1u);
}

// The player's sound setting: every source goes quiet at once, sounds started while muted start
// quiet, and unmuting gives each source its own volume back (a source muted by itself stays quiet).
TEST(AudioMasterMuteTest, MutingSilencesEverySourceAtOnceAndUnmutingRestoresTheirVolumes) {
    Engine engine;
    auto backend = std::make_unique<testing::RecordingAudioBackend>(4);
    // Taken before the pointer is moved away. The move hands over ownership but leaves the object
    // where it is, so the reference stays good while the engine lives.
    testing::RecordingAudioBackend& voices = *backend;
    AudioSystem& audio = engine.AddSystem<AudioSystem>(std::move(backend));
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    // The test steps 11 frames, far less than ten seconds, so no sound ends by itself.
    AudioClip clip{"long", 10.0f};
    auto source = [&](float volume, bool mute) -> AudioSource& {
        auto& s = scene.CreateGameObject("Source").AddComponent<AudioSource>();
        s.clip = &clip;
        s.volume = volume;
        s.mute = mute;
        return s;
    };
    AudioSource& half = source(0.5f, false);
    AudioSource& full = source(1.0f, false);
    AudioSource& ownMute = source(1.0f, true);
    for (AudioSource* s : {&half, &full, &ownMute}) s->Play();
    engine.StepFixed();
    // The checks below index this list, so its length must be right first. A source with its own
    // mute is started on a voice as well.
    ASSERT_EQ(voices.started().size(), 3u);
    EXPECT_EQ(voices.volume(voices.started()[0].voice), 0.5f);

    audio.SetMuted(true);
    EXPECT_TRUE(audio.muted());
    // No frame is stepped after SetMuted, so the change must reach the voices at once.
    for (const auto& started : voices.started())
        EXPECT_EQ(voices.volume(started.voice), 0.0f) << started.voice;
    AudioSource& late = source(0.8f, false);
    late.Play();
    EXPECT_EQ(voices.started().back().volume, 0.0f) << "a sound started while muted starts quiet";
    // Further frames must not write the sources' own volumes back to the voices.
    for (int i = 0; i < 10; ++i) engine.StepFixed();
    for (const auto& started : voices.started()) EXPECT_EQ(voices.volume(started.voice), 0.0f);
    for (AudioSource* s : {&half, &full, &ownMute, &late})
        EXPECT_TRUE(s->isPlaying()) << "muted sounds play on, unheard";

    audio.SetMuted(false);
    // In the order the sounds were started: half, full, ownMute, late. The third stays at 0
    // through its own mute although its volume is 1.
    const std::vector<float> expected{0.5f, 1.0f, 0.0f, 0.8f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(voices.volume(voices.started()[i].voice), expected[i]) << "source " << i;
}

TEST(AudioSourceTest, WithoutAnAudioSystemASourceOnlyKeepsItsState) {
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    AudioClip clip{"clip", 0.1f};
    auto& source = scene.CreateGameObject("Source").AddComponent<AudioSource>();
    source.clip = &clip;
    source.Play();
    // Half a second is five times the clip's length, yet the source still counts as playing:
    // without a system nothing tells it that the sound is over.
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 1u);
}

}  // namespace
}  // namespace hh
