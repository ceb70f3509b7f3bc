#pragma once
// The text form of numbers inside display texts and analytics event names.
//
// Integers are plain decimal digits with a leading minus sign for negatives and no separators.
// Floats use the general format with seven significant digits: a whole value has no decimal part
// ("5"), others are rounded to seven significant digits with trailing zeros dropped (the float
// nearest 4.1 reached by repeated additions, 4.0999994, reads "4.099999"). Very large or very small
// magnitudes switch to exponent form as the general format does ("1.234568e+07", "1e-07").

#include <cstdint>
#include <string>

namespace hh {

class NumberText {
  public:
    NumberText() = delete;

    static constexpr int kFloatDigits = 7;  // significant digits of a float text

    [[nodiscard]] static std::string FloatText(float value);
    [[nodiscard]] static std::string IntText(int64_t value);
};

}  // namespace hh
