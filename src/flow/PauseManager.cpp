/*
 * Holds the time scale at zero from Pause until Resume or destruction. Every transition tests
 * paused_ first, and resumeTimeScale_ carries the value to give back. Once QuitToMenu sets
 * leaving_, Resume is locked out and OnDestroy releases the scale.
 */
#include "flow/PauseManager.h"

#include "core/GameStatesAsset.h"
#include "persistence/GameKeysAsset.h"
#include "platform/time/Time.h"
#include "presentation/PanelMotion.h"

namespace hh {

void PauseManager::Pause() {
    if (paused_ || !links.gameState.IsGamePlayState()) return;
    paused_ = true;
    // Must be read before the scale is zeroed, or Resume would have only 0 to give back.
    resumeTimeScale_ = Time::timeScale();
    Time::SetTimeScale(0.0f);
    ShowDialogue(true);
}

void PauseManager::Resume() {
    if (!paused_ || leaving_) return;
    paused_ = false;
    ShowDialogue(false);
    // A scale someone else set since this frame's LateUpdate is theirs to keep.
    if (Time::timeScale() == 0.0f) Time::SetTimeScale(resumeTimeScale_);
}

void PauseManager::QuitToMenu() {
    if (!paused_ || leaving_) return;
    leaving_ = true;
    if (InputManager* input = inputManager.get()) input->ResetScene();
}

void PauseManager::LateUpdate() {
    if (!paused_) return;
    // Someone changed the scale during the pause: remember their wish, keep the game stopped.
    const float scale = Time::timeScale();
    if (scale != 0.0f) {
        // For example, a pause begun at 0 stores 0; if a hint then sets 1, 1 is stored and Resume
        // sets game time moving.
        resumeTimeScale_ = scale;
        Time::SetTimeScale(0.0f);
    }
}

void PauseManager::OnApplicationPause(bool paused) {
    if (paused && AutoPause()) Pause();
}

void PauseManager::OnApplicationFocus(bool focused) {
    if (!focused && AutoPause()) Pause();
}

void PauseManager::OnDestroy() {
    if (!paused_) return;
    paused_ = false;
    Time::SetTimeScale(1.0f);
}

bool PauseManager::AutoPause() const { return pauseOnFocusLoss && links.gameKeys.GetSettingAutoPause() != 0; }

void PauseManager::ShowDialogue(bool shown) {
    if (GameObject* dialogue = PauseDialogue.get()) PanelMotion::Show(*dialogue, shown);
}

}  // namespace hh
