#pragma once
// One kind's list in the shop: it clones one box per item of its kind when it is created, and sorts the
// boxes onto two pages, the items the player can buy and the items the player owns, each packed into
// its slots in container order.
//
// A page shows at most as many boxes as it has slots. Every box the last sort did not place is hidden,
// so a box shown by an earlier sort never stays in a slot over the box placed there now.

#include <vector>

#include "character/AccessoryKind.h"
#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class AccessoryBoxUIInfo;
class AccessoryContainer;
class GameKeysAsset;
class Image;
struct Sprite;

class AccessoryDialogueManager : public Component {
  public:
    // What the list cannot work without, given when it is added.
    struct Links {
        AccessoryContainer& container;                 // the kind's items and box template
        DelegateEventAsset& sortBuyAndSellBoxesEvent;  // the kind's re-sort
        GameKeysAsset& gameKeysAsset;
    };
    explicit AccessoryDialogueManager(const Links& links) : links(links) {}

    const Links links;
    AccessoryKind kind = AccessoryKind::Hat;
    std::vector<Ref<AccessoryBoxUIInfo>> boxes;      // every box; index = the item's index
    std::vector<Ref<AccessoryBoxUIInfo>> buyBoxes;   // placed on the buy page by the last sort
    std::vector<Ref<AccessoryBoxUIInfo>> sellBoxes;  // placed on the owned page by the last sort

    Ref<Image> BuyButtonImage;
    Ref<Image> OwnedButtonImage;
    const Sprite* BuyButtonImageSelectedSprite = nullptr;
    const Sprite* BuyButtonImageUnSelectedSprite = nullptr;
    const Sprite* OwnedButtonImageSelectedSprite = nullptr;
    const Sprite* OwnedButtonImageUnSelectedSprite = nullptr;
    std::vector<Ref<GameObject>> BuyPositions;   // the buy page's slots, in display order
    std::vector<Ref<GameObject>> SellPositions;  // the owned page's slots
    Ref<GameObject> BuyScrollParent;             // the buy page
    Ref<GameObject> SellScrollParent;            // the owned page

    // Bound to the page buttons: shows one page and hides the other.
    void BuyButtonClick();
    void SellButtonClick();
    // Handler of the kind's re-sort channel; also the last step of building.
    void sortBuyAndSellBoxes();
    // One box per item, hidden until sorted; then the sort.
    void CreateBoxes();

    // Builds the boxes and shows the buy page.
    void Awake() override;
    void OnEnable() override;

  private:
    // Places the boxes of the items whose ownership is `owned` into `slots`, recording them in `placed`.
    void Place(bool owned, const std::vector<Ref<GameObject>>& slots,
               std::vector<Ref<AccessoryBoxUIInfo>>& placed);

    Subscriptions subscriptions_;
};

}  // namespace hh
