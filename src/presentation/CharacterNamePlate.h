#pragma once
// The plate on the menu's pedestal: the name of the character on show, kept up with the carousel from
// the first frame on. A character without a name leaves the plate hidden.

#include <functional>
#include <string>

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class PlayerCredentialsAsset;
class Text;

class CharacterNamePlate : public Component {
  public:
    // Whose name it shows, given when it is added.
    struct Links {
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;
    };
    explicit CharacterNamePlate(const Links& links) : links(links) {}

    const Links links;
    Ref<GameObject> plate;
    Ref<Text> label;
    std::function<std::string(const PlayerCredentialsAsset*)> nameOf;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace hh
