// The course of the day's dates, seeds and table of best hauls.

#include <gtest/gtest.h>

#include "platform/prefs/MemoryPreferenceStore.h"
#include "track/DailyCourseAsset.h"

namespace hh {
namespace {

// Checks the calendar rules and the stored table of hauls through static functions alone, so no
// asset object is built. RecordHaul writes JSON text under kBestKey and Table reads it back, with
// the current day passed in as text. The calls of the thirty-day test build on one store, so their
// order matters.
TEST(DailyCourseAssetTest, DatesAreRealDatesOfOneFormAndUtcDaysTurnAtMidnight) {
    for (const char* good : {"2026-12-31", "2024-02-29", "0001-01-01"})
        EXPECT_TRUE(DailyCourseAsset::ParseDate(good)) << good;
    for (const char* bad :
         {"2025-02-29", "2026-13-01", "2026-1-15", "2026-01-15x", "", "2026/01/15", "2026-00-10"})
        EXPECT_FALSE(DailyCourseAsset::ParseDate(bad)) << bad;
    EXPECT_EQ(DailyCourseAsset::UtcDate(0), "1970-01-01");
    EXPECT_EQ(DailyCourseAsset::UtcDate(1'798'761'599), "2026-12-31");  // 23:59:59 UTC
    EXPECT_EQ(DailyCourseAsset::UtcDate(1'798'761'600), "2027-01-01");
    // One second before the epoch belongs to the day before; division rounding towards zero would
    // give 1970-01-01.
    EXPECT_EQ(DailyCourseAsset::UtcDate(-1), "1969-12-31");
    // A fixed function of the date's text, the same on every machine.
    EXPECT_EQ(DailyCourseAsset::SeedOf("2026-01-15"), DailyCourseAsset::SeedOf(std::string("2026-01-15")));
    EXPECT_NE(DailyCourseAsset::SeedOf("2026-01-15"), DailyCourseAsset::SeedOf("2026-01-16"));
}

TEST(DailyCourseAssetTest, TheTableKeepsEachDaysBestForThirtyDays) {
    MemoryPreferenceStore store;
    DailyCourseAsset::RecordHaul(store, "2026-01-01", 12);
    DailyCourseAsset::RecordHaul(store, "2026-01-01", 7);  // not better
    DailyCourseAsset::RecordHaul(store, "2026-01-20", 30);
    DailyCourseAsset::RecordHaul(store, "2026-01-20", 31);
    using Table = std::map<std::string, int32_t>;
    EXPECT_EQ(DailyCourseAsset::Table(store, "2026-01-20"), (Table{{"2026-01-01", 12}, {"2026-01-20", 31}}));
    // 2026-01-01 is the 30th day back from 2026-01-30, and gone the day after.
    EXPECT_EQ(DailyCourseAsset::Table(store, "2026-01-30").count("2026-01-01"), 1u);
    EXPECT_EQ(DailyCourseAsset::Table(store, "2026-01-31").count("2026-01-01"), 0u);
    // Thirty days counted back from 2026-02-05, that day included, begin at 2026-01-07, so
    // 2026-01-01 drops out and 2026-01-20 stays.
    DailyCourseAsset::RecordHaul(store, "2026-02-05", 3);
    EXPECT_EQ(DailyCourseAsset::Table(store, "2026-02-05"), (Table{{"2026-01-20", 31}, {"2026-02-05", 3}}))
        << "a day past the thirty is forgotten when the table is written";
    // Table already hides old days when reading, so only the raw text shows that the entry was
    // really removed.
    EXPECT_EQ(store.GetString(DailyCourseAsset::kBestKey), R"({"2026-01-20":31,"2026-02-05":3})");
}

TEST(DailyCourseAssetTest, AnUnreadableTableReadsAsEmptyAndIsReplacedByTheNextHaul) {
    // Text that does not parse, JSON that is no object, and an object whose entries each fail: a
    // haul that is no number, a key that is no date, a negative haul.
    for (const char* stored : {"not json", "[1,2]", R"({"2026-01-01":"many","someday":4,"2026-01-02":-1})"}) {
        SCOPED_TRACE(stored);
        MemoryPreferenceStore store;
        store.SetString(DailyCourseAsset::kBestKey, stored);
        EXPECT_TRUE(DailyCourseAsset::Table(store, "2026-01-05").empty());
        DailyCourseAsset::RecordHaul(store, "2026-01-05", 9);
        EXPECT_EQ(store.GetString(DailyCourseAsset::kBestKey), R"({"2026-01-05":9})");
    }
}

}  // namespace
}  // namespace hh
