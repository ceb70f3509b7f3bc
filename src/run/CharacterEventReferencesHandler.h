#pragma once
// Tells other components which character asset and which camera target belong to this object.

#include "platform/scene/Component.h"

namespace hh {

class PlayerCredentialsAsset;

class CharacterEventReferencesHandler : public Component {
  public:
    PlayerCredentialsAsset* playerCredentials = nullptr;
    Ref<GameObject> camObject;
};

}  // namespace hh
