#pragma once
// Raises a no-payload channel whenever an object with the given tag enters this trigger.

#include <string>

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class TriggerBasedOnDelegateEvent : public Component {
  public:
    // What it raises, given when it is added.
    struct Links {
        DelegateEventAsset& delegateEvent;
    };
    explicit TriggerBasedOnDelegateEvent(const Links& links) : links(links) {}

    const Links links;
    std::string Tag_ = "Player";

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh
