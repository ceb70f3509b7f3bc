#pragma once
// Turns coin counter refresh requests into one delivery of the wallet. A purchase stores the wallet
// first and then asks; the delivery waits (a frame for a plain request, 1.5 s for an animated one, so
// that the coin fly-in lands first) and reads the wallet only when it is sent. A banking raises the new
// amount itself (the wallet's change): that is an animated request that delivers the amount raised,
// unless a purchase asks again before it lands.
//
// While a refresh is on its way, further requests are dropped rather than queued: the pending one
// reads the latest wallet anyway. The counter shows the wallet from the scene's first frame on.

#include <optional>
#include <string>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class GameKeysAsset;

class CurrencyManager : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateWithFloatAndBoolAsset& CallToUpdateCoinsEvent;  // handled
        DelegateWithStringAsset& WalletChangedEvent;            // handled
        DelegateWithStringAsset& UpdateCoinsUIEvent;
        GameKeysAsset& gameKeysAsset;
        DelegateEventAsset& showGameCurrentEvent;
    };
    explicit CurrencyManager(const Links& links) : links(links) {}

    const Links links;
    static constexpr float kAnimatedDelay = 1.5f;  // seconds before an animated refresh lands

    TaskHandle updateCoinsCor;
    bool callUpdateCoins = false;  // a refresh is accepted and not yet delivered

    // Sends the wallet out after `time` seconds, or after 1.5 s when `animation` is set; ignored while
    // a refresh is pending.
    void UpdateCoins(float time, bool animation);
    // The wallet now holds `amount`: an animated refresh that shows it.
    void ShowWallet(const std::string& amount);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

  private:
    void Request(float time, bool animation);
    Task UpdateCoinsRoutine(float time);
    std::optional<std::string> told_;  // the amount the wallet raised, while no purchase asked since
    Subscriptions subscriptions_;
};

}  // namespace hh
