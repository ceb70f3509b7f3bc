#pragma once
// Writes the wallet it is sent into the coin counter, in display form ("12345" shows as "12.3 K").

#include <string>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

namespace hh {

class CurrencyUIManager : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateWithStringAsset& UpdateCoinsUIEvent;  // handled
    };
    explicit CurrencyUIManager(const Links& links) : links(links) {}

    const Links links;
    Ref<Text> CoinText;

    void UpdateCoinsUI(const std::string& value);

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
