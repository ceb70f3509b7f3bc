#pragma once

// The inside of PhysicsWorld, shared by the files that implement it (one per concept: the world and
// its queries, colliders, characters, rigid bodies, joints). Internal to the physics folder.
//
// Layout on Bullet:
// - Static colliders and character capsules get broadphase proxies but are never added to the
//   dynamics world's object list. Island building, activation and bounds refresh, which walk that
//   list every step, therefore only see rigid bodies. Queries (rays, sweeps, contact tests) go
//   through the broadphase, which holds everything.
// - A pair filter keeps the broadphase pair cache to pairs that need a contact solve: at least one
//   dynamic body, no trigger. Static-static, character-static and trigger pairs never exist, so
//   the narrowphase work does not grow with the course.
// - Triggers are found by a broadphase box query around each mover plus an exact pair test, and
//   diffed against the last known overlaps by the TriggerTracker.

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SlotMap.h"
#include "platform/physics/TriggerTracker.h"

namespace hh {

inline int LayerBit(int layer) {
    assert(layer >= 0 && layer < kLayerCount);
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

// Collision margins of box shapes: Bullet's usual rounding for bodies, almost none for static boxes
// (see BoxMargin in PhysicsWorld.cpp).
inline constexpr float kBodyBoxMargin = 0.04f;
inline constexpr float kStaticBoxMargin = 0.002f;

// A Bullet shape for desc, in the shape's own frame (see ShapeOffset).
[[nodiscard]] std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc,
                                                          float boxMargin = kBodyBoxMargin);

// From the owner's frame to the shape's frame.
[[nodiscard]] inline btTransform ShapeOffset(const ShapeDesc& shape) {
    return ToBt(shape.center, shape.rotation);
}

// Lets the broadphase pair only what needs a contact solve: a dynamic body and a solid it may touch.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

struct ColliderEntry {
    PhysicsObject info;
    ShapeDesc desc;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btTransform shapeOffset = btTransform::getIdentity();  // owner frame to shape frame
};

struct CharacterEntry {
    PhysicsObject info;
    CharacterControllerSettings settings;
    std::unique_ptr<btCapsuleShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btVector3 centre{0.0f, 0.0f, 0.0f};
    MoveResult last{};
};

struct BodyEntry {
    PhysicsObject info;
    RigidBodyDesc desc;  // current settings; desc.pose is not kept up to date
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    btTransform shapeOffset = btTransform::getIdentity();  // owner frame to body (shape centre) frame
    bool inWorld = false;
    std::vector<JointId> joints;
};

struct JointEntry {
    std::unique_ptr<btTypedConstraint> constraint;
    BodyId bodyA{};
    BodyId bodyB{};
    bool inWorld = false;
};

struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsWorldSettings& settings);
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // --- broadphase-only objects (PhysicsWorld.cpp) --------------------------------------------

    void InsertProxy(btCollisionObject& object, int layer);
    void RemoveProxy(btCollisionObject& object);
    void UpdateProxy(btCollisionObject& object);
    // Same bounds as Bullet gives the objects it manages.
    static void Bounds(const btCollisionObject& object, btVector3& min, btVector3& max);

    // --- triggers (PhysicsWorld.cpp) -----------------------------------------------------------

    void RefreshTriggers(const PhysicsObject& info, btCollisionObject& object);
    void RefreshAllTriggers();

    // --- static tree (PhysicsWorld.cpp) --------------------------------------------------------

    void OptimizeStatic();
    void OptimizeIfNeeded();

    // --- characters ----------------------------------------------------------------------------

    [[nodiscard]] uint32_t CharacterMask(const CharacterEntry& entry) const {
        return entry.settings.collisionMask.bits & layerMasks[entry.info.layer];
    }

    // --- rigid bodies (PhysicsWorldBodies.cpp) -------------------------------------------------

    // Puts a body's Bullet state in line with its settings. Bullet only re-evaluates pair filters and
    // gravity when a body enters the world, so every change takes the body out and back in.
    void ApplyBodyState(BodyEntry& entry);

    // Runs change on a body's settings and re-applies them when it reports a change.
    template <class Fn>
    void ChangeBody(BodyId id, Fn&& change) {
        BodyEntry* entry = bodies.Find(id);
        assert(entry && "unknown body");
        if (!entry) return;
        if (change(*entry)) ApplyBodyState(*entry);
    }

    [[nodiscard]] bool BodyInWorld(BodyId id) const {
        const BodyEntry* entry = bodies.Find(id);
        return entry && entry->inWorld;
    }

    void RebuildBodyShape(BodyEntry& entry);
    [[nodiscard]] btTransform OwnerTransform(const BodyEntry& entry) const;
    void SetBodyTransform(BodyEntry& entry, const btTransform& owner);

    // --- joints (PhysicsWorldJoints.cpp) -------------------------------------------------------

    // Adds or removes the constraints of a body's joints; a joint is in the world only while all its
    // bodies are.
    void SetJointsInWorld(BodyEntry& entry, bool inWorld);

    PhysicsWorldSettings settings;
    PairFilter pairFilter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    uint32_t layerMasks[kLayerCount];

    SlotMap<ColliderEntry, ColliderTag> colliders;
    SlotMap<CharacterEntry, CharacterTag> characters;
    SlotMap<BodyEntry, BodyTag> bodies;
    SlotMap<JointEntry, JointTag> joints;
    TriggerTracker tracker;
    size_t staticAdded = 0;
    double accumulator = 0.0;
};

}  // namespace hh
