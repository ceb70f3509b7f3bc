#pragma once
// Per-frame wall times of a benchmark, reported as custom counters: the median and the 99th
// percentile in milliseconds, and the frame rate the mean implies. Also the CPU time the whole process
// (the rasteriser's threads included) spent per frame, which other load on the machine hardly changes.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace hh::bench {

class FrameTimes {
  public:
    using Clock = std::chrono::steady_clock;

    void Add(Clock::duration frame) { seconds_.push_back(std::chrono::duration<double>(frame).count()); }
    // Brackets measured frames: the process's CPU time between Begin and End counts.
    void BeginCpu() { cpuStart_ = ProcessCpuSeconds(); }
    void EndCpu() { cpuSeconds_ += ProcessCpuSeconds() - cpuStart_; }
    [[nodiscard]] bool empty() const { return seconds_.empty(); }

    // The value below which `fraction` of the frames lie (nearest rank).
    [[nodiscard]] double Percentile(double fraction) {
        if (seconds_.empty()) return 0.0;
        const auto rank = static_cast<size_t>(fraction * static_cast<double>(seconds_.size() - 1) + 0.5);
        std::nth_element(seconds_.begin(), seconds_.begin() + static_cast<std::ptrdiff_t>(rank),
                         seconds_.end());
        return seconds_[rank];
    }

    void Report(benchmark::State& state) {
        if (seconds_.empty()) return;
        double total = 0.0;
        for (double s : seconds_) total += s;
        state.counters["median_ms"] = Percentile(0.5) * 1e3;
        state.counters["p99_ms"] = Percentile(0.99) * 1e3;
        state.counters["fps"] = static_cast<double>(seconds_.size()) / total;
        if (cpuSeconds_ > 0.0)
            state.counters["cpu_ms"] = cpuSeconds_ * 1e3 / static_cast<double>(seconds_.size());
    }

  private:
    static double ProcessCpuSeconds() {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    }

    std::vector<double> seconds_;
    double cpuStart_ = 0.0;
    double cpuSeconds_ = 0.0;
};

}  // namespace hh::bench
