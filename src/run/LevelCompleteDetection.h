#pragma once
// The home line. When the returning runner reaches it, the coins of its pile are banked into the
// wallet (one wallet coin per pile coin), the coin counter is asked to refresh, the run is announced as
// complete and the runner is brought down to height 0. It fires at most once per scene load.

#include "platform/scene/Component.h"

namespace hh {

class BoolAsset;
class DelegateWithTimeEventAsset;
class DelegateWithFloatAndBoolAsset;
class GameKeysAsset;

class LevelCompleteDetection : public Component {
  public:
    static constexpr float kSettleTime = 0.5f;  // seconds to bring the runner to height 0

    BoolAsset* characterReturningCause = nullptr;
    DelegateWithTimeEventAsset* LevelCompleteEvent = nullptr;
    GameKeysAsset* GameKeys = nullptr;
    DelegateWithFloatAndBoolAsset* CallToUpdateCoinsEvent = nullptr;
    bool stop = false;

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace hh
