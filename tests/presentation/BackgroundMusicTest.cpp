#include <gtest/gtest.h>

#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "platform/app/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/scene/Scene.h"
#include "presentation/BackgroundMusic.h"
#include "support/RecordingAudioBackend.h"

namespace hh {
namespace {

TEST(BackgroundMusicTest, EachStateAsksForItsLoopOnceAndTheOutcomeForQuiet) {
    Engine engine;
    auto owned = std::make_unique<testing::RecordingAudioBackend>(8);
    testing::RecordingAudioBackend& device = *owned;
    AudioSystem& audio = engine.AddSystem<AudioSystem>(std::move(owned));
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    AudioClip menu{"menu", 8.0f};
    AudioClip run{"run", 7.5f};
    SoundDataAsset sounds;
    sounds.MenuMusic = &menu;
    sounds.RunMusic = &run;
    GameStatesAsset state;
    auto& music = scene.CreateGameObject("Music").AddComponent<BackgroundMusic>();
    music.gameState = &state;
    music.sounds = &sounds;

    struct Step {
        GameState state;
        const AudioClip* track;
        size_t started;  // music starts so far
    };
    const Step steps[] = {{GameState::MainMenu, &menu, 1},   {GameState::GamePlay, &run, 2},
                          {GameState::GameOver, nullptr, 2}, {GameState::MainMenu, &menu, 3},
                          {GameState::GamePlay, &run, 4},    {GameState::LevelComplete, nullptr, 4}};
    for (const Step& step : steps) {
        state.gamestate = step.state;
        for (int i = 0; i < 30; ++i) engine.StepFixed();
        EXPECT_EQ(audio.music(), step.track) << static_cast<int>(step.state);
        EXPECT_EQ(device.started().size(), step.started) << "asked once per change";
    }
}

}  // namespace
}  // namespace hh
