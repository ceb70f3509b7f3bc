/*
 * Builds the boxes once, on waking, and afterwards only moves them between the buy page and the
 * sell page. Each sort asks the game keys which items are owned, fills both pages' slots in item
 * order and hides the boxes left over. The box list runs parallel to the container's items, null
 * entries included, and placing relies on that shared index.
 */
#include "menu/AccessoryDialogueManager.h"

#include <algorithm>

#include "character/ContainerAsset.h"
#include "core/Channel.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/ShopUIManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"

namespace hh {

void AccessoryDialogueManager::Awake() {
    CreateBoxes();
    BuyButtonClick();
}

void AccessoryDialogueManager::OnEnable() {
    // Once per life: showing the tab again must not add the handler again.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.sortBuyAndSellBoxesEvent, this, &AccessoryDialogueManager::sortBuyAndSellBoxes);
}

// This and SellButtonClick mirror each other. Each sets both pages and both button pictures
// outright, so the result does not depend on which page was showing or on repeated clicks.
void AccessoryDialogueManager::BuyButtonClick() {
    if (GameObject* page = BuyScrollParent.get()) page->SetActive(true);
    if (GameObject* page = SellScrollParent.get()) page->SetActive(false);
    ShopUIManager::AdjustSprite(BuyButtonImage.get(), BuyButtonImageSelectedSprite);
    ShopUIManager::AdjustSprite(OwnedButtonImage.get(), OwnedButtonImageUnSelectedSprite);
}

void AccessoryDialogueManager::SellButtonClick() {
    if (GameObject* page = BuyScrollParent.get()) page->SetActive(false);
    if (GameObject* page = SellScrollParent.get()) page->SetActive(true);
    ShopUIManager::AdjustSprite(BuyButtonImage.get(), BuyButtonImageUnSelectedSprite);
    ShopUIManager::AdjustSprite(OwnedButtonImage.get(), OwnedButtonImageSelectedSprite);
}

void AccessoryDialogueManager::CreateBoxes() {
    boxes.clear();
    const Prefab* boxTemplate = links.container.boxUIInfoTemplate;
    Scene& scene = gameObject().scene();
    for (AccessoryStatsAsset* item : links.container.items) {
        // The list keeps one entry per item, so that a box's index is its item's index.
        AccessoryBoxUIInfo* box = nullptr;
        if (boxTemplate != nullptr) {
            // Hidden before it wakes: a box is shown only once a sort places it.
            scene.BeginBatch();
            GameObject& clone = scene.Instantiate(*boxTemplate);
            clone.SetActive(false);
            box = clone.GetComponent<AccessoryBoxUIInfo>();
            // Still inside the batch, so the box has its item before it wakes.
            if (box != nullptr) box->item = item;
            scene.EndBatch();
        }
        boxes.emplace_back(box);
        if (box != nullptr && item != nullptr) box->ShowStats();
    }
    sortBuyAndSellBoxes();
}

void AccessoryDialogueManager::sortBuyAndSellBoxes() {
    // The two passes ask for opposite ownership, so an item cannot land on both pages. Place shows
    // what it places; the loop below only has to hide the rest, such as items beyond the last
    // slot.
    Place(false, BuyPositions, buyBoxes);
    Place(true, SellPositions, sellBoxes);

    for (const Ref<AccessoryBoxUIInfo>& box : boxes) {
        AccessoryBoxUIInfo* b = box.get();
        if (b == nullptr) continue;
        const bool placed = std::find(buyBoxes.begin(), buyBoxes.end(), box) != buyBoxes.end() ||
                            std::find(sellBoxes.begin(), sellBoxes.end(), box) != sellBoxes.end();
        if (!placed) b->gameObject().SetActive(false);
    }
}

void AccessoryDialogueManager::Place(bool owned, const std::vector<Ref<GameObject>>& slots,
                                     std::vector<Ref<AccessoryBoxUIInfo>>& placed) {
    placed.clear();
    const std::vector<AccessoryStatsAsset*>& items = links.container.items;
    size_t slot = 0;
    // Slots fill without gaps while i keeps counting items. If B and D of the items A, B, C, D are
    // not owned, the buy pass puts box 1 in slot 0 and box 3 in slot 1.
    for (size_t i = 0; i < items.size() && slot < slots.size(); ++i) {
        const AccessoryStatsAsset* item = items[i];
        if (item == nullptr) continue;
        if (links.gameKeysAsset.Owned(kind, item->Id()) != owned) continue;
        AccessoryBoxUIInfo* box = i < boxes.size() ? boxes[i].get() : nullptr;
        if (box == nullptr) continue;  // no box to show: the slot stays for the next one
        GameObject* at = slots[slot++].get();
        if (at == nullptr) continue;

        Transform& t = box->transform();
        t.SetParent(&at->transform(), true);
        // These values are relative to the slot, so they are set after the slot has become the
        // parent. They put the box exactly on the slot at the slot's own scale, wherever it was
        // before.
        t.SetLocalPosition(glm::vec3(0.0f));
        t.SetLocalEulerAngles(glm::vec3(0.0f));
        t.SetLocalScale(glm::vec3(1.0f));
        placed.emplace_back(box);
        box->gameObject().SetActive(true);
    }
}

}  // namespace hh
