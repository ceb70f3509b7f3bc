#pragma once
// A shared physics layer mask: bit n set means layer n is included.

#include <cstdint>

namespace hh {

class LayerMaskAsset {
  public:
    uint32_t layerMask = 0xFFFFFFFFu;
};

}  // namespace hh
