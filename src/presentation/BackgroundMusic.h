#pragma once
// Asks for the music that fits the game's state: the menu's loop in the main menu, the run's loop
// while running, and none over a run's outcome, whose jingle then plays alone. The audio system's
// music player cross-fades between them and carries the music through a scene load, so Retry's reload
// goes from the outcome's quiet straight into the menu's loop.

#include <optional>

#include "platform/scene/Component.h"

namespace hh {

struct AudioClip;
class GameStatesAsset;
class SoundDataAsset;

class BackgroundMusic : public Component {
  public:
    const GameStatesAsset* gameState = nullptr;
    const SoundDataAsset* sounds = nullptr;
    float volume = 0.35f;      // under the cues
    float crossFade = 1.5f;    // seconds, from one loop to the other
    float outcomeFade = 0.6f;  // seconds, going quiet for the outcome

    // The loop the state asks for; null for none.
    [[nodiscard]] const AudioClip* Wanted() const;

    void Update() override;

  private:
    std::optional<const AudioClip*> asked_;
};

}  // namespace hh
