#pragma once
// Turns coin counter refresh requests into one delivery of the stored wallet. Whoever changes the
// wallet stores it first and then asks; the delivery waits (a frame for a plain request, 1.5 s for an
// animated one, so that the coin fly-in lands first) and reads the wallet only when it is sent.
//
// While a refresh is on its way, further requests are dropped rather than queued: the pending one
// reads the latest wallet anyway. The counter shows the wallet from the scene's first frame on.

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class GameKeysAsset;

class CurrencyManager : public Component {
  public:
    static constexpr float kAnimatedDelay = 1.5f;  // seconds before an animated refresh lands

    DelegateWithFloatAndBoolAsset* CallToUpdateCoinsEvent = nullptr;  // handled
    DelegateWithStringAsset* UpdateCoinsUIEvent = nullptr;
    GameKeysAsset* gameKeysAsset = nullptr;
    DelegateEventAsset* showGameCurrentEvent = nullptr;
    TaskHandle updateCoinsCor;
    bool callUpdateCoins = false;  // a refresh is accepted and not yet delivered

    // Sends the wallet out after `time` seconds, or after 1.5 s when `animation` is set; ignored while
    // a refresh is pending.
    void UpdateCoins(float time, bool animation);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    Task UpdateCoinsRoutine(float time);
    Subscriptions subscriptions_;
};

}  // namespace hh
