/*
 * Builds the shop's texts by putting a fixed label before a number formatted by NumberText. The
 * accessory kind picks which stats of the item are read; a box gets one string per line, the
 * dialogue a single string.
 */
#include "menu/ShopTexts.h"

#include "character/AccessoryStatsAsset.h"
#include "core/NumberText.h"

namespace hh {

std::string ShopTexts::Line(std::string_view label, float value) {
    return std::string(label) + NumberText::FloatText(value);
}

std::string ShopTexts::Line(std::string_view label, int32_t value) {
    return std::string(label) + NumberText::IntText(value);
}

std::string ShopTexts::BoxPrice(float price) { return Line("PRICE : ", price); }

std::string ShopTexts::DialoguePrice(float price) { return Line("$ ", price); }

std::string ShopTexts::PriceCoins(float price) { return NumberText::FloatText(price); }

// Must agree with the number of strings BonusLines returns for the same kind, so a line added
// there needs a change here too.
size_t ShopTexts::BonusLineCount(AccessoryKind kind) { return kind == AccessoryKind::Belt ? 2 : 1; }

std::vector<std::string> ShopTexts::BonusLines(AccessoryKind kind, const AccessoryStatsAsset& item) {
    switch (kind) {
        case AccessoryKind::Hat:
            return {Line("STAMINA BOOST : ", item.Stamina)};
        case AccessoryKind::Shoe:
            return {Line("SPEED BOOST : ", item.Speed)};
        case AccessoryKind::Glove:
            return {Line("MUD BOOST : ", item.MudSpeed)};
        case AccessoryKind::Backpack:
            // The capacity reads as a float: a whole number as its integer text.
            return {Line("CARRY BOOST : ", static_cast<float>(item.StrengthOfHoldingCoins))};
        case AccessoryKind::Belt:
            return {Line("BOOST BOTTLES : ", item.totalBoastBottles),
                    Line("STAMINA BOTTLES : ", item.totalStaminaBottles)};
    }
    // Reached only for a value outside the five kinds, since each case above returns.
    return {};
}

std::string ShopTexts::DialogueStats(AccessoryKind kind, const AccessoryStatsAsset& item) {
    switch (kind) {
        case AccessoryKind::Hat:
            return Line("STAMINA :", item.Stamina);
        case AccessoryKind::Shoe:
            return Line("SPEED :", item.Speed);
        case AccessoryKind::Glove:
            return Line("MUDSPEED :", item.MudSpeed);
        case AccessoryKind::Backpack:
            // The capacity goes in without a cast here, so its own type picks the Line overload,
            // whereas BonusLines forces the float one.
            return Line("CARRY CAPACITY :", item.StrengthOfHoldingCoins);
        case AccessoryKind::Belt:
            return Line("BOTTLE CARRY CAPACITY :", item.totalBoastBottles) + " + " +
                   std::to_string(item.totalStaminaBottles);
    }
    return {};
}

}  // namespace hh
