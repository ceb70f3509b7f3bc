/*
 * Adds coins to the balance as text, stores the sum, then announces it.
 */
#include "currency/Wallet.h"

#include <string>

#include "core/Channel.h"
#include "currency/CurrencyData.h"
#include "persistence/GameKeysAsset.h"

namespace hh {

void Wallet::Bank(int32_t coins) {
    if (gameKeys == nullptr) return;
    const std::string amount = CurrencyData::AddCurrency(gameKeys->GetCoins(), std::to_string(coins));
    // Stored before the raise, so a handler reading the store sees this amount.
    gameKeys->Batch([&] { gameKeys->SetCoins(amount); });
    if (WalletChangedEvent != nullptr && WalletChangedEvent->HasSubscribers())
        WalletChangedEvent->Raise(amount);
}

}  // namespace hh
