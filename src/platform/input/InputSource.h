#pragma once
// Where input events come from: the SDL event queue in a window, a script in headless runs and tests.

#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"

namespace hh {

class InputSource {
  public:
    virtual ~InputSource() = default;
    // Appends the events that arrived for frame `frame` (the engine's frame count) to `out`.
    virtual void Poll(uint64_t frame, std::vector<InputEvent>& out) = 0;
};

}  // namespace hh
