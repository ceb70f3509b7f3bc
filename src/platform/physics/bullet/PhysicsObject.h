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
    uint64_t owner = 0;  // characters ignore objects of their own owner
    int layer = 0;
    bool trigger = false;
    bool kinematic = false;  // bodies only
    bool enabled = true;

    [[nodiscard]] bool IsDynamicBody() const { return kind == PhysicsObjectKind::Body && !kinematic; }
    // A character and one of its own parts.
    [[nodiscard]] bool SameCharacter(const PhysicsObject& other) const {
        return owner != 0 && owner == other.owner &&
               (kind == PhysicsObjectKind::Character || other.kind == PhysicsObjectKind::Character);
    }
    [[nodiscard]] uint64_t SortKey() const { return (static_cast<uint64_t>(kind) << 32) | index; }

    [[nodiscard]] static PhysicsObject Make(PhysicsObjectKind kind, uint64_t user, uint64_t owner, int layer,
                                            bool trigger, bool kinematic) {
        PhysicsObject info;
        info.kind = kind;
        info.user = user;
        info.owner = owner;
        info.layer = layer;
        info.trigger = trigger;
        info.kinematic = kinematic;
        return info;
    }

    [[nodiscard]] static PhysicsObject* Of(const btCollisionObject* object) {
        return object ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
    }
};

}  // namespace hh
