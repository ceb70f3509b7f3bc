#pragma once
// What differs between the five accessory kinds of the shop, gathered in one record per kind so that the
// shop lists, their boxes and the buy/sell dialogue are written once for all kinds.
//
// A kind names its stats asset, container and box type, the fields it reads on them, the key-store
// operations of its ownership and its global selection, the character's field that names the worn item,
// and the texts it shows. ShowArgs gives the values the box's ShowStats takes, in its order.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>

#include "character/BackpackStatsAsset.h"
#include "character/BackpacksContainer.h"
#include "character/BeltContainer.h"
#include "character/BeltStatsAsset.h"
#include "character/ContainerAsset.h"
#include "character/GloveContainer.h"
#include "character/GloveStatsAsset.h"
#include "character/HatStatsAsset.h"
#include "character/HatsContainer.h"
#include "character/PlayerCredentialsClass.h"
#include "character/ShoeStatsAsset.h"
#include "character/ShoesContainer.h"
#include "persistence/GameKeysAsset.h"

namespace hh {

class HatBoxUIInfo;
class ShoeBoxUIInfo;
class GloveBoxUIInfo;
class BackpackBoxUIInfo;
class BeltBoxUIInfo;

// The texts of the shop. Floats read in the general format (at most seven significant digits, no
// decimal part when whole); every box label ends in a blank, every dialogue stats label in a colon.
class ShopTexts {
  public:
    ShopTexts() = delete;

