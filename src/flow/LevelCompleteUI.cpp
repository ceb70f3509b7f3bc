#include "flow/LevelCompleteUI.h"

#include "core/Channel.h"
#include "platform/scene/GameObject.h"

namespace hh {

void LevelCompleteUI::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (subscribed_) return;
    subscribed_ = true;
    if (LevelCompletePopUpAppearedEvent != nullptr)
        LevelCompletePopUpAppearedEvent->Subscribe(this, &LevelCompleteUI::triggerLevelCompleteUI);
}

void LevelCompleteUI::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (LevelCompletePopUpAppearedEvent != nullptr)
        LevelCompletePopUpAppearedEvent->Unsubscribe(this, &LevelCompleteUI::triggerLevelCompleteUI);
}

void LevelCompleteUI::triggerLevelCompleteUI() {
    if (GameObject* dialogue = Dialogue.get()) dialogue->SetActive(true);
}

}  // namespace hh
