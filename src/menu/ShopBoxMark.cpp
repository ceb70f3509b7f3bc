#include "menu/ShopBoxMark.h"

#include "character/AccessoryStatsAsset.h"
#include "core/DelegateEventAsset.h"
#include "core/DelegateWithPlayerCredentialsAsset.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "persistence/GameKeysAsset.h"
#include "platform/ui/Graphic.h"

namespace hh {

void ShopBoxMark::OnEnable() {
    if (!subscribed_) {
        subscribed_ = true;
        if (sortEvent != nullptr) sortEvent->Subscribe(this, &ShopBoxMark::Refresh);
        if (redraw != nullptr) redraw->Subscribe(this, &ShopBoxMark::Redrawn);
    }
    Refresh();
}

void ShopBoxMark::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (sortEvent != nullptr) sortEvent->Unsubscribe(this, &ShopBoxMark::Refresh);
    if (redraw != nullptr) redraw->Unsubscribe(this, &ShopBoxMark::Redrawn);
}

void ShopBoxMark::Refresh() {
    const auto* box = gameObject().GetComponent<AccessoryBoxUIInfo>();
    if (box == nullptr || box->item == nullptr || keys == nullptr) return;
    const int32_t id = box->item->Id();
    const bool owned = keys->Owned(box->kind, id);
    const bool equipped = owned && keys->Worn(box->kind) == id;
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
