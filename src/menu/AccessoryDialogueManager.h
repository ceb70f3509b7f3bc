#pragma once
// One kind's list in the shop, written once for the five kinds: it clones one box per item when it is
// created, and sorts the boxes onto two pages, the items the player can buy and the items the player
// owns, each packed into its slots in container order.
//
// The named managers (HatDialogueManager …) derive from this with themselves as `Derived` and declare
// the fields whose names differ per kind (container, the three box lists, the re-sort channel); they
// point the base at them with kContainer, kAllBoxes, kBuyBoxes, kSellBoxes and kSortEvent.
//
// A page shows at most as many boxes as it has slots. Every box the last sort did not place is hidden,
// so a box shown by an earlier sort never stays in a slot over the box placed there now.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class GameKeysAsset;
class Image;
struct Sprite;

template <class Derived, class Kind>
class AccessoryDialogueManager : public Component {
  public:
    using Box = typename Kind::Box;

    Ref<Image> BuyButtonImage;
    Ref<Image> OwnedButtonImage;
    const Sprite* BuyButtonImageSelectedSprite = nullptr;
    const Sprite* BuyButtonImageUnSelectedSprite = nullptr;
    const Sprite* OwnedButtonImageSelectedSprite = nullptr;
    const Sprite* OwnedButtonImageUnSelectedSprite = nullptr;
    std::vector<Ref<GameObject>> BuyPositions;   // the buy page's slots, in display order
    std::vector<Ref<GameObject>> SellPositions;  // the owned page's slots
    GameKeysAsset* gameKeysAsset = nullptr;
    Ref<GameObject> BuyScrollParent;   // the buy page
    Ref<GameObject> SellScrollParent;  // the owned page

    // Bound to the page buttons: shows one page and hides the other.
    void BuyButtonClick();
    void SellButtonClick();
    // Handler of the kind's re-sort channel; also the last step of building.
    void sortBuyAndSellBoxes();

    // Builds the boxes and shows the buy page.
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  protected:
    // One box per item, hidden until sorted; then the sort.
    void CreateBoxes();

  private:
    // Places the boxes of the items whose ownership is `owned` into `slots`, recording them in `placed`.
    void Place(bool owned, const std::vector<Ref<GameObject>>& slots, std::vector<Ref<Box>>& placed);

    [[nodiscard]] Derived& self() { return static_cast<Derived&>(*this); }

    bool subscribed_ = false;
};

}  // namespace hh
