/*
 * Checks the conversion of plain structs to JSON text and back. A struct takes part by listing its
 * members, each with its JSON name, in a static Fields tuple. ToJson writes a record from that
 * list. FromJson returns an optional that is empty when the text can't be read or a listed member
 * has the wrong kind or range, and members absent from the text keep the values of a starting
 * record. The tests therefore look at both directions and at the edges where a record must be
 * refused.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <limits>
#include <random>

#include "platform/json/JsonRecord.h"

namespace hh {
namespace {

// The defaults are not zero, so a member that kept its default can be told from one that was
// merely cleared. The strings in Fields are the JSON keys, so their exact spelling is part of the
// format.
struct Progress {
    float OriginalSpeed = 4.0f;
    int32_t OrginalStrengthOfHoldingCoins = 10;
    float OriginalJumpSpeed = 3.5f;
    int32_t HatIdentity = -1;
    int32_t Energy = 3;

    static constexpr auto Fields =
        std::make_tuple(Field("OriginalSpeed", &Progress::OriginalSpeed),
                        Field("OrginalStrengthOfHoldingCoins", &Progress::OrginalStrengthOfHoldingCoins),
                        Field("OriginalJumpSpeed", &Progress::OriginalJumpSpeed),
                        Field("HatIdentity", &Progress::HatIdentity), Field("Energy", &Progress::Energy));
};

bool operator==(const Progress& a, const Progress& b) {
    return a.OriginalSpeed == b.OriginalSpeed &&
           a.OrginalStrengthOfHoldingCoins == b.OrginalStrengthOfHoldingCoins &&
           a.OriginalJumpSpeed == b.OriginalJumpSpeed && a.HatIdentity == b.HatIdentity &&
           a.Energy == b.Energy;
}

// Covers the number, flag, text and list kinds in one record. The defaulted comparison uses == on
// the floats, so a NaN in it would make a record unequal to itself.
struct EveryKind {
    int32_t small = 0;
    int64_t large = 0;
    float single = 0;
    double wide = 0;
    bool flag = false;
    std::string text;
    std::vector<int32_t> ints;
    std::vector<float> floats;
    std::vector<bool> flags;
    std::vector<std::string> texts;

    static constexpr auto Fields = std::make_tuple(
        Field("small", &EveryKind::small), Field("large", &EveryKind::large),
        Field("single", &EveryKind::single), Field("wide", &EveryKind::wide), Field("flag", &EveryKind::flag),
        Field("text", &EveryKind::text), Field("ints", &EveryKind::ints), Field("floats", &EveryKind::floats),
        Field("flags", &EveryKind::flags), Field("texts", &EveryKind::texts));
    bool operator==(const EveryKind&) const = default;
};

struct OneFloat {
    float value = 0;
    static constexpr auto Fields = std::make_tuple(Field("value", &OneFloat::value));
};

// Has a Fields list, but int16_t is not a kind the converter takes, so the concept must reject it.
// The next struct fails for the other reason: it has no list at all.
struct WithUnsupportedKind {
    int16_t value = 0;
    static constexpr auto Fields = std::make_tuple(Field("value", &WithUnsupportedKind::value));
};
struct WithoutFields {
    int32_t value = 0;
};
static_assert(JsonRecord<Progress> && JsonRecord<EveryKind>);
// Checked while compiling, so an unsuitable struct is turned away before any conversion runs.
static_assert(!JsonRecord<WithUnsupportedKind> && !JsonRecord<WithoutFields>);

TEST(JsonRecord, MembersAreWrittenInDeclaredOrder) {
    const Progress record{.OriginalSpeed = 4.5f, .OrginalStrengthOfHoldingCoins = 12};
    EXPECT_EQ(ToJson(record),
              R"({"OriginalSpeed":4.5,"OrginalStrengthOfHoldingCoins":12,"OriginalJumpSpeed":3.5,)"
              R"("HatIdentity":-1,"Energy":3})");
}

// The value has to be printed as a float: 0.1f widened to double would come out as
// 0.10000000149011612. A whole value keeps its ".0".
TEST(JsonRecord, FloatsAreWrittenInTheirShortestForm) {
    EXPECT_EQ(ToJson(OneFloat{0.1f}), R"({"value":0.1})");
    EXPECT_EQ(ToJson(OneFloat{4.0f}), R"({"value":4.0})");
    EXPECT_EQ(ToJson(OneFloat{-1234.5677f}), R"({"value":-1234.5677})");
}

TEST(JsonRecord, EveryKindRoundTrips) {
    // Edge values: 0.1 + 0.2 is 0.30000000000000004 and needs 17 digits, 1e-40f is subnormal,
    // FLT_MAX is the largest float, and the text mixes quotes, a line break and multi-byte
    // characters.
    const EveryKind record{.small = std::numeric_limits<int32_t>::min(),
                           .large = std::numeric_limits<int64_t>::max(),
                           .single = 0.3f,
                           .wide = 0.1 + 0.2,
                           .flag = true,
                           .text = "Grüße \"quoted\"\n🙂",
                           .ints = {1, -2, 3},
                           .floats = {0.1f, 1e-40f, FLT_MAX, -FLT_MAX},
                           .flags = {true, false},
                           .texts = {"", "a"}};
    const std::optional<EveryKind> read = FromJson<EveryKind>(ToJson(record));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, record);
}

TEST(JsonRecord, RandomFloatsReadBackBitForBit) {
    // A fixed seed gives the same values on each run. Taking raw bit patterns reaches tiny, huge
    // and negative floats alike; infinities and NaN are skipped because JSON has no number for
    // them.
    std::mt19937 bits(12345);
    for (int i = 0; i < 50000; ++i) {
        const float value = std::bit_cast<float>(static_cast<uint32_t>(bits()));
        if (!std::isfinite(value)) continue;
        const std::optional<OneFloat> read = FromJson<OneFloat>(ToJson(OneFloat{value}));
        ASSERT_TRUE(read) << value;
        // Comparing bits also tells -0.0 from 0.0, which == treats as equal.
        ASSERT_EQ(std::bit_cast<uint32_t>(read->value), std::bit_cast<uint32_t>(value))
            << ToJson(OneFloat{value});
    }
}

TEST(JsonRecord, AbsentAndUnknownMembersLeaveDefaults) {
    const std::optional<Progress> read =
        FromJson<Progress>(R"({"Energy":1,"Unknown":[1,2],"HatIdentity":7})");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (Progress{.HatIdentity = 7, .Energy = 1}));
    EXPECT_EQ(FromJson<Progress>("{}"), Progress{});
}

TEST(JsonRecord, AbsentMembersComeFromTheGivenStartAndTheLastOfTwinsCounts) {
    const Progress start{.OriginalSpeed = 7.0f, .HatIdentity = 4, .Energy = 9};
    // The given start outranks the declared defaults: Energy stays 9, not 3.
    EXPECT_EQ(FromJson<Progress>("{}", start), start);
    // Unknown members, however deep or many, are skipped; of a member given twice the last counts.
    std::string text = R"({"Energy":1,"deep":)" + std::string(5000, '[') + std::string(5000, ']');
    // Adds 2000 unknown members after the 5000 nested arrays, so skipping must cope with depth and
    // with number. Energy stands before and after them, as 1 and then 2.
    for (int i = 0; i < 2000; ++i) text += ",\"m" + std::to_string(i) + "\":{\"x\":[1,2,3]}";
    text += R"(,"Energy":2})";
    const std::optional<Progress> read = FromJson<Progress>(text, start);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (Progress{.OriginalSpeed = 7.0f, .HatIdentity = 4, .Energy = 2}));
    // A known member of the wrong kind still spoils the record.
    EXPECT_FALSE(FromJson<Progress>(R"({"deep":[[1]],"Energy":"two"})", start));
}

TEST(JsonRecord, NumbersWithOrWithoutAFractionFitEitherField) {
    // What counts is the value, not how it is written: 11.0 is 11, 2e1 is 20 and -0.0 is 0 in an
    // integer field, while 5 fills a float.
    const std::optional<Progress> read =
        FromJson<Progress>(R"({"OriginalSpeed":5,"OrginalStrengthOfHoldingCoins":11.0,"Energy":-0.0,)"
                           R"("HatIdentity":2e1,"OriginalJumpSpeed":1e0})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->OriginalSpeed, 5.0f);
    EXPECT_EQ(read->OrginalStrengthOfHoldingCoins, 11);
    EXPECT_EQ(read->Energy, 0);
    EXPECT_EQ(read->HatIdentity, 20);
    EXPECT_EQ(read->OriginalJumpSpeed, 1.0f);
}

TEST(JsonRecord, UnreadableTextGivesNoRecord) {
    // These fail as text, as a top-level value that is no object, as two values in a row, or as a
    // known member of the wrong kind or range. 2147483648 is one past the largest int32_t, 1e39 is
    // above the largest float (about 3.4e38), and the byte ff can't occur in UTF-8.
    const char* texts[] = {
        "",
        "   ",
        "{",
        R"({"Energy":3,})",
        "[]",
        "3",
        "null",
        R"("{}")",
        R"({"Energy":3} {"Energy":4})",
        R"({"Energy":3.7})",
        R"({"Energy":"3"})",
        R"({"Energy":true})",
        R"({"Energy":null})",
        R"({"Energy":[3]})",
        R"({"Energy":2147483648})",
        R"({"Energy":-2147483649})",
        R"({"Energy":1e10})",
        R"({"Energy":1e999})",
        R"({"OriginalSpeed":"4"})",
        R"({"OriginalSpeed":1e39})",
        R"({"OriginalSpeed":null})",
        R"({"OriginalSpeed":{}})",
        "{\"Energy\":3}\xff",
    };
    for (const char* text : texts) EXPECT_FALSE(FromJson<Progress>(text)) << text;
}

TEST(JsonRecord, HostileTextGivesNoRecordWithoutThrowing) {
    // 1e400 is beyond even a double, whose limit is about 1.8e308, so the number fails before any
    // field range matters.
    EXPECT_FALSE(FromJson<Progress>(R"({"Energy":1e400})"));
    EXPECT_FALSE(FromJson<Progress>(R"({"OriginalSpeed":-1e400})"));
    // At 100000 levels, one nested call per bracket could use up the stack. The arrays are tried
    // as the value of a known member and as the whole text.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(FromJson<Progress>(R"({"Energy":)" + deep + "}"));
    EXPECT_FALSE(FromJson<Progress>(deep));
}

TEST(JsonRecord, WrongKindsInsideCollectionsGiveNoRecord) {
    // One bad element spoils the whole list. 1e19 and 9223372036854775808 are too large for
    // int64_t, and 18446744073709551615 would turn into -1 if it were simply cut down to 32 bits.
    const char* texts[] = {
        R"({"ints":[1,2.5]})",
        R"({"ints":1})",
        R"({"flags":[1]})",
        R"({"texts":["a",1]})",
        R"({"flag":1})",
        R"({"large":1e19})",
        R"({"large":9223372036854775808})",
        R"({"text":null})",
        R"({"small":18446744073709551615})",
    };
    for (const char* text : texts) EXPECT_FALSE(FromJson<EveryKind>(text)) << text;
    const std::optional<EveryKind> read = FromJson<EveryKind>(
        R"({"large":-9223372036854775808,"small":4294967295.0e-1,"wide":18446744073709551615})");
    EXPECT_FALSE(read) << "429496729.5 is not whole";
    const std::optional<EveryKind> edges = FromJson<EveryKind>(
        R"({"large":-9223372036854775808,"small":2147483647,"wide":18446744073709551615})");
    ASSERT_TRUE(edges);
    EXPECT_EQ(edges->large, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(edges->small, std::numeric_limits<int32_t>::max());
    // 2^64 - 1 has no exact double. The text and this literal both round to 2^64, so they compare
    // equal.
    EXPECT_EQ(edges->wide, 18446744073709551615.0);
}

TEST(JsonRecord, TextThatIsNotUtf8IsWrittenWithoutThrowing) {
    EveryKind record;
    record.text = "bad \xff byte";
    const std::string json = ToJson(record);
    const std::optional<EveryKind> read = FromJson<EveryKind>(json);
    ASSERT_TRUE(read);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. The bad byte is replaced in
    // writing, so such text does not come back as it was.
    EXPECT_EQ(read->text, "bad \xEF\xBF\xBD byte");
}

TEST(JsonRecord, NonFiniteFloatsAreWrittenAsNull) {
    const std::string json = ToJson(OneFloat{std::numeric_limits<float>::infinity()});
    EXPECT_EQ(json, R"({"value":null})");
    // The null that stands for infinity is not accepted for a float, so this record can be written
    // but not read back.
    EXPECT_FALSE(FromJson<OneFloat>(json));
}

}  // namespace
}  // namespace hh
