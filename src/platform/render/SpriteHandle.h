#pragma once
// A sprite of the UI atlas, as the sprite sheet handed it out when the sprite was registered.

#include <concepts>
#include <cstdint>
#include <type_traits>

namespace hh {

struct SpriteHandle {
    uint16_t index = 0;  // place in the sheet, in registration order

    constexpr SpriteHandle() = default;
    constexpr explicit SpriteHandle(uint16_t i) : index(i) {}
    // A program names its sprites with an enumeration whose values are the handles it registered them
    // under, in order; such a value stands for its handle.
    template <typename E>
    requires std::is_enum_v<E>
    constexpr SpriteHandle(E e) : index(static_cast<uint16_t>(e)) {}  // NOLINT(google-explicit-constructor)

    friend constexpr bool operator==(SpriteHandle, SpriteHandle) = default;
};

// The first sprite of every sheet: a plain white square, for untextured quads.
inline constexpr SpriteHandle kWhiteSquare{};

}  // namespace hh
