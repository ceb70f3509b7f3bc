#pragma once

#include <cstdint>

namespace hh {

// A generation-checked handle into one of the physics world's tables. A handle to a removed entry
// stays invalid even after its slot is reused.
template <class Tag>
struct PhysicsHandle {
    uint32_t index = 0xFFFFFFFFu;
    uint32_t generation = 0;

    [[nodiscard]] constexpr bool IsSet() const { return index != 0xFFFFFFFFu; }
    friend constexpr bool operator==(PhysicsHandle, PhysicsHandle) = default;
};

using ColliderId = PhysicsHandle<struct ColliderTag>;
using BodyId = PhysicsHandle<struct BodyTag>;
using CharacterId = PhysicsHandle<struct CharacterTag>;
using JointId = PhysicsHandle<struct JointTag>;

}  // namespace hh
