#pragma once
// What a character reads of the accessories it wears: the identity of the one selected for each kind,
// -1 for none. The key store keeps the selection.

#include <cstdint>

#include "character/AccessoryKind.h"

namespace hh {

class WornAccessories {
  public:
    [[nodiscard]] virtual int32_t Worn(AccessoryKind kind) const = 0;

  protected:
    WornAccessories() = default;
    WornAccessories(const WornAccessories&) = default;
    WornAccessories& operator=(const WornAccessories&) = default;
    ~WornAccessories() = default;
};

}  // namespace hh
