#include "flow/GameOverUI.h"

#include "core/Channel.h"
#include "platform/scene/GameObject.h"

namespace hh {

void GameOverUI::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (subscribed_) return;
    subscribed_ = true;
    if (GameOverPopUpAppearedEvent != nullptr)
        GameOverPopUpAppearedEvent->Subscribe(this, &GameOverUI::triggerGameOverUI);
}

void GameOverUI::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (GameOverPopUpAppearedEvent != nullptr)
        GameOverPopUpAppearedEvent->Unsubscribe(this, &GameOverUI::triggerGameOverUI);
}

void GameOverUI::triggerGameOverUI() {
    if (GameObject* dialogue = Dialogue.get()) dialogue->SetActive(true);
}

}  // namespace hh
