#include "flow/LevelCompleteUI.h"

#include "core/Channel.h"
#include "platform/scene/GameObject.h"

namespace hh {

void LevelCompleteUI::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(LevelCompletePopUpAppearedEvent, this, &LevelCompleteUI::triggerLevelCompleteUI);
}

void LevelCompleteUI::triggerLevelCompleteUI() {
    if (GameObject* dialogue = Dialogue.get()) dialogue->SetActive(true);
}

}  // namespace hh
