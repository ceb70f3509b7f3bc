/*
 * Builds the game's synthesised sound clips into a fresh asset registry and checks them by
 * measurement instead of by ear. Loudness is the root mean square over a window in seconds, pitch
 * is half the rate of sign changes, and most expectations compare two windows or two clips. The
 * fixture fills the shared assets before the sounds, and the tests read the clips through pointers
 * held by one SoundDataAsset. Tests of a silent run build a second registry with synthesis
 * switched off and expect the same names and durations without samples.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/SharedAssets.h"
#include "content/sounds/GameSounds.h"
#include "core/Assets.h"
#include "core/SoundDataAsset.h"

namespace hh {
namespace {

// Half-open once turned into sample indices: the sample at `from` counts, the one at `to` does
// not.
struct Window {
    float from, to;  // seconds
};

// At 44100 Hz the window {0.0, 0.1} covers about the first 4410 samples. The end is clamped to the
// clip, so a window may reach past it; one that starts past the end is empty and gives 0.
double Rms(const AudioClip& clip, Window w) {
    const auto a = static_cast<size_t>(w.from * static_cast<float>(clip.frequency));
    const auto b =
        std::min(clip.samples.size(), static_cast<size_t>(w.to * static_cast<float>(clip.frequency)));
    // Summed as double because two squares of full-scale samples would already overflow a 32-bit
    // int.
    double sum = 0.0;
    for (size_t i = a; i < b; ++i) sum += static_cast<double>(clip.samples[i]) * clip.samples[i];
    return b > a ? std::sqrt(sum / static_cast<double>(b - a)) : 0.0;
}

// Sign changes per second / 2: the pitch of a plain tone.
float Pitch(const AudioClip& clip, Window w) {
    const auto a = static_cast<size_t>(w.from * static_cast<float>(clip.frequency));
    const auto b =
        std::min(clip.samples.size(), static_cast<size_t>(w.to * static_cast<float>(clip.frequency)));
    // Zero counts as positive here, so a run of zeros after positive samples adds no change. A
    // plain tone changes sign twice per cycle: 200 changes in 0.1 s read as 200 / 2 / 0.1 = 1000
    // Hz.
    int changes = 0;
    for (size_t i = a + 1; i < b; ++i) changes += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
    // Divides by the window as asked, not as clamped, so the window has to end inside the clip for
    // the figure to be a true rate.
    return static_cast<float>(changes) / 2.0f / (w.to - w.from);
}

class GameSoundsTest : public ::testing::Test {
  protected:
    GameSoundsTest() {
        CreateSharedAssets(assets);
        CreateGameSounds(assets);
    }
    Assets assets;
    // Bound before the constructor body runs, so it must stay declared after `assets`.
    // CreateGameSounds then fills this same object, since a registry keeps one single per type.
    SoundDataAsset& sounds = assets.single<SoundDataAsset>();
};

TEST_F(GameSoundsTest, EveryCueHasAnAudibleCleanClipOfASensibleLength) {
    struct Cue {
        const char* name;
        const AudioClip* clip;
        // Both bounds are inclusive.
        float minSeconds, maxSeconds;
    };
    std::vector<Cue> cues = {
        {"levelWinSound", sounds.levelWinSound, 0.5f, 1.5f},
        {"levelFailSound", sounds.levelFailSound, 0.5f, 1.5f},
        {"JumpSound", sounds.JumpSound, 0.08f, 0.3f},
        {"HurdleBreak", sounds.HurdleBreak, 0.2f, 0.6f},
        {"BottleDropSound", sounds.BottleDropSound, 0.15f, 0.5f},
        {"DrinkingWaterSound", sounds.DrinkingWaterSound, 0.3f, 0.8f},
        {"UpgradeSound", sounds.UpgradeSound, 0.3f, 0.8f},
        {"ClickSound", sounds.ClickSound, 0.01f, 0.08f},
        {"BuySound", sounds.BuySound, 0.3f, 1.0f},
        {"SellSound", sounds.SellSound, 0.3f, 1.0f},
        {"BoostSound", sounds.BoostSound, 0.4f, 1.2f},
        {"HurdleHitSound", sounds.HurdleHitSound, 0.1f, 0.4f},
        {"OverloadSound", sounds.OverloadSound, 0.3f, 0.9f},
        {"HeartbeatSound", sounds.HeartbeatSound, 0.3f, 0.7f},
    };
    // Checked before the loop adds the coins, because an empty list would otherwise pass
    // unnoticed.
    ASSERT_EQ(sounds.CoinsCollectSounds.size(), static_cast<size_t>(kCoinSoundVariants));
    for (const AudioClip* coin : sounds.CoinsCollectSounds) cues.push_back({"coin", coin, 0.1f, 0.4f});

    for (const Cue& cue : cues) {
        // These two checks are ASSERTs because the lines below dereference the clip and read its
        // front and back samples.
        ASSERT_NE(cue.clip, nullptr) << cue.name;
        const AudioClip& clip = *cue.clip;
        ASSERT_FALSE(clip.samples.empty()) << cue.name;
        EXPECT_EQ(clip.frequency, 44100) << cue.name;
        EXPECT_FLOAT_EQ(clip.length, clip.duration()) << cue.name;
        EXPECT_GE(clip.duration(), cue.minSeconds) << cue.name;
        EXPECT_LE(clip.duration(), cue.maxSeconds) << cue.name;
        int peak = 0;
        // Widened to int before the absolute value, since 16 bits cannot hold the positive of
        // -32768.
        for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 8000) << cue.name << " is audible";
        EXPECT_LT(peak, 30000) << cue.name << " leaves headroom and never clips";
        // The peak alone would accept a single spike; the level over the whole clip would not.
        EXPECT_GT(Rms(clip, {0.0f, clip.duration()}), 500.0) << cue.name << " is more than a blip";
        // Starting and ending on silence: no click at either end.
        EXPECT_LT(std::abs(clip.samples.front()), 500) << cue.name;
        EXPECT_LT(std::abs(clip.samples.back()), 500) << cue.name;
    }
}

TEST_F(GameSoundsTest, TheCoinVariantsDiffer) {
    // The set compares sample contents, not pointers, so two variants with identical samples
    // collapse into one entry and the sizes differ.
    std::set<std::vector<int16_t>> distinct;
    for (const AudioClip* coin : sounds.CoinsCollectSounds) distinct.insert(coin->samples);
    EXPECT_EQ(distinct.size(), sounds.CoinsCollectSounds.size());
    for (const AudioClip* coin : sounds.CoinsCollectSounds) {
        // Over this 0.13 s window, 1000 Hz means more than 260 sign changes.
        EXPECT_GT(Pitch(*coin, {0.07f, 0.2f}), 1000.0f) << coin->name << " is a bright chime";
    }
}

TEST_F(GameSoundsTest, TheCoinChimeClimbsOneStepPerClip) {
    for (size_t i = 1; i < sounds.CoinsCollectSounds.size(); ++i) {
        const float below = Pitch(*sounds.CoinsCollectSounds[i - 1], {0.07f, 0.2f});
        const float above = Pitch(*sounds.CoinsCollectSounds[i], {0.07f, 0.2f});
        // Neighbours in list order must rise by a ratio between 1.03 and 1.15. An equal-tempered
        // semitone (about 1.06) or whole tone (about 1.12) fits; a minor third (about 1.19) is too
        // wide.
        EXPECT_GT(above, below * 1.03f) << "step " << i;
        EXPECT_LT(above, below * 1.15f) << "step " << i << ": a step of the scale, not a leap";
    }
}

TEST_F(GameSoundsTest, TheRunFeedbackCuesSoundLikeWhatTheyMark) {
    const AudioClip& thud = *sounds.HurdleHitSound;
    EXPECT_LT(Pitch(thud, {0.02f, 0.15f}), 200.0f) << "a hurdle hit is a low thud";
    // If the thud ends before 0.18 s the second window is empty and reads 0, so a shorter clip
    // still passes.
    EXPECT_GT(Rms(thud, {0.0f, 0.06f}), 3.0 * Rms(thud, {0.18f, thud.duration()})) << "and short";
    const AudioClip& heart = *sounds.HeartbeatSound;
    EXPECT_LT(Pitch(heart, {0.0f, 0.12f}), 120.0f) << "a low beat";
    const double lub = Rms(heart, {0.0f, 0.1f});
    // Both beats are measured against this pause rather than a fixed level, so changing the
    // overall volume of the clip does not upset the test.
    const double gap = Rms(heart, {0.14f, 0.2f});
    const double dub = Rms(heart, {0.2f, 0.3f});
    EXPECT_GT(lub, 4.0 * gap) << "two beats with a pause between";
    EXPECT_GT(dub, 4.0 * gap);
    const AudioClip& overload = *sounds.OverloadSound;
    EXPECT_LT(Pitch(overload, {0.35f, 0.5f}), Pitch(overload, {0.0f, 0.2f})) << "the groan sags";
}

TEST_F(GameSoundsTest, CuesMoveTheWayTheirNamesSay) {
    const AudioClip& jump = *sounds.JumpSound;
    // In a window of 0.04 s one sign change is worth 12.5 Hz, so the factor of 1.5 leaves room for
    // that coarse reading.
    EXPECT_GT(Pitch(jump, {0.09f, 0.13f}), 1.5f * Pitch(jump, {0.0f, 0.04f})) << "the jump goes up";
    const AudioClip& win = *sounds.levelWinSound;
    EXPECT_GT(Pitch(win, {0.34f, 0.5f}), 1.5f * Pitch(win, {0.0f, 0.1f})) << "the win arpeggio climbs";
    const AudioClip& fail = *sounds.levelFailSound;
    EXPECT_LT(Pitch(fail, {0.8f, 1.0f}), 0.6f * Pitch(fail, {0.0f, 0.2f})) << "the fail tones fall";
    const AudioClip& boost = *sounds.BoostSound;
    EXPECT_GT(Rms(boost, {0.3f, 0.45f}), 2.0 * Rms(boost, {0.0f, 0.15f})) << "the whoosh swells";
    const AudioClip& click = *sounds.ClickSound;
    EXPECT_LT(click.duration(), sounds.JumpSound->duration()) << "the click is the shortest cue";
    EXPECT_LT(Rms(click, {0.0f, click.duration()}), Rms(jump, {0.0f, jump.duration()})) << "and a soft one";
}

// The music loops cost more than every cue together: made the first time each is about to play, in
// place (whoever holds the clip sees its samples), and never in a silent run.
TEST_F(GameSoundsTest, EachMusicLoopIsMadeOnFirstUseAndNeverInASilentRun) {
    for (const AudioClip* track : {sounds.MenuMusic, sounds.RunMusic}) {
        ASSERT_NE(track, nullptr);
        EXPECT_TRUE(track->samples.empty()) << track->name << ": not at start-up";
        EXPECT_GT(track->duration(), 5.0f) << "but timed";
    }
    // Taken while the clip is still empty, to show that filling in the samples leaves the
    // announced duration exactly as it was.
    const float length = sounds.MenuMusic->duration();
    sounds.PrepareMusic(sounds.MenuMusic);
    EXPECT_FALSE(sounds.MenuMusic->samples.empty());
    EXPECT_EQ(sounds.MenuMusic->duration(), length);
    EXPECT_TRUE(sounds.RunMusic->samples.empty()) << "only the loop asked for";
    // A copy, not a reference: a second PrepareMusic that altered the samples would change both
    // sides of the comparison if this referred to the clip.
    const std::vector<int16_t> menu = sounds.MenuMusic->samples;
    sounds.PrepareMusic(sounds.MenuMusic);
    EXPECT_EQ(sounds.MenuMusic->samples, menu) << "made once";
    sounds.PrepareMusic(sounds.RunMusic);
    EXPECT_FALSE(sounds.RunMusic->samples.empty());

    Assets silent;
    CreateSharedAssets(silent);
    // The false argument turns synthesis off, and PrepareMusic has to respect that later: it
    // leaves both loops empty even when asked directly.
    CreateGameSounds(silent, false);
    const SoundDataAsset& quiet = silent.single<SoundDataAsset>();
    quiet.PrepareMusic(quiet.MenuMusic);
    quiet.PrepareMusic(quiet.RunMusic);
    EXPECT_TRUE(quiet.MenuMusic->samples.empty());
    EXPECT_TRUE(quiet.RunMusic->samples.empty());
}

TEST_F(GameSoundsTest, MakingTheSoundsAgainRewiresTheSameClips) {
    const AudioClip* jump = sounds.JumpSound;
    // Copied before the second call so the old contents can be compared. The pointer must stay the
    // same too, because whoever already holds the clip would otherwise keep an outdated one.
    const std::vector<int16_t> samples = jump->samples;
    CreateGameSounds(assets);
    EXPECT_EQ(sounds.JumpSound, jump);
    EXPECT_EQ(sounds.JumpSound->samples, samples);
    // The list has to be refilled, not appended to, or a second call would double its size.
    EXPECT_EQ(sounds.CoinsCollectSounds.size(), static_cast<size_t>(kCoinSoundVariants));
}

// A silent run times its sounds exactly as one that plays them, without making a single sample.
TEST_F(GameSoundsTest, UnsynthesisedClipsKeepTheNamesAndLengthsOfTheRealOnes) {
    Assets silent;
    CreateSharedAssets(silent);
    CreateGameSounds(silent, false);
    const SoundDataAsset& quiet = silent.single<SoundDataAsset>();
    // Lists the clips in one fixed order, so index i means the same cue in both registries. A new
    // cue has to be added here by hand to be covered.
    const auto all = [](const SoundDataAsset& s) {
        std::vector<const AudioClip*> clips = {
            s.levelWinSound,   s.levelFailSound,     s.JumpSound,    s.HurdleBreak,
            s.BottleDropSound, s.DrinkingWaterSound, s.UpgradeSound, s.ClickSound,
            s.BuySound,        s.SellSound,          s.BoostSound,   s.HurdleHitSound,
            s.OverloadSound,   s.HeartbeatSound,     s.MenuMusic,    s.RunMusic};
        clips.insert(clips.end(), s.CoinsCollectSounds.begin(), s.CoinsCollectSounds.end());
        return clips;
    };
    const std::vector<const AudioClip*> real = all(sounds);
    const std::vector<const AudioClip*> timed = all(quiet);
    ASSERT_EQ(timed.size(), real.size());
    for (size_t i = 0; i < real.size(); ++i) {
        ASSERT_NE(timed[i], nullptr) << i;
        SCOPED_TRACE(real[i]->name);
        EXPECT_EQ(timed[i]->name, real[i]->name);
        EXPECT_TRUE(timed[i]->samples.empty());
        // Without this, two clips of zero length would count as matching.
        EXPECT_GT(real[i]->duration(), 0.0f);
        EXPECT_EQ(timed[i]->duration(), real[i]->duration()) << "exactly: the silent backend times by it";
    }
}

}  // namespace
}  // namespace hh
