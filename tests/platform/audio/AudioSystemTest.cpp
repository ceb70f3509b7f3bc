/*
 * Plays sounds through a real engine and checks which of them sound, on which voice and how loud.
 * Tests start a sound with Play on a source or PlayMusic on the system, step the engine by fixed
 * frames of a sixtieth of a second, then read the result from the system or straight from its back
 * end. A silent back end serves the tests about lengths and voices, a recording one those about
 * volumes, muting and music. Time moves only with the steps, so nothing here waits. The back end
 * is handed over with the audio system, before any source is made.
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
    // Sets the clip without starting it; the test calls Play itself. The scene owns the source, so
    // the reference is good until the source is destroyed or the scene goes.
    AudioSource& NewSource(const AudioClip* playing = nullptr) {
        auto& source = scene.CreateGameObject("Source").AddComponent<AudioSource>();
        source.clip = playing;
        return source;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    Engine engine;
    // Three voices, few enough for a test to fill them all. The engine is declared above because
    // this reference and the scene's both point into it.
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
    // Five frames are 0.083 s, just short of the clip's 0.1 s, and the two after them make 0.117
    // s. Staying a frame away from the exact end keeps the test clear of rounding.
    Frames(5);
    EXPECT_TRUE(once.isPlaying());
    Frames(2);
    EXPECT_FALSE(once.isPlaying()) << "ended after 0.1 s";
    EXPECT_TRUE(looped.isPlaying());
    // Another second, ten times the clip's length, which only a looping sound outlasts.
    Frames(60);
    EXPECT_TRUE(looped.isPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
    EXPECT_EQ(once.playCount(), 1u);
}

TEST_F(SilentAudioTest, PlayingAgainRestartsOnOneVoice) {
    AudioSource& source = NewSource(&tenth);
    source.Play();
    Frames(4);
    source.Play();
    EXPECT_EQ(audio.playingCount(), 1);
    EXPECT_EQ(source.playCount(), 2u);
    // Nine frames after the first start, which lasted six, but five after the second. Had Play
    // left the running sound alone, it would have ended by now.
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
        // Looping, so that none of the three can end by itself and pass the checks for the wrong
        // reason.
        s->loop = true;
        s->Play();
    }
    EXPECT_EQ(audio.playingCount(), 3);
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    scene.Destroy(destroyed.gameObject());
    // The checks come after a frame has run. The destroyed source is not asked itself, since its
    // reference may no longer be valid; the counts and the voices answer for it.
    Frames(1);
    EXPECT_FALSE(disabled.isPlaying());
    EXPECT_FALSE(inactive.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
    // Asks the back end as well, since a voice could play on there after the system has stopped
    // counting it.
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
        // A frame between the starts gives the sounds different ages, so the fourth source,
        // finding all three voices busy, has one clear oldest to replace: the first.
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
    source.clip = nullptr;
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
    // A Play without a clip stops the sound and is not counted as a play.
    EXPECT_EQ(source.playCount(), 1u);
}

// The player's sound setting: every source goes quiet at once, sounds started while muted start
// quiet, and unmuting gives each source its own volume back (a source muted by itself stays quiet).
TEST(AudioMasterMuteTest, MutingSilencesEverySourceAtOnceAndUnmutingRestoresTheirVolumes) {
    Engine engine;
    auto backend = std::make_unique<testing::RecordingAudioBackend>(4);
    // Taken before the pointer is moved into the system. The move hands over ownership but leaves
    // the object where it is, so the test can go on reading the volumes through this reference.
    testing::RecordingAudioBackend& voices = *backend;
    AudioSystem& audio = engine.AddSystem<AudioSystem>(std::move(backend));
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    // Ten seconds, far longer than the eleven frames of this test, so no sound ends by itself.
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
    ASSERT_EQ(voices.started().size(), 3u);
    EXPECT_EQ(voices.volume(voices.started()[0].voice), 0.5f);

    audio.SetMuted(true);
    EXPECT_TRUE(audio.muted());
    // Read without a step in between: the mute reaches the running voices during the call, not at
    // the next frame.
    for (const auto& started : voices.started())
        EXPECT_EQ(voices.volume(started.voice), 0.0f) << started.voice;
    AudioSource& late = source(0.8f, false);
    late.Play();
    EXPECT_EQ(voices.started().back().volume, 0.0f) << "a sound started while muted starts quiet";
    // Ten frames in which the sources keep updating, to show that none of them puts its own volume
    // back while the mute is on.
    for (int i = 0; i < 10; ++i) engine.StepFixed();
    for (const auto& started : voices.started()) EXPECT_EQ(voices.volume(started.voice), 0.0f);
    for (AudioSource* s : {&half, &full, &ownMute, &late})
        EXPECT_TRUE(s->isPlaying()) << "muted sounds play on, unheard";

    audio.SetMuted(false);
    // In the order the sounds were started, which is the order of started(). The third stays at 0
    // because that source is muted itself, and the last gets the 0.8 it has not been heard at yet.
    const std::vector<float> expected{0.5f, 1.0f, 0.0f, 0.8f};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(voices.volume(voices.started()[i].voice), expected[i]) << "source " << i;
}

// The music player: one looping track on a voice of its own, cross-faded in equal power over real
// time, carried on whatever the scenes do.
class MusicTest : public ::testing::Test {
  protected:
    void Frames(int n) { recorded.Frames(n); }
    // A stopped voice may still have its last volume set, so it counts as 0 here. The index is
    // checked first, so a negative one is not passed to the back end.
    [[nodiscard]] float Heard(int voice) const {
        return voice >= 0 && voices.IsPlaying(voice) ? voices.volume(voice) : 0.0f;
    }

    // Owns the engine, the back end, the system and the scene that the references below are bound
    // to, so it has to be declared before them.
    testing::RecordedAudioEngine recorded{4};
    Engine& engine = recorded.engine;
    testing::RecordingAudioBackend& voices = *recorded.device;
    AudioSystem& audio = *recorded.audio;
    Scene& scene = *recorded.scene;
    AudioClip menu{"menu", 8.0f};
    AudioClip run{"run", 7.5f};
};

TEST_F(MusicTest, ATrackLoopsOnAKeptVoiceAndFadesIn) {
    audio.PlayMusic(&menu, 0.4f, 1.0f);
    ASSERT_EQ(voices.started().size(), 1u);
    EXPECT_TRUE(voices.started()[0].loop);
    EXPECT_TRUE(voices.started()[0].kept);
    EXPECT_EQ(voices.started()[0].volume, 0.0f) << "from silence";
    const int voice = audio.musicVoice();
    float last = 0.0f;
    // Sixty frames are the whole second of the fade. The comparison allows equal values, so a
    // frame may leave the volume where it was but not lower it.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        EXPECT_GE(Heard(voice), last) << "rising, frame " << i;
        last = Heard(voice);
    }
    EXPECT_NEAR(Heard(voice), 0.4f, 1e-4f) << "at its volume after the fade";
    // Twenty seconds, two and a half times the length of the 8 second track.
    Frames(20 * 60);
    EXPECT_TRUE(voices.IsPlaying(voice)) << "well past its length: it loops";
    audio.PlayMusic(&menu, 0.2f);
    Frames(1);
    EXPECT_EQ(voices.started().size(), 1u) << "the same track carries on";
    EXPECT_NEAR(Heard(voice), 0.2f, 1e-4f) << "only its volume follows";
}

TEST_F(MusicTest, ACrossFadeKeepsThePowerAndEndsTheOldTrack) {
    audio.PlayMusic(&menu, 0.5f, 0.0f);
    const int old = audio.musicVoice();
    EXPECT_NEAR(Heard(old), 0.5f, 1e-4f) << "no fade asked: at once";
    audio.PlayMusic(&run, 0.5f, 1.0f);
    const int next = audio.musicVoice();
    ASSERT_NE(next, old);
    EXPECT_EQ(audio.musicVoiceCount(), 2);
    // One frame short of the full fade, so both tracks are still sounding. The squares must add up
    // to 0.5 * 0.5 = 0.25: halfway, each track is at about 0.354, whose square is 0.125.
    // Straight-line fades would have both at 0.25 there, and the sum would dip to 0.125.
    for (int i = 0; i < 59; ++i) {
        Frames(1);
        const float a = Heard(old);
        const float b = Heard(next);
        EXPECT_NEAR(a * a + b * b, 0.25f, 1e-3f) << "equal power, frame " << i;
    }
    Frames(2);
    EXPECT_FALSE(voices.IsPlaying(old)) << "the old track stops once it is silent";
    EXPECT_NEAR(Heard(next), 0.5f, 1e-4f);
    EXPECT_EQ(audio.musicVoiceCount(), 1);

    audio.PlayMusic(nullptr, 0.5f, 0.5f);
    // The music counts as none at once, while the old track still fades on its voice. The half
    // second takes 30 frames, so it is over after 31.
    EXPECT_EQ(audio.music(), nullptr);
    Frames(31);
    EXPECT_FALSE(voices.IsPlaying(next)) << "null fades the music out";
    EXPECT_EQ(audio.musicVoiceCount(), 0);
}

TEST_F(MusicTest, CuesNeverTakeTheMusicsVoiceAndTheMuteSilencesIt) {
    audio.PlayMusic(&menu, 0.5f, 0.0f);
    const int voice = audio.musicVoice();
    AudioClip cue{"cue", 0.5f};
    std::vector<AudioSource*> sources;
    // A cue lasts 30 frames and they start one frame apart, so all six would overlap. With one of
    // the four voices kept for the music, the last three cues must take voices from earlier cues.
    for (int i = 0; i < 6; ++i) {  // more cues than the other voices
        auto& source = scene.CreateGameObject("Source").AddComponent<AudioSource>();
        source.clip = &cue;
        source.Play();
        sources.push_back(&source);
        Frames(1);
    }
    EXPECT_TRUE(voices.IsPlaying(voice));
    EXPECT_EQ(audio.musicVoice(), voice);
    for (const auto& started : voices.started()) {
        if (!started.kept) {
            EXPECT_NE(started.voice, voice) << started.clip;
        }
    }
    EXPECT_EQ(audio.playingCount(), 3) << "the cues share the three other voices";

    audio.SetMuted(true);
    // Checked before a frame has run and again after five: the music must go quiet at once, and
    // its own volume updates must not bring it back.
    EXPECT_EQ(voices.volume(voice), 0.0f);
    Frames(5);
    EXPECT_EQ(voices.volume(voice), 0.0f) << "and it stays quiet";
    EXPECT_TRUE(voices.IsPlaying(voice)) << "playing on, unheard";
    audio.SetMuted(false);
    EXPECT_NEAR(voices.volume(voice), 0.5f, 1e-4f);

    // A new scene: sources go, the music does not.
    (void)engine.scenes.CreateEmptyActive("U");
    Frames(5);
    EXPECT_TRUE(voices.IsPlaying(voice));
}

TEST(AudioSourceTest, WithoutAnAudioSystemASourceOnlyKeepsItsState) {
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    AudioClip clip{"clip", 0.1f};
    auto& source = scene.CreateGameObject("Source").AddComponent<AudioSource>();
    source.clip = &clip;
    source.Play();
    // Half a second, five times the clip's length. With no audio system there is no voice to
    // report the end, so the source stays in the state Play put it in.
    for (int i = 0; i < 30; ++i) engine.StepFixed();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.playCount(), 1u);
}

}  // namespace
}  // namespace hh
