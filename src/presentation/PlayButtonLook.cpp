/*
 * Each LateUpdate reads the Energy of the character on show and picks the face and label colours
 * from it.
 */
#include "presentation/PlayButtonLook.h"

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "platform/ui/Graphic.h"

namespace hh {

void PlayButtonLook::LateUpdate() {
    const PlayerCredentialsAsset* p = nullptr;
    if (links.GetCurrentPlayerCredentialsEvent.HasSubscribers())
        p = links.GetCurrentPlayerCredentialsEvent.Ask();
    // With no character to read, the button keeps its available look.
    available_ = p == nullptr || p->playerCredentials.Energy > 0;
    if (Graphic* f = face.get()) f->color = available_ ? availableColour : unavailableColour;
    if (Graphic* l = label.get()) l->color = available_ ? labelColour : unavailableLabelColour;
}

}  // namespace hh
