#pragma once

#include <vector>

#include "platform/device/Vibrator.h"

namespace hh {

// Remembers every pulse asked for, for tests.
class RecordingVibrator final : public Vibrator {
  public:
    void Vibrate(int milliseconds) override { calls_.push_back(milliseconds); }

    // The length of each pulse, in the order asked for.
    [[nodiscard]] const std::vector<int>& Calls() const { return calls_; }
    void Clear() { calls_.clear(); }

  private:
    std::vector<int> calls_;
};

}  // namespace hh
