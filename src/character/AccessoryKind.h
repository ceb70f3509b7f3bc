#pragma once
// The accessory kinds of the shop. Everything written once for all kinds (the catalogue, the shop list,
// its boxes, the buy/sell dialogue, the store's ownership and selection) is parameterised by this value.
// What names each kind is its row in AccessoryKindInfo.h; a switch over the value names a kind's own
// rule, and the compiler points at every switch a new kind must join.

#include <array>
#include <cstddef>
#include <cstdint>

namespace hh {

// In shop order: the order of the shop's tabs.
enum class AccessoryKind : uint8_t { Hat, Shoe, Glove, Backpack, Belt };

inline constexpr std::array<AccessoryKind, 5> kAccessoryKinds{AccessoryKind::Hat, AccessoryKind::Shoe,
                                                              AccessoryKind::Glove, AccessoryKind::Backpack,
                                                              AccessoryKind::Belt};

// The kind's place in kAccessoryKinds, for arrays indexed by kind.
[[nodiscard]] constexpr size_t Index(AccessoryKind kind) { return static_cast<size_t>(kind); }

}  // namespace hh
