// The music through a session: the menu's loop, the run's loop after Play, and back to the menu's
// through a scene reload, cross-fading each time and never cut by the reload.
#include <gtest/gtest.h>

#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "support/HeadlessGame.h"
#include "support/RecordingAudioBackend.h"
#include "support/TempFolder.h"

namespace hh {
namespace {

using testing::HeadlessGame;
constexpr int kFps = HeadlessGame::kFps;

TEST(MusicScenario, MenuThenRunThenMenuAgainAcrossTheReload) {
    testing::TempFolder folder;
    auto owned = std::make_unique<testing::RecordingAudioBackend>(32);
    // Taken before the move below: the unique_ptr changes hands but the backend object stays where
    // it is, so the reference holds as long as the game keeps the backend.
    testing::RecordingAudioBackend& device = *owned;
    HeadlessGame game(folder.Path(), {.audio = std::move(owned)});
    const SoundDataAsset& sounds = game.assets.single<SoundDataAsset>();
    const GameStatesAsset& state = game.assets.single<GameStatesAsset>();
    AudioSystem& audio = *game.audio;
    // Gives 0 for a negative voice or one that has stopped, so a loop that is gone fails the
    // "greater than 0" checks below.
    const auto heard = [&](int voice) {
        return voice >= 0 && device.IsPlaying(voice) ? device.volume(voice) : 0.0f;
    };

    game.ToMenu();
    game.Step(2 * kFps);
    ASSERT_NE(sounds.MenuMusic, nullptr);
    EXPECT_EQ(audio.music(), sounds.MenuMusic);
    const int menuVoice = audio.musicVoice();
    ASSERT_GE(menuVoice, 0);
    // The settled volume of the first loop is the yardstick: the run's loop and the second menu
    // loop must both end within 0.001 of it.
    const float level = heard(menuVoice);
    EXPECT_GT(level, 0.1f);
    EXPECT_LT(level, 0.6f) << "under the cues, which play at full volume";

    ASSERT_TRUE(game.Tap("PlayButton"));
    ASSERT_GT(game.StepUntil([&] { return state.IsGamePlayState(); }, 5 * kFps), 0);
    // Only two frames, so that the old loop is caught while still fading; the three seconds
    // further down let the fade finish.
    game.Step(2);
    EXPECT_EQ(audio.music(), sounds.RunMusic);
    const int runVoice = audio.musicVoice();
    EXPECT_NE(runVoice, menuVoice);
    EXPECT_GT(heard(menuVoice), 0.0f) << "the menu's loop fades rather than stops";
    game.Step(3 * kFps);
    EXPECT_EQ(audio.musicVoiceCount(), 1) << "the menu's loop has stopped";
    EXPECT_NEAR(heard(runVoice), level, 1e-3f);

    ASSERT_TRUE(game.Tap("PauseButton"));
    ASSERT_TRUE(game.Tap("QuitButton"));
    bool cut = false;
    const int reloaded = game.StepUntil(
        [&] {
            // Latched before the result is returned, so a stop seen at one check still counts if
            // the voice plays again later, and the last check counts too.
            cut = cut || !device.IsPlaying(runVoice);
            return state.IsMainMenuState() && audio.music() == sounds.MenuMusic;
        },
        5 * kFps);
    ASSERT_GT(reloaded, 0) << "the reloaded menu asks for its loop";
    EXPECT_FALSE(cut) << "the run's loop plays on through the reload";
    EXPECT_GT(heard(runVoice), 0.0f) << "and fades out from there";
    game.Step(3 * kFps);
    EXPECT_EQ(audio.musicVoiceCount(), 1) << "the run's loop has stopped";
    // The voice is asked for afresh, as the reloaded menu's loop need not have the number in
    // menuVoice.
    EXPECT_NEAR(heard(audio.musicVoice()), level, 1e-3f);
    for (const auto& started : device.started()) {
        if (started.kept) {
            EXPECT_TRUE(started.loop) << started.clip;
        }
    }
}

}  // namespace
}  // namespace hh
