#pragma once
// Announces a failed run after the delay it was raised with (the collapse and the camera flight play
// out meanwhile): the failure pop-up channel is raised and the game state becomes game over, in that
// order. The wait runs on game time and always ends on a later frame. A new raise replaces the pending
// announcement, so the last delay counts from the last raise. Without anyone listening for the pop-up
// the state is left alone: the state switch goes with the pop-up.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class GameStatesAsset;

class GameOver : public Component {
  public:
    DelegateWithTimeEventAsset* GameOverEvent = nullptr;  // handled
    DelegateEventAsset* GameOverPopUpAppearedEvent = nullptr;
    GameStatesAsset* GameStates = nullptr;
    TaskHandle GameOverEventCor;

    // Announces the failure `time` seconds of game time from now.
    void GameOverEventTrigger(float time);

    void OnEnable() override;

  private:
    Task GameOverEventRoutine(float time);
    Subscriptions subscriptions_;
};

}  // namespace hh
