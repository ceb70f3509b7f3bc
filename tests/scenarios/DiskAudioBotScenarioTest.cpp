// A bot's session through the real scenes, played in real time into SDL's file-writing audio driver:
// the loading screen, the menu and a run with its coins, jumps and hurdles, with the music under them.
// What the device was given never reaches full scale: the limiter on the master holds every sum under
// its ceiling.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/Autoplay.h"
#include "platform/audio/sdl/PeakLimiter.h"
#include "platform/audio/sdl/SdlAudioBackend.h"
#include "platform/device/Random.h"
#include "support/DiskAudio.h"
#include "support/HeadlessGame.h"
#include "support/ScopedWallClock.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 24;  // the loading screen, the menu and some twenty seconds of the first run

TEST(DiskAudioBotScenario, ABotSessionOnTheFileDriverNeverReachesFullScale) {
    Random::Shared().Seed(3);
    testing::TempFolder folder;
    const std::filesystem::path file = folder / "session.raw";
    std::string error;
    {
        testing::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
        testing::ScopedEnv output("SDL_DISKAUDIOFILE", file.string());
        std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open({.frequency = kRate}, error);
        ASSERT_NE(device, nullptr) << error;
        testing::HeadlessGame game(folder / "data", {.audio = std::move(device)});
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> sink{std::tmpfile(), &std::fclose};
        AutoplaySettings settings;
        settings.out = sink.get();
        Autoplay bot(*game.engine, game.assets, *game.input, *game.script, settings);
        // The driver takes its samples in real time: the frames keep its pace.
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < kSeconds * testing::HeadlessGame::kFps && bot.BeforeFrame(); ++frame) {
            game.Step();
            std::this_thread::sleep_until(
                start + std::chrono::microseconds(1'000'000LL * (frame + 1) / testing::HeadlessGame::kFps));
        }
        ASSERT_TRUE(bot.stuck().empty()) << bot.stuck();
        EXPECT_NE(game.Runner(), nullptr) << "the bot is out on its run";
    }
    const std::vector<int16_t> written = testing::ReadSamples(file);
    ASSERT_GT(written.size(), static_cast<size_t>(2 * kRate * (kSeconds - 4))) << "the session was written";
    int peak = 0;
    for (const int16_t s : written) peak = std::max(peak, std::abs(static_cast<int>(s)));
    const auto full =
        std::count_if(written.begin(), written.end(), [](int16_t s) { return s >= 32767 || s <= -32767; });
    EXPECT_EQ(full, 0) << "samples at full scale";
    EXPECT_LE(peak, static_cast<int>(std::lround(PeakLimiter::kCeiling * 32767.0f)));
    EXPECT_GT(peak, 8000) << "and the session was heard";
}

}  // namespace
}  // namespace hh
