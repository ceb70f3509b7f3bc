#pragma once
// Announces a completed run after the delay it was raised with: the completion pop-up channel is
// raised and the game state becomes level complete, in that order. The wait runs on game time and
// always ends on a later frame, even for a delay of 0. A new raise replaces the pending announcement,
// so the last delay counts from the last raise. Without anyone listening for the pop-up the state is
// left alone: the state switch goes with the pop-up.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class GameStatesAsset;

class LevelComplete : public Component {
  public:
    DelegateWithTimeEventAsset* LevelCompleteEvent = nullptr;  // handled
    DelegateEventAsset* LevelCompletePopUpAppearedEvent = nullptr;
    GameStatesAsset* GameStates = nullptr;
    TaskHandle LevelCompleteCor;

    // Announces the completion `time` seconds of game time from now.
    void LevelCompleteTrigger(float time);

    void OnEnable() override;

  private:
    Task LevelCompleteRoutine(float time);
    Subscriptions subscriptions_;
};

}  // namespace hh
