// Cost of one durable write and one read on a real store file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/prefs/SqlitePreferenceStore.h"

namespace {

// Times single integer writes and reads against an SQLite store kept in a temporary folder of its
// own for each benchmark run. The folder is made first and the store opened inside it; when either
// step fails, the benchmark is marked as skipped and returns before its loop. An empty path stands
// for a folder that could not be made, and then nothing is removed at the end.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "haulhome-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

std::unique_ptr<hh::SqlitePreferenceStore> OpenOrSkip(benchmark::State& state, const BenchFolder& folder) {
    std::string error;
    auto store = folder.Path().empty()
                     ? nullptr
                     : hh::SqlitePreferenceStore::Open(folder.Path() / "prefs.sqlite3", &error);
    if (!store) state.SkipWithError(error.empty() ? "no temporary folder" : error.c_str());
    return store;
}

void BM_PreferenceWrite(benchmark::State& state) {
    BenchFolder folder;
    // Declared after the folder, so the store is destroyed before the folder is deleted.
    auto store = OpenOrSkip(state, folder);
    if (!store) return;
    int32_t value = 0;
    // Counting up makes each write differ from the one before.
    for (auto _ : state) benchmark::DoNotOptimize(store->SetInt("StartGamePlayCount", ++value));
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);

void BM_PreferenceRead(benchmark::State& state) {
    BenchFolder folder;
    auto store = OpenOrSkip(state, folder);
    if (!store) return;
    // Fills the store untimed, so the lookup has 100 keys to choose from.
    for (int i = 0; i < 100; ++i) store->SetInt("CharacterUnlock" + std::to_string(i), i);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("CharacterUnlock42"));
}
BENCHMARK(BM_PreferenceRead)->Unit(benchmark::kMicrosecond);

}  // namespace
