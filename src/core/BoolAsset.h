#pragma once
// A shared flag.

namespace hh {

class BoolAsset {
  public:
    bool value = false;
};

}  // namespace hh
