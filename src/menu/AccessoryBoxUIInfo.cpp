/*
 * Fills a shop box from its item and turns clicks and selections into channel events. A selection
 * first changes the worn item in the current character's credentials and only then raises the
 * redraw events, so that their listeners find the new value.
 */
#include "menu/AccessoryBoxUIInfo.h"

#include <string>

#include "character/AccessoryKindInfo.h"
#include "character/CharacterChannels.h"
#include "character/ContainerAsset.h"
#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "menu/ShopTexts.h"
#include "persistence/GameKeysAsset.h"
#include "platform/ui/Graphic.h"

namespace hh {

void AccessoryBoxUIInfo::ShowStats() {
    if (item == nullptr) return;
    const std::vector<std::string> lines = ShopTexts::BonusLines(kind, *item);
    // Lines beyond the text fields are dropped, and fields beyond the lines keep the text they
    // had.
    for (size_t i = 0; i < lines.size() && i < BonusTexts.size(); ++i) {
        if (Text* text = BonusTexts[i].get()) text->text = lines[i];
    }
    if (Text* text = PriceText.get()) text->text = ShopTexts::BoxPrice(item->price);
    if (Image* image = ItemImage.get()) image->sprite = item->ItemSprite;
}

void AccessoryBoxUIInfo::BtnClick() {
    if (!links.openBuyAndSellDialogueParentEvent.HasSubscribers()) return;
    if (links.container.Type == nullptr) return;
    links.openBuyAndSellDialogueParentEvent.Raise(links.container.Type->Id, &gameObject());
}

void AccessoryBoxUIInfo::SelectItem(bool Select) {
    if (!links.GetCurrentPlayerCredentialsEvent.HasSubscribers()) return;
    PlayerCredentialsAsset* current = links.GetCurrentPlayerCredentialsEvent.Ask();
    // Without a current character nothing changes, the selection key included.
    if (current == nullptr) return;

    if (Select) {
        if (item == nullptr) return;  // nothing to put on
        const int32_t id = item->Id();
        links.gameKeys.SetWorn(kind, id);
        // WornItem gives a reference to the kind's own field, so this one line serves every kind;
        // -1 in that field means nothing is worn.
        WornItem(current->playerCredentials, kind) = id;
        RaiseIfAssigned(&links.updatePlayerCredentials_UI_Event, current);
    } else {
        // The selection key is left alone. The panel is redrawn too: taken off (a sale), the item's
        // bonus must leave the stats shown.
        WornItem(current->playerCredentials, kind) = -1;
        RaiseIfAssigned(&links.updatePlayerCredentials_UI_Event, current);
    }
    if (DelegateEventAsset& reset = current->channels().CharacterBodyResetEvent; reset.HasSubscribers())
        reset.Raise();
}

}  // namespace hh
