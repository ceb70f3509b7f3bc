#pragma once
// Where the jump lesson begins: tells the tutorial whenever the runner enters; the tutorial decides
// whether to react.

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"

namespace hh {

class TutorialTrigger : public Component {
  public:
    DelegateEventAsset* CheckJumpTutorialEvent = nullptr;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh
