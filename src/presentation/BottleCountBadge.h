#pragma once
// The badge on a bottle button: how many bottles of its kind the runner has left, read each frame from
// the run's character (its count channel, answered by the runner's bottle manager). Without a
// character or an answer the badge is hidden.

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class Text;

class BottleCountBadge : public Component {
  public:
    // Whose bottles it counts, given when it is added.
    struct Links {
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;
    };
    explicit BottleCountBadge(const Links& links) : links(links) {}

    const Links links;
    bool boast = false;  // counts the boost bottles, else the stamina bottles
    Ref<Text> countText;
    Ref<GameObject> badge;  // shown while there is a count to show

    void LateUpdate() override;
};

}  // namespace hh
