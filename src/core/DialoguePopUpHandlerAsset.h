#pragma once
// A bundle of the four run-end channels. No component refers to one.

namespace hh {

class DelegateEventAsset;
class DelegateWithTimeEventAsset;

class DialoguePopUpHandlerAsset {
  public:
    DelegateWithTimeEventAsset* LevelCompleteEvent = nullptr;
    DelegateWithTimeEventAsset* GameOverEvent = nullptr;
    DelegateEventAsset* LevelCompleteTriggerEvent = nullptr;
    DelegateEventAsset* GameOverTriggerEvent = nullptr;
};

}  // namespace hh
