/*
 * Walks a BackgroundMusic component through six game states and checks the audio system's current
 * track and the number of starts on the recording device. Entering the menu or a run starts a
 * loop, while the two outcomes clear the track without a new start.
 */
#include <gtest/gtest.h>

#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "presentation/BackgroundMusic.h"
#include "support/RecordingAudioBackend.h"

namespace hh {
namespace {

TEST(BackgroundMusicTest, EachStateAsksForItsLoopOnceAndTheOutcomeForQuiet) {
    testing::RecordedAudioEngine engine(8);
    const testing::RecordingAudioBackend& device = *engine.device;
    const AudioSystem& audio = *engine.audio;
    AudioClip menu{"menu", 8.0f};
    AudioClip run{"run", 7.5f};
    SoundDataAsset sounds;
    sounds.MenuMusic = &menu;
    sounds.RunMusic = &run;
    GameStatesAsset state;
    auto& music = engine.scene->CreateGameObject("Music").AddComponent<BackgroundMusic>();
    music.gameState = &state;
    music.sounds = &sounds;

    struct Step {
        GameState state;
        const AudioClip* track;
        size_t started;  // music starts so far
    };
    // The count stays at 2 through GameOver, then returning to the menu makes it 3: a loop heard
    // before is started afresh.
    const Step steps[] = {{GameState::MainMenu, &menu, 1},   {GameState::GamePlay, &run, 2},
                          {GameState::GameOver, nullptr, 2}, {GameState::MainMenu, &menu, 3},
                          {GameState::GamePlay, &run, 4},    {GameState::LevelComplete, nullptr, 4}};
    for (const Step& step : steps) {
        state.gamestate = step.state;
        // Staying 30 frames in each state would expose a component that asks again every frame.
        engine.Frames(30);
        EXPECT_EQ(audio.music(), step.track) << static_cast<int>(step.state);
        EXPECT_EQ(device.started().size(), step.started) << "asked once per change";
    }
}

}  // namespace
}  // namespace hh
