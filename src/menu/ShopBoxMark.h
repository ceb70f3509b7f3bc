#pragma once
// A shop box's price line, or for an owned item its mark: OWNED, or EQUIPPED with a tick for the item its
// kind's selection names. Drawn when the box is shown, and again on every re-sort (a buy or sale) and
// every redraw of the menu (an equip) while the box lives. Sits on the box's object, beside its
// AccessoryBoxUIInfo.

#include <glm/glm.hpp>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class GameKeysAsset;
class PlayerCredentialsAsset;
class Text;

class ShopBoxMark : public Component {
  public:
    Ref<GameObject> priceLine;
    Ref<GameObject> mark;
    Ref<Text> markText;
    Ref<GameObject> tick;
    glm::vec4 ownedColour{1.0f};     // the mark's text colour for OWNED
    glm::vec4 equippedColour{1.0f};  // and for EQUIPPED
    // What the mark follows, given when it is added.
    struct Links {
        GameKeysAsset& keys;
        DelegateEventAsset& sortEvent;               // the kind's re-sort
        DelegateWithPlayerCredentialsAsset& redraw;  // the menu panel's redraw
    };
    explicit ShopBoxMark(const Links& links) : links(links) {}

    const Links links;

    void OnEnable() override;

    void Refresh();
    void Redrawn(PlayerCredentialsAsset* character);

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
