#pragma once
// Plays the win sound and the lose sound on the outcome channels it is wired to (the scene wires them
// to the moments the outcome pop-ups are raised).

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class AudioSource;
class SoundDataAsset;

class SoundsManager : public Component {
  public:
    SoundDataAsset* soundDataAsset = nullptr;
    Ref<AudioSource> AS;
    DelegateEventAsset* levelCompleteTriggerEvent = nullptr;  // handled
    DelegateEventAsset* gameOverTriggerEvent = nullptr;       // handled

    void LevelWinSound();
    void GameLoseSound();

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
