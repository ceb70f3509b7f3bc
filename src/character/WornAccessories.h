#pragma once
// What a character reads of the accessories it wears: the identity of the one selected for each part,
// -1 for none. The key store keeps the selection.

#include <cstdint>

namespace hh {

class WornAccessories {
  public:
    [[nodiscard]] virtual int32_t GetHatSelected() const = 0;
    [[nodiscard]] virtual int32_t GetShoeSelected() const = 0;
    [[nodiscard]] virtual int32_t GetGloveSelected() const = 0;
    [[nodiscard]] virtual int32_t GetBackpackSelected() const = 0;
    [[nodiscard]] virtual int32_t GetBeltSelected() const = 0;

  protected:
    WornAccessories() = default;
    WornAccessories(const WornAccessories&) = default;
    WornAccessories& operator=(const WornAccessories&) = default;
    ~WornAccessories() = default;
};

}  // namespace hh
