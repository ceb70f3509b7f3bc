/*
 * Sends the asset on activation only, so one swapped in later waits for the next activation.
 */
#include "run/CharacterDisplay.h"

#include "core/Channel.h"

namespace hh {

void CharacterDisplay::OnEnable() {
    if (links.updatePlayerCredentials_UI_Event.HasSubscribers()) {
        links.updatePlayerCredentials_UI_Event.Raise(playerCredentialsAsset);
    }
}

}  // namespace hh
