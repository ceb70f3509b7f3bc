/*
 * Keeps the stored settings, their effect and the dialogue's toggles in step. Each toggle flips
 * its value in the key store and then redraws all four from the store, so no second copy of the
 * state is held here. Sound and vibration are also applied at once, and again from the store on
 * Awake.
 */
#include "menu/SettingsManager.h"

#include "core/My_Vibration.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSystem.h"
#include "presentation/PanelMotion.h"

namespace hh {

namespace {

void Show(const SettingsManager::Toggle& toggle, bool on, glm::vec4 onColour, glm::vec4 offColour) {
    if (Text* text = toggle.stateText.get()) text->text = on ? "ON" : "OFF";
    if (Image* image = toggle.background.get()) image->color = on ? onColour : offColour;
    // The icon changes only when both sprites are assigned; otherwise it keeps the one it has.
    if (Image* icon = toggle.icon.get();
        icon != nullptr && toggle.onIcon != nullptr && toggle.offIcon != nullptr)
        icon->sprite = on ? toggle.onIcon : toggle.offIcon;
}

}  // namespace

// Needs only the key store, not a settings object. With no current audio system the mute is
// skipped, but vibration is still set.
void SettingsManager::ApplySettings(const GameKeysAsset& keys) {
    if (AudioSystem* audio = AudioSystem::Current()) audio->SetMuted(keys.GetSettingSound() == 0);
    My_Vibration::SetEnabled(keys.GetSettingVibration() != 0);
}

void SettingsManager::Awake() {
    ApplySettings(links.gameKeys);
    Refresh();
}

void SettingsManager::OpenSettings() {
    Refresh();
    if (GameObject* dialogue = SettingsDialogue.get()) PanelMotion::Show(*dialogue, true);
}

void SettingsManager::CloseSettings() {
    if (GameObject* dialogue = SettingsDialogue.get()) PanelMotion::Show(*dialogue, false);
}

void SettingsManager::ToggleSound() {
    // Any nonzero value counts as on and turns to 0. The store is written first because
    // ApplySettings and Refresh both read it back.
    links.gameKeys.SetSettingSound(links.gameKeys.GetSettingSound() != 0 ? 0 : 1);
    ApplySettings(links.gameKeys);
    Refresh();
}

void SettingsManager::ToggleVibration() {
    links.gameKeys.SetSettingVibration(links.gameKeys.GetSettingVibration() != 0 ? 0 : 1);
    ApplySettings(links.gameKeys);
    Refresh();
}

void SettingsManager::ToggleAutoPause() {
    // Only stored and redrawn: ApplySettings does not handle this setting, nor the ghost one
    // below.
    links.gameKeys.SetSettingAutoPause(links.gameKeys.GetSettingAutoPause() != 0 ? 0 : 1);
    Refresh();
}

void SettingsManager::ToggleGhost() {
    links.gameKeys.SetSettingGhost(links.gameKeys.GetSettingGhost() != 0 ? 0 : 1);
    Refresh();
}

void SettingsManager::Refresh() {
    Show(SoundToggle, links.gameKeys.GetSettingSound() != 0, onColour, offColour);
    Show(VibrationToggle, links.gameKeys.GetSettingVibration() != 0, onColour, offColour);
    Show(AutoPauseToggle, links.gameKeys.GetSettingAutoPause() != 0, onColour, offColour);
    Show(GhostToggle, links.gameKeys.GetSettingGhost() != 0, onColour, offColour);
}

}  // namespace hh
