/*
 * Maps each UI cue to one call on the sound asset with the source it should play on, and does
 * nothing while `soundData` is unset; Bind connects a button or a panel motion to this component.
 */
#include "presentation/UiCues.h"

#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "presentation/PanelMotion.h"

namespace hh {

void UiCues::Press() {
    if (soundData != nullptr) soundData->PlayClickSound(pressSource.get());
}

void UiCues::PanelIn() {
    if (soundData != nullptr) soundData->PlayPanelSound(panelSource.get());
}

void UiCues::PanelOut() {
    if (soundData != nullptr) soundData->PlayPanelCloseSound(panelSource.get());
}

void UiCues::Bind(Button& button) { button.onPressed.AddListener(*this, &UiCues::Press); }

void UiCues::Bind(PanelMotion& motion) { motion.cues = this; }

}  // namespace hh
