/*
 * Each raise of the outcome channel restarts a single coroutine, which waits, raises the pop-up
 * channel and then switches the game state.
 */
#include "flow/RunOutcomeAnnouncer.h"

#include "core/Channel.h"
#include "core/GameStatesAsset.h"

namespace hh {

void RunOutcomeAnnouncer::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.OutcomeEvent, this, &RunOutcomeAnnouncer::Announce);
}

void RunOutcomeAnnouncer::Announce(float time) {
    StopCoroutine(announcement);
    announcement = StartCoroutine(AnnounceRoutine(time));
}

Task RunOutcomeAnnouncer::AnnounceRoutine(float time) {
    co_await WaitForSeconds(time);
    // Checked after the wait, so a listener that subscribes during the delay still counts.
    if (!links.PopUpAppearedEvent.HasSubscribers()) co_return;
    links.PopUpAppearedEvent.Raise();
    if (outcome == RunOutcome::LevelComplete) {
        links.GameStates.SetLevelCompleteState();
    } else {
        links.GameStates.SetGameOverState();
    }
}

}  // namespace hh
