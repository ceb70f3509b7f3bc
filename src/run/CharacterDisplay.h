#pragma once
// Shows this character's stats in the main menu: whenever the object becomes active it hands its
// character asset to the stats panel.

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class PlayerCredentialsAsset;

class CharacterDisplay : public Component {
  public:
    // Where the character is shown, given when it is added.
    struct Links {
        DelegateWithPlayerCredentialsAsset& updatePlayerCredentials_UI_Event;
    };
    explicit CharacterDisplay(const Links& links) : links(links) {}

    const Links links;
    PlayerCredentialsAsset* playerCredentialsAsset = nullptr;  // the one shown; the menu swaps it

    void OnEnable() override;
};

}  // namespace hh
