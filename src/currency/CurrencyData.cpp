#include "currency/CurrencyData.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace hh {
namespace {

// Long division keeps a remainder below the divisor (< 2^63) and multiplies it by ten, which can
// pass the 64-bit range.
__extension__ using Wide = unsigned __int128;

[[nodiscard]] int DigitValue(char c) { return (c >= '0' && c <= '9') ? c - '0' : 0; }

// Digit of place i (place 0 = units) of s; places beyond the text read as 0.
[[nodiscard]] int DigitAt(std::string_view s, std::size_t i) {
    return i < s.size() ? DigitValue(s[s.size() - 1 - i]) : 0;
}

// s without the leading characters that read as 0, so that length orders amounts by magnitude.
[[nodiscard]] std::string_view Significant(std::string_view s) {
    std::size_t first = 0;
    while (first < s.size() && DigitValue(s[first]) == 0) ++first;
    return s.substr(first);
}

[[nodiscard]] char DigitChar(int digit) { return static_cast<char>('0' + digit); }

}  // namespace

std::string CurrencyData::Reverse(std::string_view s) { return std::string(s.rbegin(), s.rend()); }

std::string CurrencyData::RemoveUnnecessaryZero(std::string_view s) {
    const std::size_t first = s.find_first_not_of('0');
    if (first == std::string_view::npos) return "0";
    return std::string(s.substr(first));
}

std::string CurrencyData::AddCurrency(std::string_view A, std::string_view B) {
    // One place more than the longer operand holds the final carry.
    const std::size_t places = std::max(A.size(), B.size()) + 1;
    std::string unitsFirst;
    unitsFirst.reserve(places);
    int carry = 0;
    for (std::size_t i = 0; i < places; ++i) {
        const int d = DigitAt(A, i) + DigitAt(B, i) + carry;
        carry = d > 9 ? 1 : 0;
        unitsFirst.push_back(DigitChar(d - 10 * carry));
    }
    std::string sum = RemoveUnnecessaryZero(Reverse(unitsFirst));
    if (sum.size() > kMaxDigits) return std::string(kMaxDigits, '9');
    return sum;
}

std::string CurrencyData::SubtractCurrency(std::string_view A, std::string_view B) {
    // Without this the last borrow would be dropped and 5 - 7 would come out as 8.
    if (!GreateNumberCheck(A, B)) return "0";
    const std::size_t places = std::max(A.size(), B.size());
    std::string unitsFirst;
    unitsFirst.reserve(places);
    int borrow = 0;
    for (std::size_t i = 0; i < places; ++i) {
        const int d = DigitAt(A, i) - DigitAt(B, i) - borrow;
        borrow = d < 0 ? 1 : 0;
        unitsFirst.push_back(DigitChar(d + 10 * borrow));
    }
    return RemoveUnnecessaryZero(Reverse(unitsFirst));
}

std::string CurrencyData::multiply(std::string_view num1, std::string_view num2) {
    if (num1.empty() || num2.empty()) return "0";
    // cells[j] is the digit of place 10^j; the product has at most len1 + len2 places.
    std::vector<int> cells(num1.size() + num2.size(), 0);
    for (std::size_t i1 = 0; i1 < num1.size(); ++i1) {
        const int d1 = DigitAt(num1, i1);
        int carry = 0;
        std::size_t place = i1;
        for (std::size_t i2 = 0; i2 < num2.size(); ++i2, ++place) {
            const int sum = carry + d1 * DigitAt(num2, i2) + cells[place];
            cells[place] = sum % 10;
            carry = sum / 10;
        }
        // This place has not been written yet, so it stays a single digit.
        cells[place] += carry;
    }
    auto top = std::find_if(cells.rbegin(), cells.rend(), [](int cell) { return cell != 0; });
    if (top == cells.rend()) return "0";
    std::string product;
    product.reserve(static_cast<std::size_t>(cells.rend() - top));
    for (auto it = top; it != cells.rend(); ++it) product.push_back(DigitChar(*it));
    return product;
}

std::string CurrencyData::DivideValue(std::string_view number, std::int64_t divisor) {
    if (divisor < 1) return "0";
    const Wide d = static_cast<Wide>(divisor);
    Wide remainder = 0;
    std::string quotient;
    for (const char c : number) {
        const Wide value = remainder * 10 + static_cast<Wide>(DigitValue(c));
        const Wide digit = value / d;  // below 10 because remainder < d
        remainder = value % d;
        if (!quotient.empty() || digit != 0) quotient.push_back(DigitChar(static_cast<int>(digit)));
    }
    return quotient.empty() ? "0" : quotient;
}

bool CurrencyData::GreateNumberCheck(std::string_view A, std::string_view B) {
    const std::string_view a = Significant(A);
    const std::string_view b = Significant(B);
    if (a.size() != b.size()) return a.size() > b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        const int da = DigitValue(a[i]);
        const int db = DigitValue(b[i]);
        if (da != db) return da > db;
    }
    return true;
}

std::string CurrencyData::ConvertedCurrency(std::string_view s) {
    // A text with a character that is not a digit is shown as arithmetic reads it: that character as
    // 0 in its place ("1,000" is ten thousand), so the display never disagrees with what it buys.
    const bool digitsOnly = std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digitsOnly) {
        std::string read(s);
        for (char& c : read) c = DigitChar(DigitValue(c));
        return ConvertedCurrency(RemoveUnnecessaryZero(read));
    }
    if (s.size() <= 3) return std::string(s);
    // Leading zeros would otherwise pick too large a suffix ("0012" is twelve, not "0.0 K").
    const std::string digits = RemoveUnnecessaryZero(s);
    const std::size_t length = digits.size();
    if (length <= 3) return digits;
    if (length > kMaxDigits) return fmt::format("999.9 {}", currencySuffix.back());
    const std::size_t group = (length - 1) / 3;  // 1 for 4..6 digits, 31 for 94..96
    const std::size_t lead = length % 3 == 0 ? 3 : length % 3;
    return fmt::format("{}.{} {}", std::string_view(digits).substr(0, lead), digits[lead],
                       currencySuffix[group - 1]);
}

}  // namespace hh
