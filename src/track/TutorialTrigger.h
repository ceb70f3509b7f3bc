#pragma once
// Where the jump lesson begins: tells the tutorial whenever the runner enters; the tutorial decides
// whether to react.

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class TutorialTrigger : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateEventAsset& CheckJumpTutorialEvent;
    };
    explicit TutorialTrigger(const Links& links) : links(links) {}

    const Links links;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh
