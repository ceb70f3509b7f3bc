// The sound device path, on SDL's file-writing driver (no sound card needed) and with no device.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/audio/sdl/PeakLimiter.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/scene/Scene.h"
#include "support/DiskAudio.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using testing::ReadSamples;
using testing::ScopedEnv;

int Peak(const std::vector<int16_t>& samples) {
    int peak = 0;
    // Widening to int first lets -32768 give 32768, which int16_t cannot hold.
    for (int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// Holds a tone of known peak and a folder for the recordings. Each Record call builds its own
// engine, writes to the same out.raw and reads it back before returning, so a test can make
// several recordings one after another.
class DiskAudioTest : public ::testing::Test {
  protected:
    DiskAudioTest() {
        Synth synth(0.25f);
        // At 44100 Hz a 441 Hz tone has a period of exactly 100 samples. Without attack or release
        // it is at full level from the first sample to the last.
        synth.Add({.duration = 0.25f, .fromHz = 441.0f, .toHz = 441.0f, .attack = 0.0f, .release = 0.0f});
        tone = synth.ToClip("tone", 0.5f);  // peak 16383
    }

    // Plays the tone on a fresh engine and returns what the device wrote, as interleaved stereo.
    std::vector<int16_t> Record(float volume, bool mute, bool masterMute = false) {
        const std::filesystem::path file = folder / "out.raw";
        // SDL reads both variables when it opens the device, so they must be set before
        // AudioSystem::Install runs.
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
        {
            Engine engine;
            AudioSystem& audio = AudioSystem::Install(engine);
            EXPECT_FALSE(audio.silent());
            audio.SetMuted(masterMute);
            auto* device = dynamic_cast<SdlAudioBackend*>(&audio.backend());
            EXPECT_NE(device, nullptr);
            // The ASSERT macros return without a value and so cannot be used in a function that
            // returns the samples; a plain check guards the pointer instead.
            if (device != nullptr) {
                EXPECT_EQ(device->frequency(), 44100);
            }
            Scene& scene = engine.scenes.CreateEmptyActive("T");
            auto& source = scene.CreateGameObject("Source").AddComponent<AudioSource>();
            // The source is given a pointer to the fixture's tone, which outlives the engine.
            source.clip = &tone;
            source.volume = volume;
            source.mute = mute;
            source.Play();
            // The file driver writes in real time; give it the tone and a little more.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
            // The deadline turns a sound that never ends into a failed expectation below instead
            // of a hang.
            while (source.isPlaying() && std::chrono::steady_clock::now() < until) {
                engine.StepFixed();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            EXPECT_FALSE(source.isPlaying()) << "the tone ends";
            // The source can be over while its last samples are still on their way to the file.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        // The engine is destroyed at the end of the block above, so the file is not read while the
        // engine is still running.
        return ReadSamples(file);
    }

    testing::TempFolder folder;
    AudioClip tone;
};

TEST_F(DiskAudioTest, AClipPlayedThroughASourceReachesTheDevice) {
    const std::vector<int16_t> written = Record(1.0f, false);
    // Two channels for a quarter of a second make 22050 samples.
    ASSERT_GT(written.size(), 2u * 44100u / 4u) << "at least the tone's length was written";
    const auto loud =
        std::count_if(written.begin(), written.end(), [](int16_t s) { return std::abs(s) > 1000; });
    // The bound is 11025 samples, half of the tone's 22050, which leaves room for the quiet
    // samples around each zero crossing.
    EXPECT_GT(loud, 2 * 44100 / 8) << "a good part of the tone is heard";
    EXPECT_NEAR(Peak(written), 16383, 400);
    for (size_t i = 0; i + 1 < written.size(); i += 2) {
        ASSERT_EQ(written[i], written[i + 1]) << "a mono clip sounds the same on both sides, frame " << i / 2;
    }
}

TEST_F(DiskAudioTest, VolumeAndMuteReachTheDevice) {
    // Half of the tone's peak of 16383 is 8192 after rounding.
    EXPECT_NEAR(Peak(Record(0.5f, false)), 8192, 400);
    EXPECT_EQ(Peak(Record(1.0f, true)), 0);
    EXPECT_EQ(Peak(Record(1.0f, false, true)), 0) << "the master mute";
}

// Sixteen loud tones at once add up to eight times full scale; the device still gets nothing above
// the limiter's ceiling, and a loud signal all the same.
TEST_F(DiskAudioTest, APileUpReachesTheDeviceBelowFullScale) {
    const std::filesystem::path file = folder / "pile.raw";
    {
        ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
        std::string error;
        // Declared after the two variables, the device is destroyed before them, and the block
        // closes before the file is read.
        std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open({}, error);
        ASSERT_NE(device, nullptr) << error;
        // Each tone peaks at half scale, so sixteen in step reach 8.0. A negative result would
        // mean that a tone got no voice.
        for (int i = 0; i < 16; ++i) ASSERT_GE(device->Start(tone, {1.0f, false, false}), 0);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        // The tones are equally long and start together, so the end of voice 0 stands for the end
        // of them all.
        while (device->IsPlaying(0) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::vector<int16_t> written = ReadSamples(file);
    ASSERT_GT(written.size(), 2u * 44100u / 4u);
    const int ceiling = static_cast<int>(std::lround(PeakLimiter::kCeiling * 32767.0f));
    EXPECT_LE(Peak(written), ceiling);
    // The lower bound rules out a limiter that meets the ceiling by turning the sound down much
    // too far.
    EXPECT_GT(Peak(written), ceiling * 9 / 10);
}

TEST(NoAudioDeviceTest, TheGameRunsSilentWithOneLineOnStderr) {
    // The made-up name can never open, so silence is certain there. Whether "alsa" opens depends
    // on the machine, so for it only the limit of one line on stderr is checked.
    for (const char* driver : {"no-such-driver", "alsa"}) {
        ScopedEnv env("SDL_AUDIODRIVER", driver);
        ::testing::internal::CaptureStderr();
        {
            Engine engine;
            AudioSystem& audio = AudioSystem::Install(engine);
            Scene& scene = engine.scenes.CreateEmptyActive("T");
            // The clip has a length but no samples, which is enough for a backend that only keeps
            // time. The ten steps below must cover its 0.05 s.
            AudioClip clip{"clip", 0.05f};
            auto& source = scene.CreateGameObject("Source").AddComponent<AudioSource>();
            source.clip = &clip;
            source.Play();
            for (int i = 0; i < 10; ++i) engine.StepFixed();
            if (std::string(driver) == "no-such-driver") {
                EXPECT_TRUE(audio.silent());
                EXPECT_FALSE(source.isPlaying()) << "the silent backend keeps time";
            }
        }
        // Read after the engine's block has closed, so anything printed during shutdown counts
        // towards the one line too.
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_LE(std::count(err.begin(), err.end(), '\n'), 1) << driver << ":\n" << err;
        if (std::string(driver) == "no-such-driver") {
            EXPECT_NE(err.find("silent"), std::string::npos) << err;
        }
    }
}

}  // namespace
}  // namespace hh
