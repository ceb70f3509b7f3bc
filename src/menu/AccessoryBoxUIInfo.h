#pragma once
// One shop box, for an item of any kind: it shows the item (bonus lines, price, picture), asks the
// buy/sell dialogue to open for it, and equips or unequips the item on the current character.
//
// Equipping writes the kind's global selection key and the current character's worn field; unequipping
// only clears the worn field. Both redraw the main menu panel and then let the body redress.

#include <cstdint>
#include <vector>

#include "character/AccessoryKind.h"
#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class AccessoryContainer;
class AccessoryStatsAsset;
class GameKeysAsset;
class Image;
class Text;

class AccessoryBoxUIInfo : public Component {
  public:
    // What a box cannot work without, given when it is added.
    struct Links {
        DelegateEventIntegerAndObjectAsset& openBuyAndSellDialogueParentEvent;
        AccessoryContainer& container;  // the kind's: its Type id goes with the open request
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;
        DelegateWithPlayerCredentialsAsset& updatePlayerCredentials_UI_Event;
        GameKeysAsset& gameKeys;
    };
    explicit AccessoryBoxUIInfo(const Links& links) : links(links) {}

    const Links links;
    AccessoryKind kind = AccessoryKind::Hat;
    std::vector<Ref<Text>> BonusTexts;  // the kind's bonus lines (ShopTexts::BonusLines), in order
    Ref<Text> PriceText;
    Ref<Image> ItemImage;
    AccessoryStatsAsset* item = nullptr;  // the item shown, set when the list clones the box

    // Writes the bonus and price lines and shows the item's picture (as it is, not resized).
    void ShowStats();
    // Bound to the box: asks the dialogue to open for this box, with the kind's id.
    void BtnClick();
    // Equips (true) or unequips (false) the item for the current character.
    void SelectItem(bool Select);
};

}  // namespace hh
