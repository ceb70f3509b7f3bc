#pragma once
// Tells other components which character asset and which camera target belong to this character
// object: hurdles read the asset, the run start hands the camera its target.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class PlayerCredentialsAsset;

class CharacterEventReferencesHandler : public Component {
  public:
    PlayerCredentialsAsset* playerCredentials = nullptr;
    Ref<GameObject> camObject;  // the point the run camera follows
};

}  // namespace hh
