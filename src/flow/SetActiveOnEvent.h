#pragma once
// Shows or hides a scene object when a channel is raised: the main menu's stage leaves when a run is
// accepted, for instance.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class SetActiveOnEvent : public Component {
  public:
    DelegateEventAsset* Event = nullptr;  // handled
    Ref<GameObject> target;
    bool active = false;  // what the raise sets

    void Apply();

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
