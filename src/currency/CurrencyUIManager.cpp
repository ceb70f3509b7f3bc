#include "currency/CurrencyUIManager.h"

#include "core/Channel.h"
#include "currency/CurrencyData.h"

namespace hh {

void CurrencyUIManager::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (subscribed_) return;
    subscribed_ = true;
    if (UpdateCoinsUIEvent != nullptr) UpdateCoinsUIEvent->Subscribe(this, &CurrencyUIManager::UpdateCoinsUI);
}

void CurrencyUIManager::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (UpdateCoinsUIEvent != nullptr)
        UpdateCoinsUIEvent->Unsubscribe(this, &CurrencyUIManager::UpdateCoinsUI);
}

void CurrencyUIManager::UpdateCoinsUI(const std::string& value) {
    if (Text* text = CoinText.get()) text->text = CurrencyData::ConvertedCurrency(value);
}

}  // namespace hh
