#pragma once
// The simulator's report: the autoplay bot's finished runs, one JSON object each, and a summary of
// them for one turn-back policy over many seeds.
//
// The summary leaves out the first launch's runs (their turn back is the lesson's, not the policy's)
// from everything but the progress counts, which follow each seed's wallet from its very first run.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/Autoplay.h"

namespace hh {

// What progress costs, read from the content: the cheapest first upgrade of the first character and
// the price of the second character.
struct ProgressPrices {
    int64_t firstUpgrade = 0;
    int64_t secondCharacter = 0;
};

// The policy's name as the report gives it, e.g. "stamina 0.50", "pile 20", "no-return +3.0", "never".
[[nodiscard]] std::string PolicyName(const AutoplaySettings& settings);

// One run as the bot's JSON line.
[[nodiscard]] nlohmann::ordered_json RunLine(const AutoplayRun& run);

// The summary of `runs` (any number of seeds, each seed's runs in order):
//   runs, bankRate, coinsBanked {mean, sd}, coinsCarried {mean}, runSeconds {mean, sd},
//   firstRunSeconds {mean} (each seed's first run after the lessons), turnBackDistance {mean, sd}
//   and turnBackStamina {mean} (runs that turned back), hurdlesHit and hurdlesCleared {mean} a run,
//   clearRate (cleared of all hurdles met), secondSlotRate (runs that reached the second slot),
//   runsToFirstUpgrade and runsToSecondCharacter {mean, max, seeds, reached}: the runs a seed played
//   until the coins it banked in all added up to the price (seeds that never got there are counted in
//   `seeds` but not in `reached`, mean or max; both are null when none did).
[[nodiscard]] nlohmann::ordered_json Summarise(const std::vector<AutoplayRun>& runs,
                                               const ProgressPrices& prices);

// The whole report: the policy, the prices, the summary and every run.
[[nodiscard]] nlohmann::ordered_json Report(const AutoplaySettings& settings,
                                            const std::vector<AutoplayRun>& runs,
                                            const ProgressPrices& prices);

}  // namespace hh
