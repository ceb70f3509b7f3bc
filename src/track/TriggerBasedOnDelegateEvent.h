#pragma once
// Raises a no-payload channel whenever an object with the given tag enters this trigger.

#include <string>

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class TriggerBasedOnDelegateEvent : public Component {
  public:
    std::string Tag_ = "Player";
    DelegateEventAsset* delegateEvent = nullptr;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh
