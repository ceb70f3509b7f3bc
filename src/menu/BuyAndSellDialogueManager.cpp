#include "menu/BuyAndSellDialogueManager.h"

#include <fmt/format.h>

#include <type_traits>

#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "currency/CurrencyData.h"
#include "menu/AccessoryKinds.h"
#include "menu/BackpackBoxUIInfo.h"
#include "menu/BeltBoxUIInfo.h"
#include "menu/BuyAndSellDialogueUIManager.h"
#include "menu/GloveBoxUIInfo.h"
#include "menu/HatBoxUIInfo.h"
#include "menu/ShoeBoxUIInfo.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace hh {
namespace {

template <class Kind, class F>
bool TryKind(const ContainerAsset* all, int32_t id, F& f) {
    if (all == nullptr) return false;
    const typename Kind::Container* c = all->*Kind::kInContainerAsset;
    if (c == nullptr || c->Type == nullptr || c->Type->Id != id) return false;
    f(std::type_identity<Kind>{}, *c);
    return true;
}

// Calls f for the first kind whose container's Type id is `id`, trying shoes, hats, gloves, backpacks
// and belts in that order; false when none matches.
template <class F>
bool ForKind(const ContainerAsset* all, int32_t id, F&& f) {
    return TryKind<ShoeKind>(all, id, f) || TryKind<HatKind>(all, id, f) || TryKind<GloveKind>(all, id, f) ||
           TryKind<BackpackKind>(all, id, f) || TryKind<BeltKind>(all, id, f);
}

template <class Kind>
DelegateEventAsset* SortEventOf(const BuyAndSellDialogueManager& m) {
    if constexpr (std::is_same_v<Kind, ShoeKind>) return m.sortBuyAndSellBoxesEvent;
    if constexpr (std::is_same_v<Kind, HatKind>) return m.sortHatBuyAndSellBoxesEvent;
    if constexpr (std::is_same_v<Kind, GloveKind>) return m.sortGloveBuyAndSellBoxesEvent;
    if constexpr (std::is_same_v<Kind, BackpackKind>) return m.sortBackPackBuyAndSellBoxesEvent;
    if constexpr (std::is_same_v<Kind, BeltKind>) return m.sortBeltBuyAndSellBoxesEvent;
}

// The store writes of a sale and of a purchase, outside the lambdas that batch them (GCC 12 misreads the
// kind's member pointers inside those lambdas as uninitialised under the sanitizers).
template <class Kind>
void StoreSale(GameKeysAsset& keys, int32_t id, const std::string& coins) {
    (keys.*Kind::kSetUnlock)(id, 0);
    keys.SetCoins(coins);
    // Before the body redresses from the keys, so that it no longer finds the sold item.
    if ((keys.*Kind::kGetSelected)() == id) (keys.*Kind::kSetSelected)(-1);
}
template <class Kind>
void StorePurchase(GameKeysAsset& keys, int32_t id, const std::string& coins) {
    (keys.*Kind::kSetUnlock)(id, 1);
    keys.SetCoins(coins);
}

}  // namespace

void BuyAndSellDialogueManager::OnEnable() {
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(openBuyAndSellDialogueParentEvent, this,
                       &BuyAndSellDialogueManager::OpenBuyAndSellDialogue);
}

void BuyAndSellDialogueManager::OpenBuyAndSellDialogue(int32_t Id, GameObject* obj) {
    if (obj == nullptr) return;
    if (GameObject* d = dialogue.get()) d->SetActive(true);
    CurrentSelectedObject = obj;
    CurrentSelectedId = Id;

    ForKind(container, Id, [&]<class Kind>(std::type_identity<Kind>, const typename Kind::Container&) {
        const auto* box = obj->GetComponent<typename Kind::Box>();
        // Without the kind's box the dialogue keeps the texts it showed before.
        if (box == nullptr || box->item() == nullptr) return;
        const typename Kind::Stats& item = *box->item();
        const bool owned = gameKeys != nullptr && (gameKeys->*Kind::kGetUnlock)(ItemId<Kind>(item));
        if (GameObject* equip = EquipButton.get()) equip->SetActive(owned);
        const bool worn = owned && (gameKeys->*Kind::kGetSelected)() == ItemId<Kind>(item);
        if (Button* equip = equipButtonControl.get()) equip->interactable = !worn;
        if (Text* label = equipLabel.get()) label->text = worn ? "WORN" : "EQUIP";
        if (BuyAndSellDialogueUIManager* ui = buyAndSellDialogueUIManager.get()) {
            ui->UpdateStats(std::string(Kind::kHeader), Kind::DialogueStats(item), owned ? "SELL" : "BUY",
                            ShopTexts::DialoguePrice(item.price), item.*Kind::kSprite);
        }
    });

    RaiseIfAssigned(UpdatePlayerCredentialsTransitionHappenEvent);
    if (SoundData != nullptr) SoundData->PlayClickSound(AS.get());
}

