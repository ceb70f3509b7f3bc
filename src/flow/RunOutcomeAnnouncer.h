#pragma once
// Announces the end of a run, completed or failed, after the delay its outcome channel was raised with
// (the dance, or the collapse and the camera flight, play out meanwhile): the outcome's pop-up channel
// is raised and the game state becomes level complete or game over, in that order. The wait runs on
// game time and always ends on a later frame, even for a delay of 0. A new raise replaces the pending
// announcement, so the last delay counts from the last raise. Without anyone listening for the pop-up
// the state is left alone: the state switch goes with the pop-up.
//
// The scene has one for each outcome: LevelComplete listens to "LevelCompleteEvent", GameOver to
// "GameOverEvent".

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class GameStatesAsset;

enum class RunOutcome { LevelComplete, GameOver };

class RunOutcomeAnnouncer : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateWithTimeEventAsset& OutcomeEvent;  // handled
        DelegateEventAsset& PopUpAppearedEvent;
        GameStatesAsset& GameStates;
    };
    explicit RunOutcomeAnnouncer(const Links& links) : links(links) {}

    const Links links;
    RunOutcome outcome = RunOutcome::LevelComplete;
    TaskHandle announcement;

    // Announces the outcome `time` seconds of game time from now.
    void Announce(float time);

    void OnEnable() override;

  private:
    Task AnnounceRoutine(float time);
    Subscriptions subscriptions_;
};

}  // namespace hh
