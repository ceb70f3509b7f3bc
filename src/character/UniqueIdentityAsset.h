#pragma once
// An id naming a character, an accessory, an accessory kind, a bottle kind or a hurdle kind. Identity
// assets are compared by Id, never by address; the Id is also the suffix of per-id preference keys.

#include <cstdint>

namespace hh {

class UniqueIdentityAsset {
  public:
    int32_t Id = 1;
};

}  // namespace hh
