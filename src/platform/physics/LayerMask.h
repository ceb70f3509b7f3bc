/*
 * Does set arithmetic on layers packed one per bit into a 32-bit word, so testing a layer is a
 * single AND. A default-constructed mask holds every layer. The operators return a new mask and
 * leave their operands as they were.
 */
#pragma once

#include <cassert>
#include <cstdint>

namespace hh {

// Every collider sits on one of 32 layers; queries and collisions filter by a mask of layers.
inline constexpr int kLayerCount = 32;

struct LayerMask {
    uint32_t bits = 0xFFFFFFFFu;

    [[nodiscard]] static constexpr LayerMask All() { return LayerMask{0xFFFFFFFFu}; }
    [[nodiscard]] static constexpr LayerMask None() { return LayerMask{0u}; }
    [[nodiscard]] static constexpr LayerMask Of(int layer) {
        assert(layer >= 0 && layer < kLayerCount);
        // The 1 is unsigned because layer 31 needs the top bit: Of(3) is 0x8 and Of(31) is
        // 0x80000000.
        return LayerMask{1u << static_cast<unsigned>(layer)};
    }

    [[nodiscard]] constexpr bool Contains(int layer) const {
        assert(layer >= 0 && layer < kLayerCount);
        return (bits & (1u << static_cast<unsigned>(layer))) != 0;
    }
    [[nodiscard]] constexpr LayerMask With(int layer) const { return LayerMask{bits | Of(layer).bits}; }
    // Without(3) on All() gives 0xFFFFFFF7; taking out an absent layer changes nothing.
    [[nodiscard]] constexpr LayerMask Without(int layer) const { return LayerMask{bits & ~Of(layer).bits}; }

    [[nodiscard]] constexpr LayerMask operator|(LayerMask other) const {
        return LayerMask{bits | other.bits};
    }
    [[nodiscard]] constexpr LayerMask operator&(LayerMask other) const {
        return LayerMask{bits & other.bits};
    }
    [[nodiscard]] constexpr LayerMask operator~() const { return LayerMask{~bits}; }
    friend constexpr bool operator==(LayerMask, LayerMask) = default;
};

}  // namespace hh
