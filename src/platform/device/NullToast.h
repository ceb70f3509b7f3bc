#pragma once

#include "platform/device/Toast.h"

namespace hh {

// Shows nothing.
class NullToast final : public Toast {
  public:
    void Show(std::string) override {}
};

}  // namespace hh
