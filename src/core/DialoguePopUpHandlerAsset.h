#pragma once
// A bundle of the four run-end channels. No component refers to one.

#include "core/ChannelTypes.h"

namespace hh {

class DialoguePopUpHandlerAsset {
  public:
    DelegateWithTimeEventAsset* LevelCompleteEvent = nullptr;
    DelegateWithTimeEventAsset* GameOverEvent = nullptr;
    DelegateEventAsset* LevelCompleteTriggerEvent = nullptr;
    DelegateEventAsset* GameOverTriggerEvent = nullptr;
};

}  // namespace hh
