#pragma once
// An id with a name. No component refers to one.

#include <cstdint>
#include <string>

namespace hh {

class DelegateWithIntegerAndStringAsset {
  public:
    int32_t Id = 1;
    std::string Name;
};

}  // namespace hh
