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
    // What it cannot work without, given when it is added.
    struct Links {
        SoundDataAsset& soundDataAsset;
        DelegateEventAsset& levelCompleteTriggerEvent;  // handled
        DelegateEventAsset& gameOverTriggerEvent;       // handled
    };
    explicit SoundsManager(const Links& links) : links(links) {}

    const Links links;
    Ref<AudioSource> AS;
    // Whether the lose sound plays on `gameOverTriggerEvent`; off where another component plays it.
    bool playLoseSound = true;

    void LevelWinSound();
    void GameLoseSound();

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