void BuyAndSellDialogueManager::BuyAndSellButtonClick() {
    GameObject* obj = CurrentSelectedObject.get();
    if (obj == nullptr) return;
    ForKind(container, CurrentSelectedId,
            [&]<class Kind>(std::type_identity<Kind>, const typename Kind::Container&) {
                auto* box = obj->GetComponent<typename Kind::Box>();
                if (box == nullptr || box->item() == nullptr || gameKeys == nullptr) return;
                const typename Kind::Stats& item = *box->item();
                const int32_t id = ItemId<Kind>(item);
                const std::string wallet = gameKeys->GetCoins();
                const std::string price = ShopTexts::PriceCoins(item.price);

                if ((gameKeys->*Kind::kGetUnlock)(id)) {
                    // The item, its refund and its being taken off go in one commit: a kill between
                    // them would lose the item and the refund together.
                    const std::string refunded = CurrencyData::AddCurrency(wallet, price);
                    const bool kept = gameKeys->Batch([&] {
                        StoreSale<Kind>(*gameKeys, id, refunded);
                        box->SelectItem(false);
                    });
                    RaiseIfAssigned(CallToUpdateCoinsEvent, 0.0f, true);
                    // A sale the store could not keep did not happen: nothing to report or cheer.
                    if (kept) {
                        CallCustomAnalyticsEvent(fmt::format("Sell_{}_Id_{}", Kind::kEventWord, id));
                        if (SoundData != nullptr) SoundData->PlaySellSound(AS.get());
                    }
                    HideDialogue();
                } else if (CurrencyData::GreateNumberCheck(wallet, price)) {
                    // Ownership, payment and equipping in one commit.
                    const std::string paid = CurrencyData::SubtractCurrency(wallet, price);
                    const bool kept = gameKeys->Batch([&] {
                        StorePurchase<Kind>(*gameKeys, id, paid);
                        box->SelectItem(true);
                    });
                    RaiseIfAssigned(CallToUpdateCoinsEvent, 0.0f, false);
                    if (kept) {
                        CallCustomAnalyticsEvent(fmt::format("Buy_{}_Id_{}", Kind::kEventWord, id));
                        if (SoundData != nullptr) SoundData->PlayBuySound(AS.get());
                    }
                    HideDialogue();
                }
                // Also when the wallet was short: the list sorts by the ownership now stored.
                RaiseIfAssigned(SortEventOf<Kind>(*this));
            });
}

void BuyAndSellDialogueManager::EquipedButtonClick() {
    GameObject* obj = CurrentSelectedObject.get();
    if (obj == nullptr) return;
    ForKind(container, CurrentSelectedId,
            [&]<class Kind>(std::type_identity<Kind>, const typename Kind::Container& kind) {
                auto* box = obj->GetComponent<typename Kind::Box>();
                if (box == nullptr) return;
                box->SelectItem(true);
                // The kind's id, the same for every item of the kind.
                CallCustomAnalyticsEvent(fmt::format("Equip_{}_Id_{}", Kind::kEventWord, kind.Type->Id));
                if (SoundData != nullptr) SoundData->PlayBuySound(AS.get());
            });
    HideDialogue();
}

std::string BuyAndSellDialogueManager::PriceOfPress() const {
    GameObject* obj = CurrentSelectedObject.get();
    if (obj == nullptr || gameKeys == nullptr) return {};
    std::string out;
    ForKind(container, CurrentSelectedId,
            [&]<class Kind>(std::type_identity<Kind>, const typename Kind::Container&) {
                const auto* box = obj->GetComponent<typename Kind::Box>();
                if (box == nullptr || box->item() == nullptr) return;
                const typename Kind::Stats& item = *box->item();
                if ((gameKeys->*Kind::kGetUnlock)(ItemId<Kind>(item))) return;
                out = ShopTexts::PriceCoins(item.price);
            });
    return out;
}

void BuyAndSellDialogueManager::CallCustomAnalyticsEvent(const std::string& message) {
    RaiseIfAssigned(CustomAnalyticsEvent, message);
}

void BuyAndSellDialogueManager::HideDialogue() {
    if (GameObject* d = dialogue.get()) d->SetActive(false);
}

}  // namespace hh
