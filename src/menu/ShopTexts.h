#pragma once
// The texts of the shop. Floats read in the general format (at most seven significant digits, no
// decimal part when whole); every box label ends in a blank, every dialogue stats label in a colon.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "character/AccessoryKind.h"

namespace hh {

class AccessoryStatsAsset;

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

    // How many bonus lines a box of the kind shows: two for a belt (boost, then stamina bottles), else one.
    [[nodiscard]] static size_t BonusLineCount(AccessoryKind kind);
    // A box's bonus lines for `item`: "STAMINA BOOST : 10".
    [[nodiscard]] static std::vector<std::string> BonusLines(AccessoryKind kind,
                                                             const AccessoryStatsAsset& item);
    // The dialogue's stats line: "STAMINA :10"; a belt's boost bottles first: "BOTTLE CARRY CAPACITY :2 + 3".
    [[nodiscard]] static std::string DialogueStats(AccessoryKind kind, const AccessoryStatsAsset& item);
};

}  // namespace hh
