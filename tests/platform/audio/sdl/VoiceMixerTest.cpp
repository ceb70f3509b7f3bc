// The game's mixer on its own, rendered straight into buffers: no device, no real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/audio/sdl/VoiceMixer.h"

namespace hh {
namespace {

constexpr int kRate = 44100;

// A ramp of distinct values, so that a skipped, repeated or misplaced sample shows.
std::vector<int16_t> Ramp(size_t length, int16_t from = 100, int16_t step = 7) {
    std::vector<int16_t> samples(length);
    for (size_t i = 0; i < length; ++i) samples[i] = static_cast<int16_t>(from + step * static_cast<int>(i));
    return samples;
}

// The left channel of `frames` frames, rendered in calls of `chunk` frames (the device's buffer size).
std::vector<int16_t> RenderLeft(VoiceMixer& mixer, size_t frames, size_t chunk = 512) {
    std::vector<int16_t> stereo(2 * chunk);
    std::vector<int16_t> left;
    while (left.size() < frames) {
        const size_t n = std::min(chunk, frames - left.size());
        mixer.Render(stereo.data(), n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(stereo[2 * i], stereo[2 * i + 1]) << "a mono clip sounds the same on both sides";
            left.push_back(stereo[2 * i]);
        }
    }
    return left;
}

TEST(VoiceMixerTest, AClipPlaysOnceAtItsVolumeAndFreesItsVoice) {
    for (const float volume : {1.0f, 0.5f, 0.0f}) {
        SCOPED_TRACE(volume);
        VoiceMixer mixer(4, kRate);
        const std::vector<int16_t> clip = Ramp(300);
        const int voice = mixer.Start(clip, {volume, false});
        ASSERT_GE(voice, 0);
        EXPECT_TRUE(mixer.IsPlaying(voice));
        const std::vector<int16_t> out = RenderLeft(mixer, 400, 128);
        for (size_t i = 0; i < clip.size(); ++i) {
            ASSERT_NEAR(out[i], clip[i] * volume, 1.0) << "sample " << i;
        }
        for (size_t i = clip.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << "silence after, " << i;
        EXPECT_FALSE(mixer.IsPlaying(voice));
    }
}

TEST(VoiceMixerTest, VoicesAddUp) {
    VoiceMixer mixer(4, kRate);
    const std::vector<int16_t> a = Ramp(200, 1000, 3);
    const std::vector<int16_t> b = Ramp(100, -500, 11);
    const int va = mixer.Start(a, {1.0f, false});
    const int vb = mixer.Start(b, {0.5f, false});
    EXPECT_NE(va, vb);
    const std::vector<int16_t> out = RenderLeft(mixer, 200);
    for (size_t i = 0; i < a.size(); ++i) {
        const double expected = a[i] + (i < b.size() ? 0.5 * b[i] : 0.0);
        ASSERT_NEAR(out[i], expected, 1.0) << "sample " << i;
    }
}

// A loop plays its samples over and over, the last followed straight by the first, whichever way the
// device cuts the stream into buffers.
TEST(VoiceMixerTest, ALoopRepeatsExactlyAcrossTheSeamAndBufferEdges) {
    for (const size_t chunk : {1u, 97u, 512u, 4096u}) {
        SCOPED_TRACE(chunk);
        VoiceMixer mixer(2, kRate);
        const std::vector<int16_t> clip = Ramp(1000);
        const int voice = mixer.Start(clip, {1.0f, true});
        const std::vector<int16_t> out = RenderLeft(mixer, 3500, chunk);
        for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], clip[i % clip.size()]) << "frame " << i;
        EXPECT_TRUE(mixer.IsPlaying(voice));
    }
}

// A volume change or a stop glides: no jump between neighbouring samples beyond what the glide allows,
// and the new level reached within the glide time.
TEST(VoiceMixerTest, VolumeChangesAndStopsGlideInsteadOfJumping) {
    const auto glide = static_cast<size_t>(std::ceil(VoiceMixer::kGlideSeconds * kRate));
    const std::vector<int16_t> loud(kRate / 10, 20000);  // a held level shows the gain itself
    struct Case {
        const char* what;
        float to;  // volume after the change; < 0 for a stop
    };
    for (const Case c : {Case{"down", 0.25f}, Case{"up from quiet", 1.0f}, Case{"stop", -1.0f}}) {
        SCOPED_TRACE(c.what);
        VoiceMixer mixer(2, kRate);
        const int voice = mixer.Start(loud, {c.to == 1.0f ? 0.1f : 1.0f, false});
        const std::vector<int16_t> before = RenderLeft(mixer, 100);
        if (c.to < 0.0f) {
            mixer.Stop(voice);
            EXPECT_FALSE(mixer.IsPlaying(voice)) << "a stopped sound is over for its caller at once";
        } else {
            mixer.SetVolume(voice, c.to);
        }
        const std::vector<int16_t> after = RenderLeft(mixer, 2 * glide);
        const double maxStep = 20000.0 / static_cast<double>(glide) + 2.0;
        int previous = before.back();
        for (size_t i = 0; i < after.size(); ++i) {
            ASSERT_LE(std::abs(after[i] - previous), maxStep) << "sample " << i << " after the change";
            previous = after[i];
        }
        const double settled = 20000.0 * std::max(0.0f, c.to);
        EXPECT_NEAR(after[glide + 1], settled, 2.0);
        EXPECT_NEAR(after.back(), settled, 2.0);
    }
}

TEST(VoiceMixerTest, AStoppedVoiceIsReusedFirstAndOtherwiseTheOldestSoundGivesWay) {
    VoiceMixer mixer(3, kRate);
    const std::vector<int16_t> clip(kRate, 1000);
    const int first = mixer.Start(clip, {1.0f, false});
    const int second = mixer.Start(clip, {1.0f, false});
    const int third = mixer.Start(clip, {1.0f, false});
    EXPECT_EQ((std::vector<int>{first, second, third}), (std::vector<int>{0, 1, 2}));
    (void)RenderLeft(mixer, 10);

    mixer.Stop(second);
    EXPECT_EQ(mixer.Start(clip, {1.0f, false}), second)
        << "the stopped voice, still fading, before a busy one";
    EXPECT_EQ(mixer.Start(clip, {1.0f, false}), first) << "all busy: the oldest";
    EXPECT_EQ(mixer.Start(clip, {1.0f, false}), third);
    EXPECT_EQ(mixer.Start(clip, {1.0f, false}), second) << "restarted most long ago now";
    for (int v = 0; v < 3; ++v) EXPECT_TRUE(mixer.IsPlaying(v));
}

TEST(VoiceMixerTest, AnEmptyClipGetsNoVoice) {
    VoiceMixer mixer(2, kRate);
    EXPECT_EQ(mixer.Start({}, {1.0f, false}), -1);
    EXPECT_FALSE(mixer.IsPlaying(0));
    EXPECT_FALSE(mixer.IsPlaying(1));
}

}  // namespace
}  // namespace hh