    // label + value: ("SPEED BOOST : ", 2) reads "SPEED BOOST : 2".
    [[nodiscard]] static std::string Line(std::string_view label, float value);
    [[nodiscard]] static std::string Line(std::string_view label, int32_t value);
    // A box's price line: "PRICE : 250".
    [[nodiscard]] static std::string BoxPrice(float price);
    // The dialogue's price: "$ 250".
    [[nodiscard]] static std::string DialoguePrice(float price);
    // The price as a coin string for the wallet arithmetic: "250". Prices are whole and below 10 000 000.
    [[nodiscard]] static std::string PriceCoins(float price);
};

struct HatKind {
    using Stats = HatStatsAsset;
    using Container = HatsContainer;
    using Box = HatBoxUIInfo;
    static constexpr auto kItems = &HatsContainer::Hats;
    static constexpr auto kBoxTemplate = &HatsContainer::hatBoxUIInfoTemplate;
    static constexpr auto kInContainerAsset = &ContainerAsset::hatsContainer;
    static constexpr auto kIdentity = &HatStatsAsset::HatIdentity;
    static constexpr auto kSprite = &HatStatsAsset::HatSprite;
    static constexpr auto kWorn = &PlayerCredentialsClass::HatIdentity;
    static constexpr auto kGetUnlock = &GameKeysAsset::GetHatUnlock;
    static constexpr auto kSetUnlock = &GameKeysAsset::SetHatUnlock;
    static constexpr auto kGetSelected = &GameKeysAsset::GetHatSelected;
    static constexpr auto kSetSelected = &GameKeysAsset::SetHatSelected;
    static constexpr std::string_view kHeader = "HAT";
    static constexpr std::string_view kEventWord = "Hat";  // Buy_Hat_Id_4
    static auto ShowArgs(const Stats& s) { return std::tuple{s.Stamina, s.price}; }
    [[nodiscard]] static std::string DialogueStats(const Stats& s) {
        return ShopTexts::Line("STAMINA :", s.Stamina);
    }
};

struct ShoeKind {
    using Stats = ShoeStatsAsset;
    using Container = ShoesContainer;
    using Box = ShoeBoxUIInfo;
    static constexpr auto kItems = &ShoesContainer::Shoes;
    static constexpr auto kBoxTemplate = &ShoesContainer::shoeBoxUIInfoTemplate;
    static constexpr auto kInContainerAsset = &ContainerAsset::shoesContainer;
    static constexpr auto kIdentity = &ShoeStatsAsset::ShoeIdentity;
    static constexpr auto kSprite = &ShoeStatsAsset::ShoeSprite;
    static constexpr auto kWorn = &PlayerCredentialsClass::ShoeIdentity;
    static constexpr auto kGetUnlock = &GameKeysAsset::GetShoeUnlock;
    static constexpr auto kSetUnlock = &GameKeysAsset::SetShoeUnlock;
    static constexpr auto kGetSelected = &GameKeysAsset::GetShoeSelected;
    static constexpr auto kSetSelected = &GameKeysAsset::SetShoeSelected;
    static constexpr std::string_view kHeader = "SHOE";
    static constexpr std::string_view kEventWord = "Shoe";
    static auto ShowArgs(const Stats& s) { return std::tuple{s.Speed, s.price}; }
    [[nodiscard]] static std::string DialogueStats(const Stats& s) {
        return ShopTexts::Line("SPEED :", s.Speed);
    }
};

struct GloveKind {
    using Stats = GloveStatsAsset;
    using Container = GloveContainer;
    using Box = GloveBoxUIInfo;
    static constexpr auto kItems = &GloveContainer::Gloves;
    static constexpr auto kBoxTemplate = &GloveContainer::gloveBoxUIInfoTemplate;
    static constexpr auto kInContainerAsset = &ContainerAsset::gloveContainer;
    static constexpr auto kIdentity = &GloveStatsAsset::GloveIdentity;
    static constexpr auto kSprite = &GloveStatsAsset::GloveSprite;
    static constexpr auto kWorn = &PlayerCredentialsClass::GloveIdentity;
    static constexpr auto kGetUnlock = &GameKeysAsset::GetGloveUnlock;
    static constexpr auto kSetUnlock = &GameKeysAsset::SetGloveUnlock;
    static constexpr auto kGetSelected = &GameKeysAsset::GetGloveSelected;
    static constexpr auto kSetSelected = &GameKeysAsset::SetGloveSelected;
    static constexpr std::string_view kHeader = "Glove";
    static constexpr std::string_view kEventWord = "Glove";
    static auto ShowArgs(const Stats& s) { return std::tuple{s.MudSpeed, s.price}; }
    [[nodiscard]] static std::string DialogueStats(const Stats& s) {
        return ShopTexts::Line("MUDSPEED :", s.MudSpeed);
    }
};

struct BackpackKind {
    using Stats = BackpackStatsAsset;
    using Container = BackpacksContainer;
    using Box = BackpackBoxUIInfo;
    static constexpr auto kItems = &BackpacksContainer::Backpacks;
    static constexpr auto kBoxTemplate = &BackpacksContainer::backpackBoxUIInfoTemplate;
    static constexpr auto kInContainerAsset = &ContainerAsset::backpacksContainer;
    static constexpr auto kIdentity = &BackpackStatsAsset::BackpackIdentity;
    static constexpr auto kSprite = &BackpackStatsAsset::backPackSprite;
    static constexpr auto kWorn = &PlayerCredentialsClass::BackpackIdentity;
    static constexpr auto kGetUnlock = &GameKeysAsset::GetBackpackUnlock;
    static constexpr auto kSetUnlock = &GameKeysAsset::SetBackpackUnlock;
    static constexpr auto kGetSelected = &GameKeysAsset::GetBackpackSelected;
    static constexpr auto kSetSelected = &GameKeysAsset::SetBackpackSelected;
    static constexpr std::string_view kHeader = "Backpack";
    static constexpr std::string_view kEventWord = "Backpack";
    // The box takes the capacity as a float; a whole number reads as its integer text.
    static auto ShowArgs(const Stats& s) {
        return std::tuple{static_cast<float>(s.StrengthOfHoldingCoins), s.price};
    }
    [[nodiscard]] static std::string DialogueStats(const Stats& s) {
        return ShopTexts::Line("CARRY CAPACITY :", s.StrengthOfHoldingCoins);
    }
};

struct BeltKind {
    using Stats = BeltStatsAsset;
    using Container = BeltContainer;
    using Box = BeltBoxUIInfo;
    static constexpr auto kItems = &BeltContainer::Belts;
    static constexpr auto kBoxTemplate = &BeltContainer::BeltBoxUIInfoTemplate;
    static constexpr auto kInContainerAsset = &ContainerAsset::beltContainer;
    static constexpr auto kIdentity = &BeltStatsAsset::BeltIdentity;
    static constexpr auto kSprite = &BeltStatsAsset::BeltSprite;
    static constexpr auto kWorn = &PlayerCredentialsClass::BeltIdentity;
    static constexpr auto kGetUnlock = &GameKeysAsset::GetBeltUnlock;
    static constexpr auto kSetUnlock = &GameKeysAsset::SetBeltUnlock;
    static constexpr auto kGetSelected = &GameKeysAsset::GetBeltSelected;
    static constexpr auto kSetSelected = &GameKeysAsset::SetBeltSelected;
    static constexpr std::string_view kHeader = "BELT";
    static constexpr std::string_view kEventWord = "Belt";
    static auto ShowArgs(const Stats& s) {
        return std::tuple{s.totalBoastBottles, s.totalStaminaBottles, s.price};
    }
    // Boost bottles first: "BOTTLE CARRY CAPACITY :2 + 3".
    [[nodiscard]] static std::string DialogueStats(const Stats& s) {
        return ShopTexts::Line("BOTTLE CARRY CAPACITY :", s.totalBoastBottles) + " + " +
               std::to_string(s.totalStaminaBottles);
    }
};

// The id of an item, or -1 when its identity is not set.
template <class Kind>
[[nodiscard]] int32_t ItemId(const typename Kind::Stats& item) {
    const UniqueIdentityAsset* identity = item.*Kind::kIdentity;
    return identity != nullptr ? identity->Id : -1;
}

}  // namespace hh
