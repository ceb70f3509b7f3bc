/*
 * Boils finished autoplay runs down to a JSON report. Summarise groups the runs by seed, adds each
 * run that counts to running sums and derives means, spreads and rates from them; Report sets the
 * result beside the policy, the prices and one RunLine a run. A figure with nothing to average is
 * null, which keeps it apart from a real zero. The order of a seed's runs matters, because both
 * the first-run time and the progress counts are read from it.
 */
#include "game/SimReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>

namespace hh {

namespace {

using Json = nlohmann::ordered_json;

// To `digits` decimals (a JSON number that prints as such).
double Rounded(double value, int digits) {
    // Moves the wanted decimals before the point, rounds and moves them back: 2.3456 to 3 digits
    // goes to 2345.6, then 2346, then 2.346.
    const double scale = std::pow(10.0, digits);
    return std::round(value * scale) / scale;
}

// Keeps a sum, a sum of squares and a count instead of the values themselves. Adding 2, 4 and 6
// leaves 12, 56 and 3: the mean is 4, the variance (56 - 3 * 16) / 2 = 4 and the spread 2.
struct Stats {
    double sum = 0.0;
    double squares = 0.0;
    int count = 0;

    void Add(double value) {
        sum += value;
        squares += value * value;
        ++count;
    }
    [[nodiscard]] Json Mean() const { return count > 0 ? Json(Rounded(sum / count, 3)) : Json(nullptr); }
    // The sample standard deviation; 0 for a single value.
    [[nodiscard]] Json Spread() const {
        if (count == 0) return nullptr;
        if (count == 1) return 0.0;
        const double mean = sum / count;
        // The divisor count - 1 is why a single value returns earlier. For nearly equal values
        // rounding can push the difference just below zero, whose square root would be NaN, hence
        // the floor at 0.
        const double variance = std::max(0.0, (squares - count * mean * mean) / (count - 1));
        return Rounded(std::sqrt(variance), 3);
    }
    [[nodiscard]] Json MeanAndSpread() const { return Json{{"mean", Mean()}, {"sd", Spread()}}; }
};

// A banked coin string as a number; a text too long for one counts as the largest.
int64_t Coins(const std::string& text) {
    int64_t value = 0;
    // from_chars reads the number at the start and ignores what follows, so "12x" counts as 12; a
    // text that does not start with a number counts as 0.
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (failure == std::errc::result_out_of_range) return INT64_MAX;
    return failure == std::errc() ? value : 0;
}

// Adds up each seed's banked coins run by run until they reach the price. With a price of 100 and
// runs banking 40, 30 and 50, the totals are 40, 70 and 120, so that seed counts with 3 runs.
Json Progress(const std::map<std::optional<uint32_t>, std::vector<const AutoplayRun*>>& seeds,
              int64_t price) {
    Stats runs;
    int most = 0;
    for (const auto& [seed, played] : seeds) {
        int64_t total = 0;
        for (size_t i = 0; i < played.size(); ++i) {
            total += Coins(played[i]->banked);
            if (total >= price) {
                runs.Add(static_cast<double>(i + 1));
                most = std::max(most, static_cast<int>(i + 1));
                // A seed counts once, at the run that first reaches the price.
                break;
            }
        }
    }
    return Json{{"mean", runs.Mean()},
                {"max", runs.count > 0 ? Json(most) : Json(nullptr)},
                {"seeds", seeds.size()},
                {"reached", runs.count}};
}

}  // namespace

std::string PolicyName(const AutoplaySettings& settings) {
    switch (settings.policy) {
        case TurnBackPolicy::StaminaFraction:
            return fmt::format("stamina {:.2f}", settings.turnBackAt);
        case TurnBackPolicy::PileSize:
            return fmt::format("pile {}", settings.turnBackPile);
        case TurnBackPolicy::PointOfNoReturn:
            return fmt::format("no-return +{:.1f}", settings.turnBackMargin);
        case TurnBackPolicy::Never:
            return "never";
    }
    // Reached only by a value outside the cases above; without a default case, a compiler can warn
    // about a policy that has no name yet.
    return "?";
}

// The JSON type keeps insertion order, so the order of these assignments is the order of the keys
// in the output.
Json RunLine(const AutoplayRun& run) {
    Json line;
    line["run"] = run.run;
    line["seed"] = run.seed ? Json(*run.seed) : Json(nullptr);
    line["character"] = run.character;
    line["outcome"] = run.completed ? "completed" : "failed";
    line["coinsCarried"] = run.carried;
    line["coinsBanked"] = run.banked;
    line["wallet"] = run.wallet;
    line["distanceOut"] = run.distance;
    line["runSeconds"] = Rounded(run.seconds, 3);
    line["frames"] = run.frames;
    line["energyLeft"] = run.energy;
    line["tutorial"] = run.tutorial;
    // The key is there even for a run that did not turn back, with null as its value. The keys
    // lean and sold are different: they are missing when empty, so a reader has to test for them.
    line["turnBackDistance"] = run.turnBackDistance ? Json(Rounded(*run.turnBackDistance, 2)) : Json(nullptr);
    line["turnBackStamina"] = run.turnBackStamina ? Json(Rounded(*run.turnBackStamina, 3)) : Json(nullptr);
    line["hurdlesHit"] = run.hurdlesHit;
    line["hurdlesCleared"] = run.hurdlesCleared;
    line["deepestSlot"] = run.deepestSlot;
    line["bottlesDrunk"] = run.bottlesDrunk;
    if (!run.lean.empty()) line["lean"] = run.lean;
    line["bought"] = run.bought;
    if (!run.sold.empty()) line["sold"] = run.sold;  // only a selling bot sells
    return line;
}

Json Summarise(const std::vector<AutoplayRun>& runs, const ProgressPrices& prices) {
    // Runs without a seed share one group, which sorts ahead of the numbered ones. The lists point
    // into `runs` and keep its order within a seed.
    std::map<std::optional<uint32_t>, std::vector<const AutoplayRun*>> seeds;
    for (const AutoplayRun& run : runs) seeds[run.seed].push_back(&run);

    Stats banked, carried, seconds, firstSeconds, turnDistance, turnStamina, hit, cleared;
    int played = 0, completed = 0, secondSlot = 0;
    for (const auto& [seed, list] : seeds) {
        bool first = true;
        for (const AutoplayRun* run : list) {
            if (run->tutorial) continue;
            ++played;
            if (run->completed) ++completed;
            banked.Add(static_cast<double>(Coins(run->banked)));
            carried.Add(run->carried);
            seconds.Add(run->seconds);
            // Tutorial runs are skipped before `first` is cleared, so a seed with a tutorial run
            // and then runs of 30 and 40 seconds adds 30 here.
            if (first) firstSeconds.Add(run->seconds);
            first = false;
            // A run without a turn back is left out of these averages instead of pulling them
            // towards zero.
            if (run->turnBackDistance) turnDistance.Add(*run->turnBackDistance);
            if (run->turnBackStamina) turnStamina.Add(*run->turnBackStamina);
            hit.Add(run->hurdlesHit);
            cleared.Add(run->hurdlesCleared);
            if (run->deepestSlot >= 1) ++secondSlot;
        }
    }
    // The clear rate is taken over all hurdles together, not as a mean of each run's rate: 1 of 1
    // cleared in one run and 1 of 9 in another give 2 / 10 = 0.2.
    const double met = hit.sum + cleared.sum;
    Json summary;
    summary["runs"] = played;
    // The cast avoids whole-number division, which would turn 3 completed of 4 into 0 instead of
    // 0.75.
    summary["bankRate"] =
        played > 0 ? Json(Rounded(static_cast<double>(completed) / played, 3)) : Json(nullptr);
    summary["coinsBanked"] = banked.MeanAndSpread();
    summary["coinsCarried"] = Json{{"mean", carried.Mean()}};
    summary["runSeconds"] = seconds.MeanAndSpread();
    summary["firstRunSeconds"] = Json{{"mean", firstSeconds.Mean()}};
    summary["turnBackDistance"] = turnDistance.MeanAndSpread();
    summary["turnBackStamina"] = Json{{"mean", turnStamina.Mean()}};
    summary["hurdlesHit"] = Json{{"mean", hit.Mean()}};
    summary["hurdlesCleared"] = Json{{"mean", cleared.Mean()}};
    summary["clearRate"] = met > 0.0 ? Json(Rounded(cleared.sum / met, 3)) : Json(nullptr);
    summary["secondSlotRate"] =
        played > 0 ? Json(Rounded(static_cast<double>(secondSlot) / played, 3)) : Json(nullptr);
    summary["runsToFirstUpgrade"] = Progress(seeds, prices.firstUpgrade);
    summary["runsToSecondCharacter"] = Progress(seeds, prices.secondCharacter);
    return summary;
}

Json Report(const AutoplaySettings& settings, const std::vector<AutoplayRun>& runs,
            const ProgressPrices& prices) {
    Json report;
    report["policy"] = PolicyName(settings);
    report["shop"] = settings.shop;
    report["prices"] =
        Json{{"firstUpgrade", prices.firstUpgrade}, {"secondCharacter", prices.secondCharacter}};
    report["summary"] = Summarise(runs, prices);
    Json lines = Json::array();
    for (const AutoplayRun& run : runs) lines.push_back(RunLine(run));
    report["runs"] = std::move(lines);
    return report;
}

}  // namespace hh
