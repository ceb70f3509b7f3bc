/*
 * Waits out the delay of a completion raise in a coroutine, then announces it and switches the
 * state.
 */
#include "flow/LevelComplete.h"

#include "core/Channel.h"
#include "core/GameStatesAsset.h"

namespace hh {

void LevelComplete::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(LevelCompleteEvent, this, &LevelComplete::LevelCompleteTrigger);
}

void LevelComplete::LevelCompleteTrigger(float time) {
    // Without this stop, two raises within one delay would leave two routines waiting, each
    // announcing the completion.
    StopCoroutine(LevelCompleteCor);
    LevelCompleteCor = StartCoroutine(LevelCompleteRoutine(time));
}

Task LevelComplete::LevelCompleteRoutine(float time) {
    co_await WaitForSeconds(time);
    // Checked only after the wait, so a listener that subscribes during the delay still counts.
    if (LevelCompletePopUpAppearedEvent == nullptr || !LevelCompletePopUpAppearedEvent->HasSubscribers())
        co_return;
    LevelCompletePopUpAppearedEvent->Raise();
    if (GameStates != nullptr) GameStates->SetLevelCompleteState();
}

}  // namespace hh
