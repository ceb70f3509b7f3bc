#pragma once
// Seeds the preference store on first run, as soon as the component is created.

#include "platform/scene/Component.h"

namespace hh {

class GameKeysAsset;

class GameKeys : public Component {
  public:
    // The store it seeds, given when it is added.
    struct Links {
        GameKeysAsset& gameKeysAsset;
    };
    explicit GameKeys(const Links& links) : links(links) {}

    const Links links;

    void Awake() override;
};

}  // namespace hh
