#include "currency/CurrencyUIManager.h"

#include "core/Channel.h"
#include "currency/CurrencyData.h"

namespace hh {

void CurrencyUIManager::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.UpdateCoinsUIEvent, this, &CurrencyUIManager::UpdateCoinsUI);
}

void CurrencyUIManager::UpdateCoinsUI(const std::string& value) {
    if (Text* text = CoinText.get()) text->text = CurrencyData::ConvertedCurrency(value);
}

}  // namespace hh
