// Reading a save record padded with N unknown members: the time should grow with N, not with N².
#include <benchmark/benchmark.h>

#include <string>

#include "persistence/CharacterCredentialSaveData.h"

namespace {

void BM_ReadRecordWithManyMembers(benchmark::State& state) {
    std::string text = R"({"OriginalSpeed":6)";
    for (int64_t i = 0; i < state.range(0); ++i) text += ",\"m" + std::to_string(i) + "\":1";
    text += "}";
    for (auto _ : state) benchmark::DoNotOptimize(hh::FromJson<hh::CharacterCredentialSaveData>(text));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadRecordWithManyMembers)
    ->RangeMultiplier(4)
    ->Range(1 << 8, 1 << 16)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
