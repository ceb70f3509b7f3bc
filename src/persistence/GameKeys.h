#pragma once
// Seeds the preference store on first run, as soon as the component is created.

#include "platform/scene/Component.h"

namespace hh {

class GameKeysAsset;

class GameKeys : public Component {
  public:
    GameKeysAsset* gameKeysAsset = nullptr;

    void Awake() override;
};

}  // namespace hh
