#include "menu/BuyAndSellDialogueManager.h"

#include <fmt/format.h>

#include "character/AccessoryKindInfo.h"
#include "character/ContainerAsset.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "currency/CurrencyData.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/BuyAndSellDialogueUIManager.h"
#include "menu/ShopTexts.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "presentation/PanelMotion.h"

namespace hh {
void BuyAndSellDialogueManager::OnEnable() {
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.openBuyAndSellDialogueParentEvent, this,
                       &BuyAndSellDialogueManager::OpenBuyAndSellDialogue);
}

std::optional<AccessoryKind> BuyAndSellDialogueManager::SelectedKind(const AccessoryBoxUIInfo* box) const {
    if (box == nullptr) return std::nullopt;
    const std::optional<AccessoryKind> kind = links.container.KindOfType(CurrentSelectedId);
    // A box of another kind than the id names is none of this kind's boxes.
    if (!kind || box->kind != *kind) return std::nullopt;
    return kind;
}

void BuyAndSellDialogueManager::OpenBuyAndSellDialogue(int32_t Id, GameObject* obj) {
    if (obj == nullptr) return;
    if (GameObject* d = dialogue.get()) PanelMotion::Show(*d, true);
    CurrentSelectedObject = obj;
    CurrentSelectedId = Id;

    const auto* box = obj->GetComponent<AccessoryBoxUIInfo>();
    // Without the kind's box the dialogue keeps the texts it showed before.
    if (const std::optional<AccessoryKind> kind = SelectedKind(box); kind && box->item != nullptr) {
        const AccessoryStatsAsset& item = *box->item;
        const bool owned = links.gameKeys.Owned(*kind, item.Id());
        if (GameObject* equip = EquipButton.get()) equip->SetActive(owned);
        const bool worn = owned && links.gameKeys.Worn(*kind) == item.Id();
        if (Button* equip = equipButtonControl.get()) equip->interactable = !worn;
        if (Text* label = equipLabel.get()) label->text = worn ? "WORN" : "EQUIP";
        if (BuyAndSellDialogueUIManager* ui = buyAndSellDialogueUIManager.get()) {
            ui->UpdateStats(std::string(Info(*kind).header), ShopTexts::DialogueStats(*kind, item),
                            owned ? "SELL" : "BUY", ShopTexts::DialoguePrice(item.price), item.ItemSprite);
        }
    }

    RaiseIfAssigned(&links.UpdatePlayerCredentialsTransitionHappenEvent);
    links.SoundData.PlayClickSound(AS.get());
}

void BuyAndSellDialogueManager::BuyAndSellButtonClick() {
    GameObject* obj = CurrentSelectedObject.get();
    if (obj == nullptr) return;
    auto* box = obj->GetComponent<AccessoryBoxUIInfo>();
    const std::optional<AccessoryKind> selected = SelectedKind(box);
    if (!selected || box->item == nullptr) return;
    const AccessoryKind kind = *selected;
    const AccessoryStatsAsset& item = *box->item;
    const int32_t id = item.Id();
    const std::string wallet = links.gameKeys.GetCoins();
    const std::string price = ShopTexts::PriceCoins(item.price);
    const std::string_view word = Info(kind).word;

    if (links.gameKeys.Owned(kind, id)) {
        // The item, its refund and its being taken off go in one commit: a kill between them would lose
        // the item and the refund together.
        const std::string refunded = CurrencyData::AddCurrency(wallet, price);
        const bool kept = links.gameKeys.Batch([&] {
            links.gameKeys.SetOwned(kind, id, 0);
            links.gameKeys.SetCoins(refunded);
            // Before the body redresses from the keys, so that it no longer finds the sold item.
            if (links.gameKeys.Worn(kind) == id) links.gameKeys.SetWorn(kind, -1);
            box->SelectItem(false);
        });
        RaiseIfAssigned(&links.CallToUpdateCoinsEvent, 0.0f, true);
        // A sale the store could not keep did not happen: nothing to report or cheer.
        if (kept) {
            CallCustomAnalyticsEvent(fmt::format("Sell_{}_Id_{}", word, id));
            links.SoundData.PlaySellSound(AS.get());
        }
        HideDialogue();
    } else if (CurrencyData::GreateNumberCheck(wallet, price)) {
        // Ownership, payment and equipping in one commit.
        const std::string paid = CurrencyData::SubtractCurrency(wallet, price);
        const bool kept = links.gameKeys.Batch([&] {
            links.gameKeys.SetOwned(kind, id, 1);
            links.gameKeys.SetCoins(paid);
            box->SelectItem(true);
        });
        RaiseIfAssigned(&links.CallToUpdateCoinsEvent, 0.0f, false);
        if (kept) {
            CallCustomAnalyticsEvent(fmt::format("Buy_{}_Id_{}", word, id));
            links.SoundData.PlayBuySound(AS.get());
        }
        HideDialogue();
    }
    // Also when the wallet was short: the list sorts by the ownership now stored.
    RaiseIfAssigned(sortBuyAndSellBoxesEvents[Index(kind)]);
}

void BuyAndSellDialogueManager::EquipedButtonClick() {
    GameObject* obj = CurrentSelectedObject.get();
    if (obj == nullptr) return;
    auto* box = obj->GetComponent<AccessoryBoxUIInfo>();
    if (const std::optional<AccessoryKind> kind = SelectedKind(box)) {
        box->SelectItem(true);
        // The kind's id, the same for every item of the kind.
        CallCustomAnalyticsEvent(
            fmt::format("Equip_{}_Id_{}", Info(*kind).word, links.container[*kind].Type->Id));
        links.SoundData.PlayBuySound(AS.get());
    }
    HideDialogue();
}

std::string BuyAndSellDialogueManager::PriceOfPress() const {
    GameObject* obj = CurrentSelectedObject.get();
    if (obj == nullptr) return {};
    const auto* box = obj->GetComponent<AccessoryBoxUIInfo>();
    const std::optional<AccessoryKind> kind = SelectedKind(box);
    if (!kind || box->item == nullptr || links.gameKeys.Owned(*kind, box->item->Id())) return {};
    return ShopTexts::PriceCoins(box->item->price);
}

void BuyAndSellDialogueManager::CallCustomAnalyticsEvent(const std::string& message) {
    RaiseIfAssigned(&links.CustomAnalyticsEvent, message);
}

void BuyAndSellDialogueManager::HideDialogue() {
    if (GameObject* d = dialogue.get()) PanelMotion::Show(*d, false);
}

}  // namespace hh
