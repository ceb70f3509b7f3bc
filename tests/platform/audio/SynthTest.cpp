/*
 * Renders short clips through Synth and checks them by measurement rather than against stored
 * samples. Notes are added to a Synth of a given length, then read back either as 16-bit samples
 * scaled by ToClip or as the raw float sum from mix. Peak and Pitch turn a stretch of samples into
 * one number, so a test can look at chosen moments of a note. Sample positions in the tests are
 * seconds times 44100.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/Synth.h"

namespace hh {
namespace {

int Peak(const AudioClip& clip, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    // The default SIZE_MAX is cut down to the clip's end here; a start at or past the end gives 0,
    // as the loop never runs.
    to = std::min(to, clip.samples.size());
    for (size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
    return peak;
}

// Sign changes per second / 2: the pitch of a plain tone.
float Pitch(const AudioClip& clip, float fromSeconds, float toSeconds) {
    // The window is not clamped to the clip, so toSeconds must not exceed its length. A 440 Hz
    // tone crosses zero about 88 times in 0.1 s, and 88 / 2 / 0.1 gives 440.
    const auto from = static_cast<size_t>(fromSeconds * static_cast<float>(clip.frequency));
    const auto to = static_cast<size_t>(toSeconds * static_cast<float>(clip.frequency));
    int changes = 0;
    for (size_t i = from + 1; i < to; ++i) {
        if ((clip.samples[i - 1] < 0) != (clip.samples[i] < 0)) ++changes;
    }
    return static_cast<float>(changes) / 2.0f / (toSeconds - fromSeconds);
}

TEST(SynthTest, TheClipIsScaledToItsPeakHoweverManyNotesOverlap) {
    Synth synth(0.2f);
    for (int i = 0; i < 8; ++i) synth.Add({.duration = 0.2f, .fromHz = 300.0f, .toHz = 300.0f, .gain = 1.0f});
    const AudioClip clip = synth.ToClip("stack", 0.7f);
    EXPECT_EQ(clip.samples.size(), 8820u);
    EXPECT_FLOAT_EQ(clip.length, 0.2f);
    // Eight notes in step add up far beyond one note's level, yet the peak must land on 0.7 *
    // 32767, about 22937.
    EXPECT_NEAR(Peak(clip), 0.7 * 32767, 2);

    // With no notes the mix has a peak of zero, so there is nothing to scale by; the clip must
    // still have its full length.
    const AudioClip silent = Synth(0.1f).ToClip("nothing");
    EXPECT_EQ(Peak(silent), 0);
    EXPECT_EQ(silent.samples.size(), 4410u);
}

TEST(SynthTest, ANoteRisesFadesOutAndIsCutAtTheClipsEnd) {
    Synth synth(0.3f);
    synth.Add({.start = 0.1f,
               .duration = 0.1f,
               .fromHz = 500.0f,
               .toHz = 500.0f,
               .wave = Waveform::Square,
               .attack = 0.02f,
               .release = 0.02f});
    synth.Add({.start = 0.25f, .duration = 1.0f, .fromHz = 500.0f, .toHz = 500.0f});  // runs past the end
    const AudioClip clip = synth.ToClip("note");
    // The first note covers samples 4410 to 8820, and its attack and release take 882 samples
    // each. Full level therefore lies between 5292 and 7938, which holds the 5400 to 7000 window.
    // The second note starts at 11025, so the stretch from 8830 to 11000 falls in the gap.
    EXPECT_EQ(Peak(clip, 0, 4410), 0) << "nothing before the note starts";
    EXPECT_LT(Peak(clip, 4410, 4420), 500) << "the attack starts from silence";
    EXPECT_GT(Peak(clip, 5400, 7000), 20000) << "full level in the middle";
    EXPECT_LT(Peak(clip, 8810, 8820), 500) << "the release ends on silence";
    EXPECT_EQ(Peak(clip, 8830, 11000), 0) << "and the note is over";
    EXPECT_EQ(clip.samples.size(), 13230u);
}

TEST(SynthTest, PitchGlidesFromStartToEnd) {
    struct Case {
        Waveform wave;
        float from, to;
    };
    for (const Case c : {Case{Waveform::Sine, 200.0f, 800.0f}, Case{Waveform::Triangle, 900.0f, 300.0f},
                         Case{Waveform::Square, 440.0f, 440.0f}, Case{Waveform::Saw, 300.0f, 600.0f}}) {
        Synth synth(1.0f);
        synth.Add({.duration = 1.0f, .fromHz = c.from, .toHz = c.to, .wave = c.wave});
        const AudioClip clip = synth.ToClip("glide");
        // The glide is geometric, and each 0.1 s window is compared with the pitch at its middle.
        // For 200 to 800 Hz that is 200 * 4^0.05, about 214 Hz, then 200 * 4^0.95, about 746 Hz.
        // One sign change more or less shifts the result by 5 Hz, hence the 8% tolerance.
        EXPECT_NEAR(Pitch(clip, 0.0f, 0.1f), c.from * std::pow(c.to / c.from, 0.05f), c.from * 0.08f)
            << static_cast<int>(c.wave);
        EXPECT_NEAR(Pitch(clip, 0.9f, 1.0f), c.from * std::pow(c.to / c.from, 0.95f), c.to * 0.08f)
            << static_cast<int>(c.wave);
    }
}

TEST(SynthTest, NoiseIsTheSameForTheSameSeedAndItsCutOffShapesIt) {
    auto make = [](uint32_t seed, float cutOff) {
        Synth synth(0.2f, 44100, seed);
        synth.Add({.duration = 0.2f, .fromHz = cutOff, .toHz = cutOff, .wave = Waveform::Noise});
        return synth.ToClip("noise").samples;
    };
    EXPECT_EQ(make(5, 3000.0f), make(5, 3000.0f));
    EXPECT_NE(make(5, 3000.0f), make(6, 3000.0f));
    // A low cut-off leaves a slow rumble: far fewer sign changes than a bright hiss.
    auto changes = [](const std::vector<int16_t>& s) {
        int n = 0;
        for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
        return n;
    };
    EXPECT_LT(changes(make(5, 200.0f)) * 4, changes(make(5, 8000.0f)));
}

// A looped clip is what a longer one would be with its second lap laid over its first: a note that
// runs past the end goes on at the start.
TEST(SynthTest, ALoopedClipCarriesNotesPastItsEndIntoItsStart) {
    const SynthNote across{.start = 0.08f, .duration = 0.05f, .fromHz = 500.0f, .toHz = 700.0f};
    const SynthNote twice{.start = 0.01f, .duration = 0.25f, .fromHz = 300.0f, .toHz = 300.0f};
    Synth looped(0.1f);
    looped.Loop().Add(across).Add(twice);
    Synth plain(0.3f);
    plain.Add(across).Add(twice);
    // The raw mixes are compared because ToClip would scale each clip to its own peak and hide the
    // sum.
    const std::vector<float>& a = looped.mix();
    const std::vector<float>& b = plain.mix();
    ASSERT_EQ(a.size(), 4410u);
    for (size_t i = 0; i < a.size(); ++i) {
        // The longer note ends at 0.26 s, so it reaches into a third lap of 0.1 s; plain is 0.3 s
        // long to hold all three.
        ASSERT_NEAR(a[i], b[i] + b[i + a.size()] + b[i + 2 * a.size()], 1e-5f) << "sample " << i;
    }
    Synth cut(0.1f);
    cut.Add(across);
    EXPECT_EQ(cut.mix()[10], 0.0f) << "without the loop the note stops at the end";
    EXPECT_NE(Synth(0.1f).Loop().Add(across).mix()[10], 0.0f);
}

}  // namespace
}  // namespace hh
