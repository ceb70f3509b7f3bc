#pragma once
// Shows the failure pop-up when the run's failure is announced. The pop-up stays up until the
// scene is left.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class GameOverUI : public Component {
  public:
    DelegateEventAsset* GameOverPopUpAppearedEvent = nullptr;  // handled
    Ref<GameObject> Dialogue;                                  // the failure pop-up

    void triggerGameOverUI();

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
