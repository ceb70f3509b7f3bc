/*
 * Compares the clip the state wants with the last one requested and calls the audio system only
 * when they differ.
 */
#include "presentation/BackgroundMusic.h"

#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSystem.h"

namespace hh {

const AudioClip* BackgroundMusic::Wanted() const {
    if (gameState == nullptr || sounds == nullptr) return nullptr;
    switch (gameState->gamestate) {
        case GameState::MainMenu:
            return sounds->MenuMusic;
        case GameState::GamePlay:
            return sounds->RunMusic;
        case GameState::LevelComplete:
        case GameState::GameOver:
            break;
    }
    return nullptr;
}

void BackgroundMusic::Update() {
    const AudioClip* wanted = Wanted();
    // An unset asked_ differs from a stored null, so even a first wish for silence is sent.
    if (asked_ && *asked_ == wanted) return;
    AudioSystem* audio = AudioSystem::Current();
    // asked_ stays unchanged here, so the request is retried next frame.
    if (audio == nullptr) return;
    if (sounds != nullptr) sounds->PrepareMusic(wanted);
    audio->PlayMusic(wanted, volume, wanted != nullptr ? crossFade : outcomeFade);
    asked_ = wanted;
}

}  // namespace hh
