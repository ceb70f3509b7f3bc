#pragma once
// Shows the completion pop-up when the run's completion is announced. The pop-up stays up until the
// scene is left.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class LevelCompleteUI : public Component {
  public:
    DelegateEventAsset* LevelCompletePopUpAppearedEvent = nullptr;  // handled
    Ref<GameObject> Dialogue;                                       // the completion pop-up

    void triggerLevelCompleteUI();

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
