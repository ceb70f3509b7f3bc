#pragma once
// Shows this character's stats in the main menu: whenever the object becomes active it hands its
// character asset to the stats panel.

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class PlayerCredentialsAsset;

class CharacterDisplay : public Component {
  public:
    DelegateWithPlayerCredentialsAsset* updatePlayerCredentials_UI_Event = nullptr;
    PlayerCredentialsAsset* playerCredentialsAsset = nullptr;

    void OnEnable() override;
};

}  // namespace hh
