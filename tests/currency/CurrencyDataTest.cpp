/*
 * Checks arithmetic on money held as decimal text: adding, subtracting, multiplying, dividing,
 * comparing and the short form with a suffix. Tables of hand-picked cases cover carries, empty
 * texts, leading zeros, stray characters and the limit of 96 digits. Random amounts are then
 * compared with 64-bit integers, and longer numbers are checked by multiplying a quotient back. An
 * empty text counts as zero in the arithmetic, and sums stop at 96 nines, while products may grow
 * longer.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "currency/CurrencyData.h"

namespace hh {
namespace {

// Nines(96) is the largest amount that adding can return.
std::string Nines(std::size_t count) { return std::string(count, '9'); }
// The result has one digit more than the exponent: PowerOfTen(95) still fits into 96 digits and
// PowerOfTen(96) does not.
std::string PowerOfTen(std::size_t exponent) { return "1" + std::string(exponent, '0'); }

// Shared by the add, subtract and multiply tables. The operands are text because many of them are
// far longer than a machine integer.
struct BinaryCase {
    std::string a;
    std::string b;
    std::string expected;
};

TEST(CurrencyDataTest, ReverseFlipsCharacters) {
    EXPECT_EQ(CurrencyData::Reverse(""), "");
    EXPECT_EQ(CurrencyData::Reverse("7"), "7");
    EXPECT_EQ(CurrencyData::Reverse("1203"), "3021");
}

// Stripping stops at the first character that is not '0', digit or not, so "0a0" becomes "a0". One
// zero is left when there is nothing else, and an empty text becomes "0", so the result is not
// empty in either case.
TEST(CurrencyDataTest, RemoveUnnecessaryZeroStripsOnlyLeadingZeros) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"000", "0"},   {"", "0"},        {"007", "7"},  {"0", "0"},
        {"100", "100"}, {"1000", "1000"}, {"0a0", "a0"}, {"00" + Nines(96), Nines(96)},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(CurrencyData::RemoveUnnecessaryZero(input), expected);
    }
}

// For 58 + 67 the last place gives 15, so 5 is written and 1 carried, and the next gives 5 + 6 + 1
// = 12, which makes 125. A missing place in the shorter operand counts as 0.
TEST(CurrencyDataTest, AddCarriesAcrossPlacesInEitherOrder) {
    const std::vector<BinaryCase> cases = {
        {"999", "1", "1000"},
        {"", "", "0"},
        {"0012", "5", "17"},
        {"0", "0", "0"},
        {"250", "", "250"},
        {"99999999", "1", "100000000"},
        {"58", "67", "125"},
        {"123456789012345678901234567890", "987654321098765432109876543210",
         "1111111110111111111011111111100"},
        {Nines(95), "1", PowerOfTen(95)},  // 96 digits are still allowed
        {"1,000", "0", "10000"},           // a stray character keeps its place and reads as 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " + " + c.b);
        EXPECT_EQ(CurrencyData::AddCurrency(c.a, c.b), c.expected);
        // The operands are swapped as well, since lining up the shorter number is where the two
        // sides could be treated differently.
        EXPECT_EQ(CurrencyData::AddCurrency(c.b, c.a), c.expected);
    }
}

// A result past 96 digits becomes 96 nines instead of wrapping or losing its top digit. Two
// operands of 5 * 10^95 fit by themselves, but their sum is 10^96 with 97 digits, so checking the
// operands alone is not enough.
TEST(CurrencyDataTest, AddSaturatesAtNinetySixNines) {
    const std::string cap = Nines(96);
    const std::vector<BinaryCase> cases = {
        {cap, "0", cap},
        {cap, "1", cap},
        {cap, cap, cap},
        {"5" + std::string(95, '0'), "5" + std::string(95, '0'), cap},  // 97-digit sum
        {PowerOfTen(100), "0", cap},                                    // long operand
        {"0000" + Nines(96), "0", cap},  // leading zeros do not count towards the length
    };
    for (const auto& c : cases) {
        // The length stands in for the operand, which would fill the failure message with nines.
        SCOPED_TRACE(c.a.size());
        EXPECT_EQ(CurrencyData::AddCurrency(c.a, c.b), c.expected);
    }
    // The cap can also be reached by exact arithmetic: a number ending in 8 plus 1 is 96 nines
    // without any cut.
    EXPECT_EQ(CurrencyData::AddCurrency(Nines(95) + "8", "1"), cap);
}

// In 1000 - 1 the borrow runs through three zeros and uses up the leading 1, so the empty place in
// front has to be dropped to give 999. Equal amounts leave a single "0".
TEST(CurrencyDataTest, SubtractBorrowsAcrossPlaces) {
    const std::vector<BinaryCase> cases = {
        {"1000", "1", "999"},
        {"7", "7", "0"},
        {"", "", "0"},
        {"250", "", "250"},
        {"100000", "99999", "1"},
        {"0012", "5", "7"},
        {"125", "0067", "58"},
        {PowerOfTen(95), "1", Nines(95)},
        {Nines(96), Nines(96), "0"},
        {"1111111110111111111011111111100", "987654321098765432109876543210",
         "123456789012345678901234567890"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " - " + c.b);
        EXPECT_EQ(CurrencyData::SubtractCurrency(c.a, c.b), c.expected);
    }
}

// Amounts have no sign, so the result stops at zero. A caller that has to refuse a purchase must
// compare first, because "0" is also the answer for equal amounts.
TEST(CurrencyDataTest, SubtractOfLargerAmountGivesZeroInsteadOfWrappingAround) {
    const std::vector<BinaryCase> cases = {
        {"5", "7", "0"}, {"100", "250", "0"},  {"0", "1", "0"},
        {"", "1", "0"},  {"999", "1000", "0"}, {Nines(95), PowerOfTen(95), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " - " + c.b);
        EXPECT_EQ(CurrencyData::SubtractCurrency(c.a, c.b), c.expected);
    }
}

// Products are exact at any length tried here: 10^60 times itself has 121 digits, past the limit
// for sums. A stray character reads as 0 in its place, so "1a" is 10 and doubles to 20.
TEST(CurrencyDataTest, MultiplyIsLongMultiplication) {
    const std::vector<BinaryCase> cases = {
        {"12", "34", "408"},
        {"0", "5", "0"},
        {"", "5", "0"},
        {"000", "000", "0"},
        {"99", "99", "9801"},
        {"007", "3", "21"},
        {"123456789", "987654321", "121932631112635269"},
        {Nines(48), Nines(48), Nines(47) + "8" + std::string(47, '0') + "1"},
        {PowerOfTen(60), PowerOfTen(60), PowerOfTen(120)},  // products are not capped
        {"1a", "2", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " * " + c.b);
        EXPECT_EQ(CurrencyData::multiply(c.a, c.b), c.expected);
        EXPECT_EQ(CurrencyData::multiply(c.b, c.a), c.expected);
    }
}

TEST(CurrencyDataTest, DivideDiscardsTheRemainder) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    struct Case {
        std::string number;
        std::int64_t divisor;
        std::string expected;
    };
    // Two rows sit on either side of an exact multiple: 1000 times the largest divisor gives 1000,
    // and one less gives 999. The row 18446744073709551615 is twice that divisor plus 1, so the
    // quotient is 2.
    const std::vector<Case> cases = {
        {"1000", 3, "333"},
        {"100", 7, "14"},
        {"7", 7, "1"},
        {"007", 7, "1"},
        {"1000", 1, "1000"},
        {Nines(96), 9, std::string(96, '1')},
        {PowerOfTen(40), 1'000'000'000'000'000'000, PowerOfTen(22)},
        {"18446744073709551615", kMax, "2"},
        // The remainder reaches 10 * (2^63 - 1) here, past 64 bits.
        {"9223372036854775807000", kMax, "1000"},
        {"9223372036854775806999", kMax, "999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} / {}", c.number, c.divisor));
        EXPECT_EQ(CurrencyData::DivideValue(c.number, c.divisor), c.expected);
    }
}

// Zero and negative divisors give "0" instead of failing, just as a number smaller than its
// divisor does, so the result does not tell them apart. The smallest int64 is listed because it
// has no positive counterpart, so it could not be handled by flipping its sign.
TEST(CurrencyDataTest, DivideOutsideItsRangeGivesZero) {
    struct Case {
        std::string number;
        std::int64_t divisor;
    };
    const std::vector<Case> cases = {
        {"3", 7},
        {"", 3},
        {"0", 5},
        {"999", 1000},
        {"1000", 0},
        {"1000", -1},
        {"1000", std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} / {}", c.number, c.divisor));
        EXPECT_EQ(CurrencyData::DivideValue(c.number, c.divisor), "0");
    }
}

// The check means "at least", so equal amounts are true. Length may be compared only after leading
// zeros are gone: "010" is longer than "99" but worth less. Empty and "0" are equal in both
// directions.
TEST(CurrencyDataTest, GreateNumberCheckComparesByValue) {
    struct Case {
        std::string a;
        std::string b;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"55", "55", true},
        {"10", "9", true},
        {"9", "10", false},
        {"", "", true},
        {"", "5", false},
        {"5", "", true},
        {"0", "", true},
        {"", "0", true},
        {"1000", "999", true},
        {"999", "1000", false},
        {"010", "99", false},  // a leading zero must not make a number look larger
        {"99", "0100", false},
        {"0055", "55", true},
        {Nines(95) + "8", Nines(96), false},
        {Nines(96), Nines(95) + "8", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a + " >= " + c.b);
        EXPECT_EQ(CurrencyData::GreateNumberCheck(c.a, c.b), c.expected);
    }
}

// Exact machine arithmetic as the reference over many random amounts and lengths.
TEST(CurrencyDataTest, AgreesWithMachineArithmetic) {
    // A fixed seed, so a failing pair comes back on the next run.
    std::mt19937_64 random(20240611);
    auto amount = [&](std::uint64_t limit) {
        const std::uint64_t digits = random() % 20;  // spreads lengths evenly instead of values
        std::uint64_t bound = 1;
        // At most 19 rounds, and 10^19 still fits into 64 unsigned bits. With no rounds the bound
        // stays 1 and the amount is 0, so zero operands are part of the mix.
        for (std::uint64_t i = 0; i < digits; ++i) bound *= 10;
        return random() % std::min(bound, limit);
    };
    // Two amounts below 4 * 10^18 add up to less than 8 * 10^18, so the reference sum cannot
    // overflow.
    constexpr std::uint64_t kSumLimit = 4'000'000'000'000'000'000ull;
    for (int i = 0; i < 2000; ++i) {
        const std::uint64_t a = amount(kSumLimit);
        const std::uint64_t b = amount(kSumLimit);
        const std::string sa = fmt::format("{}", a);
        const std::string sb = fmt::format("{}", b);
        SCOPED_TRACE(sa + ", " + sb);
        ASSERT_EQ(CurrencyData::AddCurrency(sa, sb), fmt::format("{}", a + b));
        ASSERT_EQ(CurrencyData::SubtractCurrency(sa, sb), fmt::format("{}", a >= b ? a - b : 0));
        ASSERT_EQ(CurrencyData::GreateNumberCheck(sa, sb), a >= b);
        // Both factors stay below 4 * 10^9, so their product is under 1.6 * 10^19 and fits into 64
        // unsigned bits.
        const std::uint64_t small = a % 4'000'000'000ull;
        const std::uint64_t other = b % 4'000'000'000ull;
        ASSERT_EQ(CurrencyData::multiply(fmt::format("{}", small), fmt::format("{}", other)),
                  fmt::format("{}", small * other));
        // The added 1 gives a range from 1 to 10^12 and keeps zero out, since the machine division
        // below would be undefined for it.
        const auto divisor = static_cast<std::int64_t>(b % 1'000'000'000'000ull) + 1;
        ASSERT_EQ(CurrencyData::DivideValue(sa, divisor),
                  fmt::format("{}", a / static_cast<std::uint64_t>(divisor)));
    }
}

// Long operands: the quotient times the divisor plus what is left gives the number back.
TEST(CurrencyDataTest, LongDivisionAndMultiplicationAreInverse) {
    // 73 digits: far past 64 bits, so there is no machine result to compare with, but short enough
    // to stay clear of the 96-digit limit when subtracting.
    const std::string number = "8" + std::string(40, '7') + "31415926535897932384626433832795";
    for (const std::int64_t divisor : {std::int64_t{3}, std::int64_t{97}, std::int64_t{1'000'003},
                                       std::numeric_limits<std::int64_t>::max()}) {
        SCOPED_TRACE(divisor);
        const std::string quotient = CurrencyData::DivideValue(number, divisor);
        const std::string back = CurrencyData::multiply(quotient, fmt::format("{}", divisor));
        // Checked before subtracting, because a quotient that is too large would otherwise be
        // hidden: the difference would stop at "0" and pass the last check.
        ASSERT_TRUE(CurrencyData::GreateNumberCheck(number, back));
        const std::string left = CurrencyData::SubtractCurrency(number, back);
        // A remainder below the divisor means the quotient is not too small either, so the two
        // checks together leave one possible value.
        EXPECT_FALSE(CurrencyData::GreateNumberCheck(left, fmt::format("{}", divisor)));
    }
}

// Up to three digits are shown as they are, even "000", and an empty text stays empty. Longer
// texts lose their leading zeros first, so "0000" shows "0". The decimal is cut and not rounded:
// 1999999 shows 1.9 M, so the label does not promise more than the wallet holds.
TEST(CurrencyDataTest, ConvertedCurrencyShowsOneTruncatedDecimal) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""},
        {"7", "7"},
        {"42", "42"},
        {"999", "999"},
        {"000", "000"},
        {"1000", "1.0 K"},
        {"12345", "12.3 K"},
        {"123456", "123.4 K"},
        {"999999", "999.9 K"},
        {"1000000", "1.0 M"},
        {"1234567", "1.2 M"},
        {"1999999", "1.9 M"},
        {Nines(96), "999.9 ZZ"},
        {"0012", "12"},  // leading zeros do not raise the magnitude
        {"0001234", "1.2 K"},
        {"0000", "0"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        EXPECT_EQ(CurrencyData::ConvertedCurrency(input), expected);
    }
}

// A hand-edited wallet with a stray character is shown as the amount it buys, never with the
// character in it.
TEST(CurrencyDataTest, ConvertedCurrencyShowsANonDigitTextAsArithmeticReadsIt) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"1,000", "10.0 K"},   // "1,000" reads as 10000
        {"1.5", "105"},        // short texts too
        {"ab", "0"},           // nothing but stray characters is zero
        {"x12345", "12.3 K"},  // a leading stray character carries no weight
        {"12 456 78", "120.4 M"},
    };
    for (const auto& [input, expected] : cases) {
        SCOPED_TRACE(input);
        const std::string shown = CurrencyData::ConvertedCurrency(input);
        EXPECT_EQ(shown, expected);
        // The display agrees with the canonical amount arithmetic makes of the text.
        EXPECT_EQ(shown, CurrencyData::ConvertedCurrency(CurrencyData::AddCurrency(input, "0")));
    }
}

// Suffix k covers 10^(3k) up to just below 10^(3k+3). The 31st therefore ends at 96 nines, exactly
// where sums stop, so a longer limit would need more suffixes.
TEST(CurrencyDataTest, EverySuffixStartsAtItsPowerOfAThousand) {
    const std::array<std::string, 31> suffixes = {
        "K",  "M",  "B",  "T",  "Q",  "AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II", "JJ", "KK",
        "LL", "MM", "NN", "OO", "PP", "QQ", "RR", "SS", "TT", "UU", "VV", "WW", "XX", "YY", "ZZ"};
    ASSERT_EQ(CurrencyData::currencySuffix.size(), suffixes.size());
    // Counted from 1 so that k is also the power of a thousand; the table index is one less.
    for (std::size_t k = 1; k <= suffixes.size(); ++k) {
        const std::string& suffix = suffixes[k - 1];
        SCOPED_TRACE(suffix);
        EXPECT_EQ(CurrencyData::currencySuffix[k - 1], suffix);
        const std::size_t zeros = 3 * k;
        // The first value with this suffix, and the last value before it.
        EXPECT_EQ(CurrencyData::ConvertedCurrency(PowerOfTen(zeros)), "1.0 " + suffix);
        // Below the first suffix there is neither a suffix nor a decimal, so the value before 1000
        // is plain 999.
        const std::string below = k == 1 ? "999" : "999.9 " + suffixes[k - 2];
        EXPECT_EQ(CurrencyData::ConvertedCurrency(Nines(zeros)), below);
        // The other two widths inside the suffix's range.
        EXPECT_EQ(CurrencyData::ConvertedCurrency("25" + std::string(zeros, '0')), "25.0 " + suffix);
        // For k = 1 the text is 377799, which shows 377.7 K: three digits before the point and the
        // next one after it. The 99 at the end must not round it up.
        EXPECT_EQ(CurrencyData::ConvertedCurrency("3" + std::string(zeros, '7') + "99"), "377.7 " + suffix);
    }
}

// A product is not capped, so a number with more digits than the suffixes cover can reach the
// display. It shows the same text as the largest capped amount instead of reading past the table.
TEST(CurrencyDataTest, ConvertedCurrencyBeyondTheCapShowsTheLargestDisplay) {
    EXPECT_EQ(CurrencyData::ConvertedCurrency(PowerOfTen(96)), "999.9 ZZ");
    EXPECT_EQ(CurrencyData::ConvertedCurrency(CurrencyData::multiply(PowerOfTen(60), PowerOfTen(60))),
              "999.9 ZZ");
}

TEST(CurrencyDataTest, BankingThenSpendingRestoresTheWallet) {
    // A wallet near the cap, as it lives in the key store, through a sale and a purchase.
    const std::string wallet = "7" + Nines(90);
    const std::string price = "123456789";
    const std::string afterSale = CurrencyData::AddCurrency(wallet, price);
    ASSERT_TRUE(CurrencyData::GreateNumberCheck(afterSale, price));
    EXPECT_EQ(CurrencyData::SubtractCurrency(afterSale, price), wallet);
    // The wallet has 91 digits after the sale, so 90 of them stand behind the first one. That is
    // the thirtieth power of a thousand, and the thirtieth suffix is YY.
    EXPECT_EQ(CurrencyData::ConvertedCurrency(afterSale), "8.0 YY");
}

}  // namespace
}  // namespace hh
