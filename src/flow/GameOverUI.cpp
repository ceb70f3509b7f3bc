#include "flow/GameOverUI.h"

#include "core/Channel.h"
#include "platform/scene/GameObject.h"

namespace hh {

void GameOverUI::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(GameOverPopUpAppearedEvent, this, &GameOverUI::triggerGameOverUI);
}

void GameOverUI::triggerGameOverUI() {
    if (GameObject* dialogue = Dialogue.get()) dialogue->SetActive(true);
}

}  // namespace hh
