#include "menu/AccessoryDialogueManager.h"

#include <algorithm>
#include <tuple>

#include "core/Channel.h"
#include "menu/AccessoryKinds.h"
#include "menu/BackpackDialogueManager.h"
#include "menu/BeltDialogueManager.h"
#include "menu/GloveDialogueManager.h"
#include "menu/HatDialogueManager.h"
#include "menu/ShoeDialogueManager.h"
#include "menu/ShopUIManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"

namespace hh {

template <class Derived, class Kind>
void AccessoryDialogueManager<Derived, Kind>::Awake() {
    CreateBoxes();
    BuyButtonClick();
}

template <class Derived, class Kind>
void AccessoryDialogueManager<Derived, Kind>::OnEnable() {
    // Once per life: showing the tab again must not add the handler again.
    if (subscribed_) return;
    subscribed_ = true;
    if (DelegateEventAsset* channel = self().*Derived::kSortEvent)
        channel->Subscribe(this, &AccessoryDialogueManager::sortBuyAndSellBoxes);
}

template <class Derived, class Kind>
void AccessoryDialogueManager<Derived, Kind>::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (DelegateEventAsset* channel = self().*Derived::kSortEvent)
        channel->Unsubscribe(this, &AccessoryDialogueManager::sortBuyAndSellBoxes);
}

template <class Derived, class Kind>
void AccessoryDialogueManager<Derived, Kind>::BuyButtonClick() {
    if (GameObject* page = BuyScrollParent.get()) page->SetActive(true);
    if (GameObject* page = SellScrollParent.get()) page->SetActive(false);
    ShopUIManager::AdjustSprite(BuyButtonImage.get(), BuyButtonImageSelectedSprite);
    ShopUIManager::AdjustSprite(OwnedButtonImage.get(), OwnedButtonImageUnSelectedSprite);
}

template <class Derived, class Kind>
void AccessoryDialogueManager<Derived, Kind>::SellButtonClick() {
    if (GameObject* page = BuyScrollParent.get()) page->SetActive(false);
    if (GameObject* page = SellScrollParent.get()) page->SetActive(true);
    ShopUIManager::AdjustSprite(BuyButtonImage.get(), BuyButtonImageUnSelectedSprite);
    ShopUIManager::AdjustSprite(OwnedButtonImage.get(), OwnedButtonImageSelectedSprite);
}

template <class Derived, class Kind>
void AccessoryDialogueManager<Derived, Kind>::CreateBoxes() {
    std::vector<Ref<Box>>& all = self().*Derived::kAllBoxes;
    all.clear();
    const auto* container = self().*Derived::kContainer;
    if (container != nullptr) {
        const Prefab* boxTemplate = container->*Kind::kBoxTemplate;
        Scene& scene = gameObject().scene();
        for (typename Kind::Stats* item : container->*Kind::kItems) {
            // The list keeps one entry per item, so that a box's index is its item's index.
            Box* box = nullptr;
            if (boxTemplate != nullptr) {
                // Hidden before it wakes: a box is shown only once a sort places it.
                scene.BeginBatch();
                GameObject& clone = scene.Instantiate(*boxTemplate);
                clone.SetActive(false);
                box = clone.GetComponent<Box>();
                if (box != nullptr) box->SetItem(item);
                scene.EndBatch();
            }
            all.emplace_back(box);
            if (box != nullptr && item != nullptr)
                std::apply([box](auto... values) { box->ShowStats(values...); }, Kind::ShowArgs(*item));
        }
    }
    sortBuyAndSellBoxes();
}

template <class Derived, class Kind>
void AccessoryDialogueManager<Derived, Kind>::sortBuyAndSellBoxes() {
    if (self().*Derived::kContainer == nullptr || gameKeysAsset == nullptr) return;
    std::vector<Ref<Box>>& buy = self().*Derived::kBuyBoxes;
    std::vector<Ref<Box>>& sell = self().*Derived::kSellBoxes;
    Place(false, BuyPositions, buy);
    Place(true, SellPositions, sell);

    for (const Ref<Box>& box : self().*Derived::kAllBoxes) {
        Box* b = box.get();
        if (b == nullptr) continue;
        const bool placed = std::find(buy.begin(), buy.end(), box) != buy.end() ||
                            std::find(sell.begin(), sell.end(), box) != sell.end();
        if (!placed) b->gameObject().SetActive(false);
    }
}

template <class Derived, class Kind>
void AccessoryDialogueManager<Derived, Kind>::Place(bool owned, const std::vector<Ref<GameObject>>& slots,
                                                    std::vector<Ref<Box>>& placed) {
    placed.clear();
    const auto& items = (self().*Derived::kContainer)->*Kind::kItems;
    const std::vector<Ref<Box>>& all = self().*Derived::kAllBoxes;
    size_t slot = 0;
    for (size_t i = 0; i < items.size() && slot < slots.size(); ++i) {
        const typename Kind::Stats* item = items[i];
        if (item == nullptr) continue;
        if ((gameKeysAsset->*Kind::kGetUnlock)(ItemId<Kind>(*item)) != owned) continue;
        Box* box = i < all.size() ? all[i].get() : nullptr;
        if (box == nullptr) continue;  // no box to show: the slot stays for the next one
        GameObject* at = slots[slot++].get();
        if (at == nullptr) continue;

        Transform& t = box->transform();
        t.SetParent(&at->transform(), true);
        t.SetLocalPosition(glm::vec3(0.0f));
        t.SetLocalEulerAngles(glm::vec3(0.0f));
        t.SetLocalScale(glm::vec3(1.0f));
        placed.emplace_back(box);
        box->gameObject().SetActive(true);
    }
}

template class AccessoryDialogueManager<HatDialogueManager, HatKind>;
template class AccessoryDialogueManager<ShoeDialogueManager, ShoeKind>;
template class AccessoryDialogueManager<GloveDialogueManager, GloveKind>;
template class AccessoryDialogueManager<BackpackDialogueManager, BackpackKind>;
template class AccessoryDialogueManager<BeltDialogueManager, BeltKind>;

}  // namespace hh
