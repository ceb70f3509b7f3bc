#pragma once

// What the physics world knows about each Bullet collision object it owns, reached through the
// object's user pointer. Internal to the physics folder.

#include <btBulletDynamicsCommon.h>

#include <cstdint>

namespace hh {

enum class PhysicsObjectKind : uint8_t { Collider, Body, Character };

struct PhysicsObject {
    PhysicsObjectKind kind = PhysicsObjectKind::Collider;
    uint32_t index = 0;  // slot of the owning table; with kind, a stable sort key
    uint64_t user = 0;
    int layer = 0;
    bool trigger = false;
    bool kinematic = false;  // bodies only
    bool enabled = true;

    [[nodiscard]] bool IsDynamicBody() const { return kind == PhysicsObjectKind::Body && !kinematic; }
    [[nodiscard]] uint64_t SortKey() const { return (static_cast<uint64_t>(kind) << 32) | index; }

    [[nodiscard]] static PhysicsObject* Of(const btCollisionObject* object) {
        return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
    }
};

}  // namespace hh
