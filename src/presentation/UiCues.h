#pragma once
// The soft sounds of a screen's UI: a click when a button goes down, a rising swish when a panel comes
// in and a falling one when it goes. Presses and panels play on sources of their own, so the swish of
// the panel a press opens does not cut the press's click short. Like every cue, they go through the
// audio system, so the sound setting silences them and the master limiter holds them.

#include "platform/scene/Component.h"

namespace hh {

class AudioSource;
class Button;
class PanelMotion;
class SoundDataAsset;

class UiCues : public Component {
  public:
    const SoundDataAsset* soundData = nullptr;
    Ref<AudioSource> pressSource;
    Ref<AudioSource> panelSource;

    void Press();
    void PanelIn();
    void PanelOut();

    // A click each time `button` goes down.
    void Bind(Button& button);
    // The swishes of `motion`'s panel when it is shown or hidden.
    void Bind(PanelMotion& motion);
};

}  // namespace hh
