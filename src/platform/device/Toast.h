#pragma once

#include <string>

namespace hh {

// A short message shown briefly over the game.
class Toast {
  public:
    virtual ~Toast() = default;
    virtual void Show(std::string message) = 0;
};

}  // namespace hh
