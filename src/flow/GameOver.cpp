#include "flow/GameOver.h"

#include "core/Channel.h"
#include "core/GameStatesAsset.h"

namespace hh {

void GameOver::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(GameOverEvent, this, &GameOver::GameOverEventTrigger);
}

void GameOver::GameOverEventTrigger(float time) {
    // Stopping the old wait first keeps a single announcement: 3 s raised at 0 s and again at 1 s
    // announces once, at 4 s.
    StopCoroutine(GameOverEventCor);
    GameOverEventCor = StartCoroutine(GameOverEventRoutine(time));
}

Task GameOver::GameOverEventRoutine(float time) {
    co_await WaitForSeconds(time);
    if (GameOverPopUpAppearedEvent == nullptr || !GameOverPopUpAppearedEvent->HasSubscribers()) co_return;
    GameOverPopUpAppearedEvent->Raise();
    if (GameStates != nullptr) GameStates->SetGameOverState();
}

}  // namespace hh
