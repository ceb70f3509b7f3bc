#include "currency/CurrencyManager.h"

#include "core/Channel.h"
#include "persistence/GameKeysAsset.h"
#include "platform/scene/GameObject.h"

namespace hh {

void CurrencyManager::OnEnable() {
    // Once for the component's life: activating it again must not double the handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.CallToUpdateCoinsEvent, this, &CurrencyManager::UpdateCoins);
    subscriptions_.Add(&links.WalletChangedEvent, this, &CurrencyManager::ShowWallet);
}

void CurrencyManager::Start() { UpdateCoins(0.0f, false); }

void CurrencyManager::OnDisable() {
    // Deactivating the object stops the pending delivery (its tasks end with it); a flag left set
    // would then block every later refresh.
    if (!gameObject().activeInHierarchy() && updateCoinsCor.running()) callUpdateCoins = false;
}

void CurrencyManager::UpdateCoins(float time, bool animation) {
    // The store is newer than any amount raised before.
    told_.reset();
    Request(time, animation);
}

void CurrencyManager::ShowWallet(const std::string& amount) {
    told_ = amount;
    Request(0.0f, true);
}

void CurrencyManager::Request(float time, bool animation) {
    if (callUpdateCoins) return;
    callUpdateCoins = true;
    if (animation) {
        if (links.showGameCurrentEvent.HasSubscribers()) links.showGameCurrentEvent.Raise();
        time = kAnimatedDelay;
    }
    StopCoroutine(updateCoinsCor);
    updateCoinsCor = StartCoroutine(UpdateCoinsRoutine(time));
    // An inactive object starts no task: nothing is on its way, so the next request may try again.
    if (!updateCoinsCor.running()) callUpdateCoins = false;
}

Task CurrencyManager::UpdateCoinsRoutine(float time) {
    co_await WaitForSeconds(time);
    const std::string amount = told_ ? *told_ : links.gameKeysAsset.GetCoins();
    told_.reset();
    if (links.UpdateCoinsUIEvent.HasSubscribers()) links.UpdateCoinsUIEvent.Raise(amount);
    callUpdateCoins = false;
}

}  // namespace hh
