#include "flow/TutorialManager.h"

#include "core/Channel.h"
#include "flow/PlayerSelectionManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

namespace hh {

namespace {
void SetActiveIfAssigned(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.get()) o->SetActive(value);
}
}  // namespace

void TutorialManager::OnEnable() {
    // Once for the component's life: activating it again must not double the handlers.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.CheckJumpTutorialEvent, this, &TutorialManager::CheckJumpTutorial);
    subscriptions_.Add(&links.StopJumpTutorialEvent, this, &TutorialManager::TurnoffJumpTutorial);
    subscriptions_.Add(&links.CheckTurnBackTutorialEvent, this, &TutorialManager::CheckTurnBackTutorial);
    subscriptions_.Add(&links.StopTurnBackTutorialEvent, this, &TutorialManager::TurnoffTurnBackTutorial);
}

void TutorialManager::Start() {
    // A freeze left over from before a scene reload is lifted.
    Time::SetTimeScale(1.0f);
    if (Finished()) {
        if (Button* retry = RetryButton.get()) retry->gameObject().SetActive(true);
        return;
    }
    SetActiveIfAssigned(JumpButton, false);
    SetActiveIfAssigned(JumpParent, false);
    if (Button* retry = RetryButton.get()) retry->gameObject().SetActive(false);
    SetActiveIfAssigned(MainMenuDialogue, false);
    // The first run starts as if Play had been pressed; it costs no energy while the flag is clear.
    if (PlayerSelectionManager* starter = playerSelectionManager.get())
        starter->CallGameStartEvent(PlayButton.get());
}

bool TutorialManager::Finished() const { return links.gameKeys.GetTutorial() != 0; }

void TutorialManager::Freeze() {
    Time::SetTimeScale(0.0f);
    frozen_ = true;
}

void TutorialManager::Unfreeze() {
    if (!frozen_) return;
    frozen_ = false;
    Time::SetTimeScale(1.0f);
}

void TutorialManager::CheckJumpTutorial() {
    if (jump || Finished()) return;
    SetActiveIfAssigned(JumpTutorial, true);
    SetActiveIfAssigned(JumpButton, true);
    if (!preTurnback) Freeze();
}

void TutorialManager::TurnoffJumpTutorial() {
    if (GameObject* hint = JumpTutorial.get(); hint != nullptr && hint->activeSelf()) {
        hint->SetActive(false);
        jump = true;
        StopCoroutine(turnBackHint_);
        turnBackHint_ = StartCoroutine(TurnBackTutorialRoutine(kTurnBackHintDelay));
    }
    if (!preTurnback) Unfreeze();
}

Task TutorialManager::TurnBackTutorialRoutine(float time) {
    // Game time: the wait starts counting once the freeze is lifted.
    co_await WaitForSeconds(time);
    CheckTurnBackTutorial();
    SetActiveIfAssigned(JumpParent, true);
}

void TutorialManager::CheckTurnBackTutorial() {
    if (turnback || Finished()) return;
    preTurnback = true;
    SetActiveIfAssigned(TurnBackJumpTutotial, true);
    // Hiding a held jump button lets it go; preTurnback is already set, so that release lifts nothing.
    SetActiveIfAssigned(JumpButton, false);
    Freeze();
}

void TutorialManager::TurnoffTurnBackTutorial() {
    if (GameObject* hint = TurnBackJumpTutotial.get(); hint != nullptr && hint->activeSelf())
        hint->SetActive(false);
    links.gameKeys.SetTutorial(1);
    turnback = true;
    Unfreeze();
    SetActiveIfAssigned(JumpButton, true);
}

}  // namespace hh
