#include "flow/RunOutcomeAnnouncer.h"

#include "core/DelegateEventAsset.h"
#include "core/DelegateWithTimeEventAsset.h"
#include "core/GameStatesAsset.h"

namespace hh {

void RunOutcomeAnnouncer::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (subscribed_) return;
    subscribed_ = true;
    if (OutcomeEvent != nullptr) OutcomeEvent->Subscribe(this, &RunOutcomeAnnouncer::Announce);
}

void RunOutcomeAnnouncer::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (OutcomeEvent != nullptr) OutcomeEvent->Unsubscribe(this, &RunOutcomeAnnouncer::Announce);
}

void RunOutcomeAnnouncer::Announce(float time) {
    StopCoroutine(announcement);
    announcement = StartCoroutine(AnnounceRoutine(time));
}

Task RunOutcomeAnnouncer::AnnounceRoutine(float time) {
    co_await WaitForSeconds(time);
    if (PopUpAppearedEvent == nullptr || !PopUpAppearedEvent->HasSubscribers()) co_return;
    PopUpAppearedEvent->Raise();
    if (GameStates == nullptr) co_return;
    if (outcome == RunOutcome::LevelComplete) {
        GameStates->SetLevelCompleteState();
    } else {
        GameStates->SetGameOverState();
    }
}

}  // namespace hh
