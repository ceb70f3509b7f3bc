#pragma once
// The one table of what names each accessory kind in the game's texts, the content file, the registry
// and the key store, in the order of AccessoryKind.

#include <array>
#include <string_view>

#include "character/AccessoryKind.h"
#include "character/PlayerCredentialsClass.h"

namespace hh {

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
    int32_t PlayerCredentialsClass::*worn;  // the character's field naming the worn item
};

inline constexpr std::array<AccessoryKindInfo, 5> kAccessoryKindInfo{{
    {AccessoryKind::Hat, "Hat", "HAT", "hatsContainer", "Hats", "HatIdentity", "Stamina", "HatObject", "",
     "HatUnlock", "HatSelected", &PlayerCredentialsClass::HatIdentity},
    {AccessoryKind::Shoe, "Shoe", "SHOE", "shoesContainer", "Shoes", "ShoeIdentity", "Speed",
     "RightShoeObject", "LeftShoeObject", "ShoeUnlock", "ShoeSelected",
     &PlayerCredentialsClass::ShoeIdentity},
    {AccessoryKind::Glove, "Glove", "Glove", "gloveContainer", "Gloves", "GloveIdentity", "MudSpeed",
     "RightGloveObject", "LeftGloveObject", "GloveUnlock", "GloveSelected",
     &PlayerCredentialsClass::GloveIdentity},
    {AccessoryKind::Backpack, "Backpack", "Backpack", "backpacksContainer", "Backpacks", "BackpackIdentity",
     "StrengthOfHoldingCoins", "BackPackObject", "", "BackpackUnlock", "BackpackSelected",
     &PlayerCredentialsClass::BackpackIdentity},
    {AccessoryKind::Belt, "Belt", "BELT", "beltContainer", "Belts", "BeltIdentity", "totalStaminaBottles",
     "BeltObject", "", "BeltUnlock", "BeltSelected", &PlayerCredentialsClass::BeltIdentity},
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
