// Coin strings: any text goes into the arithmetic, and the results keep its promises. Sums and
// differences are canonical (digits only, no leading zero, at most kMaxDigits long), the comparison
// agrees with subtraction, adding then subtracting returns the start, and the display never fails.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "currency/CurrencyData.h"

namespace {

using hh::CurrencyData;

bool Canonical(const std::string& s, std::size_t longest = CurrencyData::kMaxDigits) {
    if (s.empty() || s.size() > longest) return false;
    for (const char c : s) {
        if (c < '0' || c > '9') return false;
    }
    return s == "0" || s.front() != '0';
}

// A broken promise: says which and stops the fuzzer.
void Fail(int line) {
    std::fprintf(stderr, "FuzzCoinStrings.cpp:%d: a coin promise broke\n", line);
    std::abort();
}

}  // namespace

#define Check(ok)                  \
    do {                           \
        if (!(ok)) Fail(__LINE__); \
    } while (false)

namespace {}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Two amounts, split at the first NUL byte (or halfway when there is none).
    const std::string_view all(reinterpret_cast<const char*>(data), size);
    size_t cut = all.find('\0');
    if (cut == std::string_view::npos) cut = size / 2;
    const std::string_view a = all.substr(0, cut);
    const std::string_view b = cut < size ? all.substr(cut + 1) : std::string_view();

    const std::string sum = CurrencyData::AddCurrency(a, b);
    const std::string difference = CurrencyData::SubtractCurrency(a, b);
    Check(Canonical(sum));
    // A difference is no longer than its first amount: only a text already beyond kMaxDigits (never
    // written by the game) gives one beyond it.
    Check(Canonical(difference, std::max(CurrencyData::kMaxDigits, a.size())));

    // Canonical amounts from here on: the raw texts read as these (adding zero would saturate a text
    // beyond kMaxDigits, so those stop here).
    if (a.size() > CurrencyData::kMaxDigits || b.size() > CurrencyData::kMaxDigits) return 0;
    const std::string ca = CurrencyData::AddCurrency(a, "0");
    const std::string cb = CurrencyData::AddCurrency(b, "0");
    Check(Canonical(ca) && Canonical(cb));
    Check(CurrencyData::GreateNumberCheck(a, b) == CurrencyData::GreateNumberCheck(ca, cb));

    // A >= B exactly when A - B + B gives A back; otherwise A - B is zero.
    const bool aAtLeastB = CurrencyData::GreateNumberCheck(ca, cb);
    const std::string d = CurrencyData::SubtractCurrency(ca, cb);
    if (aAtLeastB) {
        Check(CurrencyData::AddCurrency(d, cb) == ca);
    } else {
        Check(d == "0");
        Check(CurrencyData::GreateNumberCheck(cb, ca));
    }
    Check(CurrencyData::GreateNumberCheck(ca, ca));

    // Add then subtract returns the start, unless the sum saturated.
    const std::string s = CurrencyData::AddCurrency(ca, cb);
    if (s.size() < CurrencyData::kMaxDigits) {
        Check(CurrencyData::SubtractCurrency(s, cb) == ca);
        Check(CurrencyData::GreateNumberCheck(s, ca) && CurrencyData::GreateNumberCheck(s, cb));
    }
    Check(CurrencyData::AddCurrency(ca, cb) == CurrencyData::AddCurrency(cb, ca));

    // The display reads as the arithmetic does.
    const std::string shown = CurrencyData::ConvertedCurrency(a);
    Check(shown.empty() == a.empty());
    if (a.size() > 3)
        Check(shown == CurrencyData::ConvertedCurrency(std::string(a.size() - ca.size(), '0') + ca));
    (void)CurrencyData::DivideValue(ca, static_cast<int64_t>(size) - 2);
    return 0;
}
