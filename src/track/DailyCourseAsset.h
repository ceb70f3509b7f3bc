#pragma once
// The course of the day: one course a day that every player shares. Its seed comes from the UTC date
// alone ("2026-12-31"), so every machine builds the same segments and hurdles in the same order for
// that date; the course draws from a generator of its own, so that nothing else drawn during the run
// (a coin's sound) shifts it.
//
// The player's best haul on each day's course is kept in the store under "DailyBest", as a JSON object
// of date to coins, for the last 30 days.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hh {

class PreferenceStore;

class DailyCourseAsset {
  public:
    static constexpr std::string_view kBestKey = "DailyBest";
    static constexpr int kDaysKept = 30;

    std::string today;                  // the UTC date of the course DAILY plays, "YYYY-MM-DD"
    bool armed = false;                 // the next gameplay scene builds the day's course and starts its run
    bool always = false;                // every run plays the day's course (`--daily`)
    bool underWay = false;              // the run under way is on the day's course
    std::filesystem::path ghostFolder;  // where the days' ghosts are kept (none when empty)

    // True when the course being built now is the day's.
    [[nodiscard]] bool CourseOfTheDay() const { return !today.empty() && (armed || always); }

    // The date of `text` as "YYYY-MM-DD", or nothing when it is not a real date of that form.
    [[nodiscard]] static std::optional<std::string> ParseDate(std::string_view text);
    // The UTC date of a moment, given as seconds since 1970-01-01 00:00 UTC.
    [[nodiscard]] static std::string UtcDate(int64_t unixSeconds);
    // The course's seed for a date.
    [[nodiscard]] static uint32_t SeedOf(std::string_view date);

    // The best haul of each of the last kDaysKept days up to `today` (days without one are absent).
    [[nodiscard]] static std::map<std::string, int32_t> Table(const PreferenceStore& store,
                                                              std::string_view today);
    // Keeps `coins` as `today`'s best when it beats it, and forgets days older than kDaysKept.
    static void RecordHaul(PreferenceStore& store, std::string_view today, int32_t coins);
};

}  // namespace hh
