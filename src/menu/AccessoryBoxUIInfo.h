#pragma once
// One shop box, written once for the five kinds: it shows one item (bonus lines, price, picture), asks
// the buy/sell dialogue to open for it, and equips or unequips the item on the current character.
//
// The named boxes (HatBoxUIInfo …) derive from this with themselves as `Derived` and declare the fields
// whose names differ per kind: the bonus text(s), the open-request channel, the container and the item.
// They point the base at those with kOpenEvent, kContainer and kStats, and write their own ShowStats.
//
// Equipping writes the kind's global selection key and the current character's worn field; unequipping
// only clears the worn field. Both redraw the main menu panel and then let the body redress.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class GameKeysAsset;
class Image;
class Text;

template <class Derived, class Kind>
class AccessoryBoxUIInfo : public Component {
  public:
    using Stats = typename Kind::Stats;
    using Container = typename Kind::Container;

    Ref<Text> PriceText;
    Ref<Image> ItemImage;
    DelegateReturnPlayerCredentialsAsset* GetCurrentPlayerCredentialsEvent = nullptr;
    DelegateWithPlayerCredentialsAsset* updatePlayerCredentials_UI_Event = nullptr;
    GameKeysAsset* gameKeys = nullptr;

    // The item this box shows (the named stats field).
    [[nodiscard]] Stats* item() const { return self().*Derived::kStats; }
    void SetItem(Stats* stats) { self().*Derived::kStats = stats; }

    // Bound to the box: asks the dialogue to open for this box, with the kind's id.
    void BtnClick();
    // Equips (true) or unequips (false) the item for the current character.
    void SelectItem(bool Select);

  protected:
    // The price line and the item's picture, shared by every ShowStats.
    void ShowPriceAndPicture(float Price);

  private:
    [[nodiscard]] Derived& self() { return static_cast<Derived&>(*this); }
    [[nodiscard]] const Derived& self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace hh
