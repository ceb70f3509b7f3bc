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
    Ref<Text> CoinText;
    DelegateWithStringAsset* UpdateCoinsUIEvent = nullptr;  // handled

    void UpdateCoinsUI(const std::string& value);

    void OnEnable() override;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
