/*
 * Stores shown messages instead of displaying them, moving each one into a list that keeps call
 * order and duplicates until Clear empties it.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/device/Toast.h"

namespace hh {

// Remembers every message shown, for tests.
class RecordingToast final : public Toast {
  public:
    void Show(std::string message) override { messages_.push_back(std::move(message)); }

    [[nodiscard]] const std::vector<std::string>& Messages() const { return messages_; }
    void Clear() { messages_.clear(); }

  private:
    std::vector<std::string> messages_;
};

}  // namespace hh
