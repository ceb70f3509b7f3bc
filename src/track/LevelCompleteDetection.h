#pragma once
// The home line: it says that the runner (whatever carries the "Player" tag) crossed it, every time,
// with the crossing object. What the crossing means, on the way out or home, is the run's to decide.

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class LevelCompleteDetection : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateEventWithObjectAsset& HomeLineCrossedEvent;
    };
    explicit LevelCompleteDetection(const Links& links) : links(links) {}

    const Links links;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh
