// What the speakers would get, mixed by the game's own mixer in step with the frames: many cues at
// once over the music never reach full scale, the music is there and loops without a seam, and a bot's
// whole session stays below full scale from end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/SharedAssets.h"
#include "content/sounds/GameSounds.h"
#include "core/Assets.h"
#include "core/SoundDataAsset.h"
#include "game/Autoplay.h"
#include "platform/audio/sdl/PeakLimiter.h"
#include "platform/audio/sdl/VoiceMixer.h"
#include "platform/device/Random.h"
#include "support/HeadlessGame.h"
#include "support/MixingAudioBackend.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

constexpr int kRate = 44100;
// The largest sample the limiter lets out, after rounding to 16 bits.
const int kCeilingSample = static_cast<int>(std::lround(PeakLimiter::kCeiling * 32767.0f));

int Peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return peak;
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

class MixedCuesTest : public ::testing::Test {
  protected:
    MixedCuesTest() {
        CreateSharedAssets(assets);
        CreateGameSounds(assets);
    }
    // Renders `frames` in device-sized pieces, appending the left channel and noting the least gain.
    void Render(size_t frames) {
        std::vector<int16_t> stereo(2 * 1024);
        while (frames > 0) {
            const size_t n = std::min<size_t>(1024, frames);
            mixer.Render(stereo.data(), n);
            for (size_t i = 0; i < n; ++i) out.push_back(stereo[2 * i]);
            leastGain = std::min(leastGain, mixer.limiterGain());
            frames -= n;
        }
    }
    Assets assets;
    const SoundDataAsset& sounds = assets.single<SoundDataAsset>();
    VoiceMixer mixer{32, kRate};
    std::vector<int16_t> out;
    float leastGain = 1.0f;
};

TEST_F(MixedCuesTest, APileUpOverTheMusicStaysBelowFullScaleAndTheLoopGoesOnWithoutASeam) {
    constexpr float kMusicVolume = 0.35f;
    sounds.PrepareMusic(sounds.RunMusic);
    const AudioClip& music = *sounds.RunMusic;
    ASSERT_GE(mixer.Start(music.samples, {kMusicVolume, true, true}), 0);
    Render(kRate / 4);  // the music alone
    EXPECT_GT(Rms(out, 0, out.size()), 300.0) << "the music is heard";
    EXPECT_EQ(leastGain, 1.0f) << "alone, it needs no limiting";

    // Every coin step, hits and breaks, 20 ms apart: far more than full scale added up.
    std::vector<const AudioClip*> pile(sounds.CoinsCollectSounds.begin(), sounds.CoinsCollectSounds.end());
    for (int i = 0; i < 4; ++i) {
        pile.push_back(sounds.HurdleHitSound);
        pile.push_back(sounds.HurdleBreak);
        pile.push_back(sounds.BoostSound);
    }
    for (const AudioClip* cue : pile) {
        ASSERT_GE(mixer.Start(cue->samples, {1.0f, false, false}), 0) << cue->name;
        Render(kRate / 50);
    }
    Render(kRate);
    EXPECT_LT(leastGain, 0.8f) << "the pile-up did need the limiter";
    EXPECT_LE(Peak(out), kCeilingSample);
    EXPECT_LT(Peak(out), 32767) << "never full scale";

    // Well after the pile-up, the loop plays on sample for sample, across its seam.
    const size_t n = music.samples.size();
    const size_t seam = (out.size() / n + 1) * n;  // where the loop next starts over, in `out`
    Render(seam + kRate / 10 - out.size());
    for (size_t i = seam - kRate / 10; i < seam + kRate / 10; ++i) {
        ASSERT_NEAR(out[i], music.samples[i % n] * kMusicVolume, 1.0) << "at " << static_cast<long>(i - seam);
    }
}

// A bot's session, from the loading screen through the menu and two runs with their pop-ups, with
// every frame's audio mixed as a device would have played it.
TEST(MixedAudioScenario, ABotSessionNeverReachesFullScale) {
    Random::Shared().Seed(3);
    testing::TempFolder folder;
    auto owned = std::make_unique<testing::MixingAudioBackend>();
    testing::MixingAudioBackend& device = *owned;
    testing::HeadlessGame game(folder.Path(), {.audio = std::move(owned)});
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink{std::tmpfile(), &std::fclose};
    AutoplaySettings settings;
    settings.runs = 2;
    settings.out = sink.get();
    Autoplay bot(*game.engine, game.assets, *game.input, *game.script, settings);
    int frames = 0;
    while (bot.BeforeFrame() && frames++ < 240 * testing::HeadlessGame::kFps) game.Step();
    ASSERT_EQ(bot.finishedRuns(), 2u) << bot.stuck();

    const std::vector<int16_t>& played = device.recording();
    EXPECT_GT(played.size(), static_cast<size_t>(frames) * kRate / 61) << "every frame's share was mixed";
    EXPECT_GT(device.starts(), 60) << "coins, hurdles, clicks and jingles played";
    const int peak = Peak(played);
    EXPECT_LE(peak, kCeilingSample);
    EXPECT_GT(peak, 8000) << "and it was heard";
    const auto full =
        std::count_if(played.begin(), played.end(), [](int16_t s) { return std::abs(s) >= 32767; });
    EXPECT_EQ(full, 0);
    // The music, under the cues: the session is rarely quiet (the loading screen and the outcomes are).
    size_t windows = 0;
    size_t heard = 0;
    for (size_t from = 0; from + kRate / 2 <= played.size(); from += kRate / 2, ++windows)
        heard += Rms(played, from, from + kRate / 2) > 100.0 ? 1 : 0;
    EXPECT_GT(heard, windows * 3 / 4) << heard << " of " << windows << " half seconds heard";
}

}  // namespace
}  // namespace hh
