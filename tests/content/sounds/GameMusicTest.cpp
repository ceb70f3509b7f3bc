// The music loops as clips: present from end to end, quieter than the cues, and without a seam.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "content/sounds/GameMusic.h"

namespace hh {
namespace {

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// The largest step between neighbours among the samples [from, to) of the clip played in a loop.
int LargestStep(const std::vector<int16_t>& s, long from, long to) {
    const auto n = static_cast<long>(s.size());
    int largest = 0;
    for (long i = from; i < to; ++i) {
        const int a = s[static_cast<size_t>(((i - 1) % n + n) % n)];
        const int b = s[static_cast<size_t>((i % n + n) % n)];
        largest = std::max(largest, std::abs(b - a));
    }
    return largest;
}

struct Loop {
    const char* name;
    AudioClip (*make)(bool);
};

class GameMusicTest : public ::testing::TestWithParam<Loop> {};

TEST_P(GameMusicTest, PlaysAllAlongUnderTheCuesAndLoopsWithoutASeam) {
    const AudioClip clip = GetParam().make(true);
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.frequency, 44100);
    EXPECT_GE(clip.duration(), 5.0f);
    EXPECT_LE(clip.duration(), 12.0f) << "a short loop";
    EXPECT_FLOAT_EQ(clip.length, clip.duration());

    int peak = 0;
    for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000);
    EXPECT_LE(peak, 16384) << "at most half of full scale: the cues reach 0.5 to 0.75";

    // Heard all through: no quarter second falls silent.
    const size_t window = 44100 / 4;
    for (size_t from = 0; from + window <= clip.samples.size(); from += window) {
        EXPECT_GT(Rms(clip.samples, from, from + window), 300.0) << "at " << from / 44100.0 << " s";
    }

    // The seam, from the last sample to the first, is a step like those around it: a note cut off at
    // the end, or one starting cold at the top, would jump far beyond them.
    const auto n = static_cast<long>(clip.samples.size());
    const long around = 44100 / 100;  // 10 ms each side
    const int seam = LargestStep(clip.samples, 0, 1);
    const int near = std::max(LargestStep(clip.samples, n - around, n), LargestStep(clip.samples, 1, around));
    EXPECT_LE(seam, near + near / 2) << "seam step " << seam << " against " << near << " nearby";

    const AudioClip timed = GetParam().make(false);
    EXPECT_TRUE(timed.samples.empty());
    EXPECT_EQ(timed.name, clip.name);
    EXPECT_EQ(timed.duration(), clip.duration());
}

INSTANTIATE_TEST_SUITE_P(Loops, GameMusicTest,
                         ::testing::Values(Loop{"menu", &MakeMenuMusic}, Loop{"run", &MakeRunMusic}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameMusicLayersTest, TheMenuLoopIsTheSumOfItsLayers) {
    const AudioClip pad = MakeMenuPad(true);
    const AudioClip line = MakeMenuLine(true);
    const AudioClip menu = MakeMenuMusic(true);
    ASSERT_EQ(pad.samples.size(), line.samples.size());
    ASSERT_EQ(menu.samples.size(), pad.samples.size());
    for (size_t i = 0; i < menu.samples.size(); i += 97) {
        ASSERT_EQ(menu.samples[i], pad.samples[i] + line.samples[i]) << i;
    }
    EXPECT_GT(Rms(pad.samples, 0, pad.samples.size()), 300.0);
    EXPECT_GT(Rms(line.samples, 0, line.samples.size()), 300.0);
    EXPECT_EQ(AddClips("x", MakeMenuPad(false), MakeMenuLine(false)).duration(), menu.duration());
}

}  // namespace
}  // namespace hh
