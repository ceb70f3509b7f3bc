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
#include <utility>
#include <vector>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BulletConvert.h"
#include "platform/physics/bullet/PhysicsObject.h"
#include "platform/physics/bullet/SlotMap.h"
#include "platform/physics/bullet/TriggerTracker.h"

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

// Collects the trigger proxies whose bounds overlap a mover's bounds.
struct TriggerQuery : btBroadphaseAabbCallback {
    TriggerQuery(const btCollisionObject* mover, const btBroadphaseProxy* moverProxy)
        : mover(mover), moverProxy(moverProxy) {}

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const PhysicsObject* info = PhysicsObject::Of(object);
        if (object == mover || !info || !info->trigger) return true;
        if ((proxy->m_collisionFilterGroup & moverProxy->m_collisionFilterMask) == 0) return true;
        if ((moverProxy->m_collisionFilterGroup & proxy->m_collisionFilterMask) == 0) return true;
        candidates.push_back(object);
        return true;
    }

    const btCollisionObject* mover;
    const btBroadphaseProxy* moverProxy;
    std::vector<btCollisionObject*> candidates;
};

// Collects every trigger proxy whose tree bounds meet the query's, for a group of movers to share.
struct TriggerProxyCollector : btBroadphaseAabbCallback {
    explicit TriggerProxyCollector(std::vector<const btBroadphaseProxy*>& out) : out(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        const PhysicsObject* info =
            PhysicsObject::Of(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (info && info->trigger) out.push_back(proxy);
        return true;
    }

    std::vector<const btBroadphaseProxy*>& out;
};

// The movers of one character, for RefreshAllTriggers.
struct TriggerGroup {
    btVector3 min, max;
    int members = 0;
    std::vector<const btBroadphaseProxy*> proxies;
    bool queried = false;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0.0f) overlapping = true;
        return 0.0f;
    }
    bool overlapping = false;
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
    bool moved = true;  // since the last step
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

    // --- broadphase-only objects -----------------------------------------------------------------
    // Small and on every move's path, so defined here where each file can inline them.

    void InsertProxy(btCollisionObject& object, int layer) {
        btVector3 min, max;
        Bounds(object, min, max);
        btBroadphaseProxy* proxy =
            broadphase.createProxy(min, max, object.getCollisionShape()->getShapeType(), &object,
                                   LayerBit(layer), static_cast<int>(layerMasks[layer]), &dispatcher);
        object.setBroadphaseHandle(proxy);
    }

    void RemoveProxy(btCollisionObject& object) {
        btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (!proxy) return;
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
        object.setBroadphaseHandle(nullptr);
    }

    void UpdateProxy(btCollisionObject& object) {
        btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (!proxy) return;
        btVector3 min, max;
        Bounds(object, min, max);
        broadphase.setAabb(proxy, min, max, &dispatcher);
    }

    // Same bounds as Bullet gives the objects it manages.
    static void Bounds(const btCollisionObject& object, btVector3& min, btVector3& max) {
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
        min -= threshold;
        max += threshold;
    }

    // --- triggers -------------------------------------------------------------------------------

    // Finds the triggers a mover overlaps now and hands them to the tracker. Runs after every move
    // and step, so defined here where each file can inline it.
    void RefreshTriggers(const PhysicsObject& info, btCollisionObject& object) {
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (!proxy) return;
        btVector3 min, max;
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        TriggerQuery query(&object, proxy);
        broadphase.aabbTest(min, max, query);
        FinishTriggers(info, object, query);
    }

    // Keeps the candidates the mover really overlaps and hands them to the tracker.
    void FinishTriggers(const PhysicsObject& info, btCollisionObject& object, const TriggerQuery& query) {
        std::vector<const PhysicsObject*> overlaps;
        for (btCollisionObject* candidate : query.candidates) {
            OverlapCallback overlap;
            world.contactPairTest(&object, candidate, overlap);
            if (overlap.overlapping) overlaps.push_back(PhysicsObject::Of(candidate));
        }
        tracker.Update(info, std::move(overlaps));
    }

    // Refreshes every awake mover after a step. The parts of one character (its capsule and its
    // body's bones) lie together, so one broadphase query over their joint bounds finds the trigger
    // proxies for all of them; each part then keeps those whose tree bounds meet its own, which are
    // exactly the ones a query of its own would have found.
    void RefreshAllTriggers();  // PhysicsWorld.cpp
    void SetCharactersAwake();  // PhysicsWorld.cpp

    // --- static tree ----------------------------------------------------------------------------

    void OptimizeStatic();

    // A batch of new static colliders at least this large and at least this share (1/divisor) of all
    // of them is worth a rebuild of the static tree (a course being laid out); a few added later join
    // the balanced tree without harm.
    static constexpr size_t kMinStaticBatch = 32;
    static constexpr size_t kStaticBatchShareDivisor = 8;

    void OptimizeIfNeeded() {
        if (staticAdded > 0 &&
            staticAdded >= std::max(kMinStaticBatch, colliders.Size() / kStaticBatchShareDivisor))
            OptimizeStatic();
    }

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

    // Every body enters and leaves Bullet's world through these, which keep count of the dynamic ones.
    // The pair filter only lets a pair through with a dynamic body in it, so while there is none a
    // moved proxy has no pairs to look for: the broadphase then defers that search to the step, where
    // it walks the trees once rather than once for every moved proxy (a runner's bones, every frame).
    void AddToWorld(BodyEntry& entry);
    void RemoveFromWorld(BodyEntry& entry);

    // The pose of the body's owner (the body's own transform is the shape centre's). Small and read
    // every frame for kinematic bodies, so defined here.
    [[nodiscard]] btTransform OwnerTransform(const BodyEntry& entry) const {
        return entry.body->getWorldTransform() * entry.shapeOffset.inverse();
    }

    void SetBodyTransform(BodyEntry& entry, const btTransform& owner) {
        const btTransform transform = owner * entry.shapeOffset;
        entry.body->setWorldTransform(transform);
        // A kinematic body keeps its previous pose as the start of its next move, so the step knows
        // its speed and pushes what is in its way.
        if (!entry.info.kinematic) entry.body->setInterpolationWorldTransform(transform);
        entry.body->activate(true);
        if (entry.inWorld) world.updateSingleAabb(entry.body.get());
    }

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
    int dynamicBodiesInWorld = 0;
    double accumulator = 0.0;
};

}  // namespace hh
