#include "flow/TimeManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "persistence/GameKeysAsset.h"
#include "platform/device/SystemWallClock.h"
#include "platform/device/WallClock.h"

namespace hh {

namespace {
const WallClock* g_clock = nullptr;

int64_t NowSeconds() {
    // Ticks count from year 1, so they are never negative and the division discards the fraction.
    return TimeManager::wallClock().NowTicks() / kTicksPerSecond;
}

// A duration component with at least two digits; a negative one keeps its sign in front.
std::string TwoDigits(int64_t value) {
    if (value < 0) return fmt::format("-{:02}", -value);
    return fmt::format("{:02}", value);
}
}  // namespace

std::string TimeManager::ConvertingCurrentTimeInString() { return ConvertingGivenTimeInString(NowSeconds()); }

std::string TimeManager::ConvertingGivenTimeInString(int64_t t) {
    if (t >= 0) return fmt::format("{:016}", t);
    // The width counts the digits only, so a negative number is one character longer.
    const uint64_t magnitude = uint64_t{0} - static_cast<uint64_t>(t);
    return fmt::format("-{:016}", magnitude);
}

double TimeManager::reduceTime(std::string_view timeInString) {
    int64_t then = 0;
    const char* first = timeInString.data();
    const char* last = first + timeInString.size();
    const auto [end, error] = std::from_chars(first, last, then);
    if (error != std::errc{} || end != last) return 0.0;
    // In doubles: a stored clock far in the past must not overflow the subtraction.
    const double passed = static_cast<double>(NowSeconds()) - static_cast<double>(then);
    return passed < 0.0 ? 0.0 : passed;
}

std::string TimeManager::TimeInProperFormat(float time) {
    if (!std::isfinite(time)) time = 0.0f;
    // Half a millisecond rounds away from zero; beyond the range of whole milliseconds it saturates.
    constexpr double kLimit = 9.0e18;
    const double millis = std::clamp(std::round(static_cast<double>(time) * 1000.0), -kLimit, kLimit);
    const auto ms = static_cast<int64_t>(millis);
    const int64_t hours = ms / 3'600'000 % 24;
    const int64_t minutes = ms / 60'000 % 60;
    const int64_t seconds = ms / 1000 % 60;
    return fmt::format("{}:{}:{}", TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds));
}

void TimeManager::MoveEnergyClocksToUtc(GameKeysAsset& keys) {
    if (keys.EnergyClocksInUtc()) return;
    keys.Batch([&] {
        if (keys.playersContainer != nullptr) {
            for (const PlayerCredentialsAsset* p : keys.playersContainer->players) {
                if (p == nullptr || p->characterIdentity == nullptr) continue;
                const int32_t id = p->characterIdentity->Id;
                if (!keys.HasKeyCharacterEnergyTimer(id)) continue;
                const std::string text = keys.GetCharacterEnergyTimer(id);
                int64_t local = 0;
                const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), local);
                // Seconds that fit the tick count; anything else is left for reduceTime to judge.
                constexpr int64_t kMostSeconds = INT64_MAX / kTicksPerSecond;
                if (error != std::errc{} || end != text.data() + text.size() || local < 0 ||
                    local > kMostSeconds)
                    continue;
                const int64_t utc = wallClock().UtcFromLocalTicks(local * kTicksPerSecond) / kTicksPerSecond;
                keys.SetCharacterEnergyTimer(id, ConvertingGivenTimeInString(utc));
            }
        }
        keys.SetEnergyClocksInUtc(1);
    });
}

void TimeManager::SetWallClock(const WallClock* clock) { g_clock = clock; }

const WallClock& TimeManager::wallClock() {
    static const SystemWallClock system;
    return g_clock != nullptr ? *g_clock : system;
}

}  // namespace hh
