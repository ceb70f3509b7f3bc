#pragma once
// A shared number.

namespace hh {

class FloatValueAsset {
  public:
    float value = 0.0f;
};

}  // namespace hh
