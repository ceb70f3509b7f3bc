#include "run/CharacterDisplay.h"

#include "core/Channel.h"

namespace hh {

void CharacterDisplay::OnEnable() {
    if (updatePlayerCredentials_UI_Event != nullptr && updatePlayerCredentials_UI_Event->HasSubscribers()) {
        updatePlayerCredentials_UI_Event->Raise(playerCredentialsAsset);
    }
}

}  // namespace hh
