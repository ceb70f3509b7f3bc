/*
 * Reads which item the neighbouring box shows, asks the key store whether that item is owned and
 * worn, and switches the price line, mark and tick to match. Nothing is cached: both subscribed
 * events lead to the same full redraw.
 */
#include "menu/ShopBoxMark.h"

#include "character/AccessoryStatsAsset.h"
#include "core/Channel.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "persistence/GameKeysAsset.h"
#include "platform/ui/Graphic.h"

namespace hh {

void ShopBoxMark::OnEnable() {
    // Once per life: showing the box again must not add the handlers again.
    if (subscriptions_.FirstTime()) {
        subscriptions_.Add(&links.sortEvent, this, &ShopBoxMark::Refresh);
        subscriptions_.Add(&links.redraw, this, &ShopBoxMark::Redrawn);
    }
    Refresh();
}

void ShopBoxMark::Refresh() {
    const auto* box = gameObject().GetComponent<AccessoryBoxUIInfo>();
    if (box == nullptr || box->item == nullptr) return;
    const int32_t id = box->item->Id();
    const bool owned = links.keys.Owned(box->kind, id);
    // The store names one worn id per kind; requiring ownership as well keeps the tick off an item
    // that is selected but not owned.
    const bool equipped = owned && links.keys.Worn(box->kind) == id;
    if (GameObject* o = priceLine.get()) o->SetActive(!owned);
    if (GameObject* o = mark.get()) o->SetActive(owned);
    if (GameObject* o = tick.get()) o->SetActive(equipped);
    if (Text* t = markText.get()) {
        t->text = equipped ? "EQUIPPED" : "OWNED";
        t->color = equipped ? equippedColour : ownedColour;
    }
}

void ShopBoxMark::Redrawn(PlayerCredentialsAsset* /*character*/) { Refresh(); }

}  // namespace hh
