#include "core/NumberText.h"

#include <fmt/format.h>

namespace hh {

std::string NumberText::FloatText(float value) {
    // A negative zero is still zero: no "-0" in a label.
    if (value == 0.0f) value = 0.0f;
    return fmt::format("{:.{}g}", value, kFloatDigits);
}

std::string NumberText::IntText(int64_t value) { return fmt::format("{}", value); }

}  // namespace hh
