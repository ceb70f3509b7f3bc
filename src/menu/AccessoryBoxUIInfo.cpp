#include "menu/AccessoryBoxUIInfo.h"

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "menu/AccessoryKinds.h"
#include "menu/BackpackBoxUIInfo.h"
#include "menu/BeltBoxUIInfo.h"
#include "menu/GloveBoxUIInfo.h"
#include "menu/HatBoxUIInfo.h"
#include "menu/ShoeBoxUIInfo.h"
#include "persistence/GameKeysAsset.h"
#include "platform/ui/Graphic.h"

namespace hh {

template <class Derived, class Kind>
void AccessoryBoxUIInfo<Derived, Kind>::ShowPriceAndPicture(float Price) {
    if (Text* text = PriceText.get()) text->text = ShopTexts::BoxPrice(Price);
    // The picture keeps the box's layout: the sprite is set as it is, not resized.
    if (Stats* stats = item(); stats != nullptr) {
        if (Image* image = ItemImage.get()) image->sprite = stats->*Kind::kSprite;
    }
}

template <class Derived, class Kind>
void AccessoryBoxUIInfo<Derived, Kind>::BtnClick() {
    auto* channel = self().*Derived::kOpenEvent;
    const Container* container = self().*Derived::kContainer;
    if (channel == nullptr || !channel->HasSubscribers()) return;
    if (container == nullptr || container->Type == nullptr) return;
    channel->Raise(container->Type->Id, &gameObject());
}

template <class Derived, class Kind>
void AccessoryBoxUIInfo<Derived, Kind>::SelectItem(bool Select) {
    if (GetCurrentPlayerCredentialsEvent == nullptr || !GetCurrentPlayerCredentialsEvent->HasSubscribers())
        return;
    PlayerCredentialsAsset* current = GetCurrentPlayerCredentialsEvent->Ask();
    if (current == nullptr) return;

    if (Select) {
        const Stats* stats = item();
        if (stats == nullptr) return;  // nothing to put on
        const int32_t id = ItemId<Kind>(*stats);
        if (gameKeys != nullptr) (gameKeys->*Kind::kSetSelected)(id);
        current->playerCredentials.*Kind::kWorn = id;
        RaiseIfAssigned(updatePlayerCredentials_UI_Event, current);
    } else {
        // The selection key is left alone. The panel is redrawn too: taken off (a sale), the item's
        // bonus must leave the stats shown.
        current->playerCredentials.*Kind::kWorn = -1;
        RaiseIfAssigned(updatePlayerCredentials_UI_Event, current);
    }
    if (current->CharacterBodyResetEvent != nullptr && current->CharacterBodyResetEvent->HasSubscribers())
        current->CharacterBodyResetEvent->Raise();
}

template class AccessoryBoxUIInfo<HatBoxUIInfo, HatKind>;
template class AccessoryBoxUIInfo<ShoeBoxUIInfo, ShoeKind>;
template class AccessoryBoxUIInfo<GloveBoxUIInfo, GloveKind>;
template class AccessoryBoxUIInfo<BackpackBoxUIInfo, BackpackKind>;
template class AccessoryBoxUIInfo<BeltBoxUIInfo, BeltKind>;

}  // namespace hh
