#include "menu/AccessoryKinds.h"

#include <fmt/format.h>

namespace hh {
namespace {

// TODO: use the shared number text helper
// The general format with at most seven significant digits: 4.0999994 reads 4.099999, 5 reads 5.
std::string FloatText(float value) { return fmt::format("{:.7g}", static_cast<double>(value)); }

}  // namespace

std::string ShopTexts::Line(std::string_view label, float value) {
    return std::string(label) + FloatText(value);
}

std::string ShopTexts::Line(std::string_view label, int32_t value) {
    return std::string(label) + std::to_string(value);
}

std::string ShopTexts::BoxPrice(float price) { return Line("PRICE : ", price); }

std::string ShopTexts::DialoguePrice(float price) { return Line("$ ", price); }

std::string ShopTexts::PriceCoins(float price) { return FloatText(price); }

}  // namespace hh
