#pragma once

// Coin amounts are unbounded non-negative whole numbers held as decimal text, most significant
// digit first ("0", "250", "1000000"). Every sum, difference and display text of coins is
// computed here. Stored wallets hold results of AddCurrency/SubtractCurrency, which are always
// canonical: digits only, no leading zeros, at most kMaxDigits long.
//
// Reading rules shared by all operations: the empty text is zero, a character that is not a
// decimal digit counts as the digit 0 but keeps its place ("1,000" reads as 10000), and leading
// zeros carry no weight.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hh {

class CurrencyData {
  public:
    CurrencyData() = delete;

    // Longest amount a sum may reach; larger sums saturate at this many nines.
    static constexpr std::size_t kMaxDigits = 96;

    // Magnitude suffixes: entry k - 1 names 10^(3k). K, M, B, T, Q, then AA to ZZ.
    static constexpr std::array<std::string_view, 31> currencySuffix = {
        "K",  "M",  "B",  "T",  "Q",  "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK",
        "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ"};

    // The characters of s in the opposite order.
    [[nodiscard]] static std::string Reverse(std::string_view s);

    // s without its leading '0' characters; "0" when nothing is left.
    [[nodiscard]] static std::string RemoveUnnecessaryZero(std::string_view s);

    // A + B in canonical form; a sum longer than kMaxDigits becomes kMaxDigits nines.
    [[nodiscard]] static std::string AddCurrency(std::string_view A, std::string_view B);

    // A - B in canonical form; "0" when B is greater than A (an amount never goes below zero).
    [[nodiscard]] static std::string SubtractCurrency(std::string_view A, std::string_view B);

    // num1 * num2 in canonical form, not capped.
    [[nodiscard]] static std::string multiply(std::string_view num1, std::string_view num2);

    // number / divisor rounded down, in canonical form; "0" when divisor < 1.
    [[nodiscard]] static std::string DivideValue(std::string_view number, std::int64_t divisor);

    // True when A >= B by value (equal amounts count as A >= B).
    [[nodiscard]] static bool GreateNumberCheck(std::string_view A, std::string_view B);

    // Display text: texts of up to three characters unchanged; otherwise the leading group of one
    // to three digits, one truncated decimal and the magnitude suffix ("12345" -> "12.3 K").
    // Amounts beyond kMaxDigits show as the largest display, "999.9 ZZ". A text with a non-digit is
    // shown as the amount the reading rules give ("1,000" shows "10.0 K", "ab" shows "0").
    [[nodiscard]] static std::string ConvertedCurrency(std::string_view s);
};

}  // namespace hh
