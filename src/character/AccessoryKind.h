#pragma once
// The accessory kinds of the shop, and the one table of what names each kind in the game's texts, the
// content file and the key store. Everything written once for all kinds (the catalogue, the shop list,
// its boxes, the buy/sell dialogue, the store's ownership and selection) is parameterised by this value;
// a switch over it names a kind's own rule, and the compiler points at every switch a new kind must join.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "character/PlayerCredentialsClass.h"

namespace hh {

// In shop order: the order of the shop's tabs.
enum class AccessoryKind : uint8_t { Hat, Shoe, Glove, Backpack, Belt };

inline constexpr std::array<AccessoryKind, 5> kAccessoryKinds{AccessoryKind::Hat, AccessoryKind::Shoe,
                                                              AccessoryKind::Glove, AccessoryKind::Backpack,
                                                              AccessoryKind::Belt};

// The kind's place in kAccessoryKinds, for arrays indexed by kind.
[[nodiscard]] constexpr size_t Index(AccessoryKind kind) { return static_cast<size_t>(kind); }

struct AccessoryKindInfo {
    AccessoryKind kind;
    // The kind's word: registry names ("Hat7"), analytics ("Buy_Hat_Id_7"), the shop's object names.
    std::string_view word;
    std::string_view header;          // the buy/sell dialogue's header
    std::string_view fileMember;      // its member of accessories.json; "<member>.Type" in the registry
    std::string_view fileList;        // the member listing its items
    std::string_view identityField;   // an item's id in the file; "<item>.<field>" in the registry
    std::string_view bonusField;      // an item's bonus in the file (a belt's first one)
    std::string_view modelField;      // "<item>.<field>" of the recipe of its look (the right one of a pair)
    std::string_view leftModelField;  // of the left one of a pair; empty for a single piece
    std::string_view unlockKeyStem;   // ownership key: stem + item id ("HatUnlock7")
    std::string_view selectedKey;     // the kind's one selection, shared by every character
    std::string_view sortChannel;     // the channel its shop list re-sorts on
    int32_t PlayerCredentialsClass::*worn;  // the character's field naming the worn item
};

inline constexpr std::array<AccessoryKindInfo, 5> kAccessoryKindInfo{{
    {AccessoryKind::Hat, "Hat", "HAT", "hatsContainer", "Hats", "HatIdentity", "Stamina", "HatObject", "",
     "HatUnlock", "HatSelected", "sortHatBuyAndSellBoxesEvent", &PlayerCredentialsClass::HatIdentity},
    {AccessoryKind::Shoe, "Shoe", "SHOE", "shoesContainer", "Shoes", "ShoeIdentity", "Speed",
     "RightShoeObject", "LeftShoeObject", "ShoeUnlock", "ShoeSelected", "sortBuyAndSellBoxesEvent",
     &PlayerCredentialsClass::ShoeIdentity},
    {AccessoryKind::Glove, "Glove", "Glove", "gloveContainer", "Gloves", "GloveIdentity", "MudSpeed",
     "RightGloveObject", "LeftGloveObject", "GloveUnlock", "GloveSelected", "sortGloveBuyAndSellBoxesEvent",
     &PlayerCredentialsClass::GloveIdentity},
    {AccessoryKind::Backpack, "Backpack", "Backpack", "backpacksContainer", "Backpacks", "BackpackIdentity",
     "StrengthOfHoldingCoins", "BackPackObject", "", "BackpackUnlock", "BackpackSelected",
     "sortBackPackBuyAndSellBoxesEvent", &PlayerCredentialsClass::BackpackIdentity},
    {AccessoryKind::Belt, "Belt", "BELT", "beltContainer", "Belts", "BeltIdentity", "totalStaminaBottles",
     "BeltObject", "", "BeltUnlock", "BeltSelected", "sortBeltBuyAndSellBoxesEvent",
     &PlayerCredentialsClass::BeltIdentity},
}};

[[nodiscard]] constexpr const AccessoryKindInfo& Info(AccessoryKind kind) {
    return kAccessoryKindInfo[Index(kind)];
}

// The id of the item of `kind` the character wears, -1 for none.
[[nodiscard]] inline int32_t& WornItem(PlayerCredentialsClass& pc, AccessoryKind kind) {
    return pc.*Info(kind).worn;
}
[[nodiscard]] inline int32_t WornItem(const PlayerCredentialsClass& pc, AccessoryKind kind) {
    return pc.*Info(kind).worn;
}

}  // namespace hh
