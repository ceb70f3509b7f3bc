#pragma once
// Reads a decimal number that must fill the whole text: no leading space or sign, no trailing
// characters. Works alike on every toolchain (the browser's library has no from_chars for doubles).

#include <string_view>

namespace hh {

enum class NumberFault {
    None,        // the text is a number, `value` holds it
    NotANumber,  // empty, a word, or digits followed by something else
    OutOfRange,  // digits too large (or too small) for a double
};

struct ParsedNumber {
    double value = 0.0;
    NumberFault fault = NumberFault::NotANumber;
};

// "inf" and "nan" read as the values they name; callers that want finite numbers check for them.
ParsedNumber ParseDecimal(std::string_view text);

}  // namespace hh
