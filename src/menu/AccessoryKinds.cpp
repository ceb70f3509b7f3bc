/*
 * Joins each label to the text NumberText gives for the value, without adding a blank, so spacing
 * belongs in the label. PriceCoins has no label because its result is used for arithmetic.
 */
#include "menu/AccessoryKinds.h"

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

}  // namespace hh
