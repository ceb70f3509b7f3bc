/*
 * Turns a date into a course seed and keeps the stored table of best hauls per date. DayOf is the
 * one gate for date text: parsing, reading the stored table and the age test all go through it.
 * Recording reads the stored table, prunes it, raises today's entry and writes the whole table
 * back, so old and unusable entries leave the store at the next recorded haul.
 */
#include "track/DailyCourseAsset.h"

#include <fmt/format.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/prefs/PreferenceStore.h"

namespace hh {

namespace {

std::optional<std::chrono::sys_days> DayOf(std::string_view text) {
    using namespace std::chrono;
    // The length is tested first, so the fixed positions read below exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](size_t from, size_t count, int& out) {
        out = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y = 0;
    int m = 0;
    int d = 0;
    if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d)) return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // Digits alone are not enough: 2026-02-30 passes the parsing above and is refused here.
    if (!date.ok()) return std::nullopt;
    return sys_days{date};
}

std::map<std::string, int32_t> Stored(const PreferenceStore& store) {
    std::map<std::string, int32_t> out;
    // Exceptions are turned off, so malformed text gives a discarded value, which is no object and
    // reads as an empty table.
    const nlohmann::json table =
        nlohmann::json::parse(store.GetString(DailyCourseAsset::kBestKey, "{}"), nullptr, false);
    if (!table.is_object()) return out;
    for (const auto& [date, coins] : table.items()) {
        // The range is tested in 64 bits before the narrowing to 32; an entry failing any test is
        // skipped and the others are kept.
        if (DayOf(date) && coins.is_number_integer() && coins.get<int64_t>() >= 0 &&
            coins.get<int64_t>() <= INT32_MAX)
            out.emplace(date, static_cast<int32_t>(coins.get<int64_t>()));
    }
    return out;
}

// Whether `date` is one of the kDaysKept days ending with `today`.
bool Recent(std::string_view date, std::string_view today) {
    const auto day = DayOf(date);
    const auto now = DayOf(today);
    if (!day || !now) return false;
    const auto age = (*now - *day).count();
    // With 30 days kept, ages 0 to 29 pass; a date 30 days back or one after today does not.
    return age >= 0 && age < DailyCourseAsset::kDaysKept;
}

}  // namespace

std::optional<std::string> DailyCourseAsset::ParseDate(std::string_view text) {
    if (!DayOf(text)) return std::nullopt;
    return std::string(text);
}

std::string DailyCourseAsset::UtcDate(int64_t unixSeconds) {
    using namespace std::chrono;
    // Floor rounds towards the past, so second -1 falls on 1969-12-31; a truncating cast would
    // give 1970-01-01.
    const sys_days day = floor<days>(sys_seconds{seconds{unixSeconds}});
    const year_month_day date{day};
    return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
}

uint32_t DailyCourseAsset::SeedOf(std::string_view date) {
    // FNV-1a of the date's text: the same on every machine and build.
    uint32_t hash = 2166136261u;
    for (char c : date) {
        // The cast to an unsigned byte keeps the result independent of whether char is signed.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

std::map<std::string, int32_t> DailyCourseAsset::Table(const PreferenceStore& store, std::string_view today) {
    std::map<std::string, int32_t> out = Stored(store);
    std::erase_if(out, [&](const auto& entry) { return !Recent(entry.first, today); });
    return out;
}

void DailyCourseAsset::RecordHaul(PreferenceStore& store, std::string_view today, int32_t coins) {
    std::map<std::string, int32_t> table = Table(store, today);
    // A missing date is inserted as 0, so a first haul of 0 still leaves an entry for the day.
    int32_t& best = table[std::string(today)];
    if (coins > best) best = coins;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [date, haul] : table) out[date] = haul;
    store.SetString(kBestKey, out.dump());
}

}  // namespace hh
