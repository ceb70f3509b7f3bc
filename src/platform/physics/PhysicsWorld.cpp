/*
 * Runs a Bullet simulation behind ids: each id finds a heap entry in a slot map, and the entry
 * owns a Bullet object, its shape and the PhysicsObject that Bullet's user pointer leads back to.
 * Setters change the entry, then bring Bullet in line: colliders and characters through
 * InsertProxy, RemoveProxy and UpdateProxy, bodies through ApplyBodyState, which takes their
 * joints along. Move carries a character at once, while bodies wait for Step, which spends elapsed
 * time in fixed slices. Both refresh trigger overlaps, which the caller then fetches with
 * CollectTriggerEntries. Disabled objects keep their entry and can still be changed; they are
 * merely absent from the broadphase.
 */
#include "platform/physics/PhysicsWorld.h"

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

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "platform/physics/BulletConvert.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsObject.h"
#include "platform/physics/SlotMap.h"
#include "platform/physics/TriggerTracker.h"

namespace hh {
namespace {

// Keeps the end point of a ray finite when a caller passes infinity as the distance: min(infinity,
// 1e5) gives 1e5.
constexpr float kMaxRayDistance = 1.0e5f;

// Turns a layer index into its filter bit, so layer 3 becomes 8. The shift is done unsigned
// because shifting a signed 1 into the top bit is best avoided; Bullet takes the result as an int.
int LayerBit(int layer) {
    assert(layer >= 0 && layer < kLayerCount);
    return static_cast<int>(1u << static_cast<unsigned>(layer));
}

// Bullet's box shape rounds its edges by the collision margin, which must stay well inside the box.
// Static boxes keep it small: rounded edges leave a groove at every seam between ground boxes that
// a capsule would dip into.
float BoxMargin(glm::vec3 halfExtents, float preferred) {
    // The thinnest axis decides. With half extents (1, 0.05, 1) and a preferred margin of 0.04 the
    // result is min(0.04, 0.025) = 0.025, while a preferred 0.002 is kept as it is.
    const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return std::min(preferred, smallest * 0.5f);
}
constexpr float kBodyBoxMargin = 0.04f;
constexpr float kStaticBoxMargin = 0.002f;

// Builds the Bullet shape centred on its own origin; the centre and rotation in the description
// are left to ShapeOffset. The caller must keep the result alive for as long as an object points
// to it.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, float boxMargin = kBodyBoxMargin) {
    switch (desc.kind) {
        case ShapeKind::None:
            return std::make_unique<btEmptyShape>();
        case ShapeKind::Box: {
            assert(desc.halfExtents.x > 0.0f && desc.halfExtents.y > 0.0f && desc.halfExtents.z > 0.0f);
            auto box = std::make_unique<btBoxShape>(ToBt(desc.halfExtents));
            // Setting the margin does not change the outer size of the box, since Bullet shrinks
            // the inner core to match.
            box->setMargin(BoxMargin(desc.halfExtents, boxMargin));
            return box;
        }
        case ShapeKind::Sphere:
            assert(desc.radius > 0.0f);
            return std::make_unique<btSphereShape>(desc.radius);
        case ShapeKind::Capsule: {
            assert(desc.radius > 0.0f);
            // Bullet wants the length of the straight middle part, not the full height. Height 1.8
            // with radius 0.3 gives 1.2; height 0.5 with radius 0.3 would give -0.1 and is clamped
            // to 0, which leaves a sphere.
            const float straight = std::max(0.0f, desc.height - 2.0f * desc.radius);
            return std::make_unique<btCapsuleShape>(desc.radius, straight);
        }
    }
    return std::make_unique<btEmptyShape>();
}

// From the owner's frame to the shape's frame.
btTransform ShapeOffset(const ShapeDesc& shape) { return ToBt(shape.center, shape.rotation); }

// Same height rule as the capsule in MakeShape, but returning the concrete type that
// CharacterEntry stores.
std::unique_ptr<btCapsuleShape> MakeCapsule(const CharacterControllerSettings& settings) {
    assert(settings.radius > 0.0f);
    return std::make_unique<btCapsuleShape>(settings.radius,
                                            std::max(0.0f, settings.height - 2.0f * settings.radius));
}

// Asked by the broadphase when it is about to create a pair, not on later steps. A change to a
// layer, trigger flag, owner or kinematic state therefore reaches existing pairs only once the
// object leaves the broadphase and enters again.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        // Both sides have to accept each other: the layer bit of one must be set in the mask of
        // the other, in both directions.
        if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
        if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
        const PhysicsObject* objectA =
            PhysicsObject::Of(static_cast<const btCollisionObject*>(a->m_clientObject));
        const PhysicsObject* objectB =
            PhysicsObject::Of(static_cast<const btCollisionObject*>(b->m_clientObject));
        // An object without a PhysicsObject is judged by the layer masks alone.
        if (!objectA || !objectB) return true;
        if (objectA->trigger || objectB->trigger || objectA->SameCharacter(*objectB)) return false;
        return objectA->IsDynamicBody() || objectB->IsDynamicBody();
    }
};

// Solid objects on the mask's layers. Bullet's convex ray test already passes over a shape that
// contains the ray's origin.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask)
        : ClosestRayResultCallback(from, to), mask(mask) {}

    // Replaces Bullet's own group and mask test instead of extending it. A ray has no layer, so
    // just the object's group is compared with the caller's mask and the object's own mask plays
    // no part.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Triggers carry CF_NO_CONTACT_RESPONSE, and this is the line that lets rays pass through
        // them.
        if (!object->hasContactResponse()) return false;
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
    }

    uint32_t mask;
};

// Collects the trigger proxies whose bounds overlap a mover's bounds.
struct TriggerQuery : btBroadphaseAabbCallback {
    TriggerQuery(const btCollisionObject* mover, const btBroadphaseProxy* moverProxy)
        : mover(mover), moverProxy(moverProxy) {}

    // Returns true on every path so that the tree walk goes on to the next proxy. The exact tests
    // wait until the walk is over, which is why candidates are only gathered here.
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        const PhysicsObject* info = PhysicsObject::Of(object);
        // The mover's own proxy lies inside the queried box, so it has to be skipped.
        if (object == mover || !info || !info->trigger) return true;
        // Repeats the two-way layer test of PairFilter, because this query walks the tree directly
        // and the pair filter is not consulted.
        if ((proxy->m_collisionFilterGroup & moverProxy->m_collisionFilterMask) == 0) return true;
        if ((moverProxy->m_collisionFilterGroup & proxy->m_collisionFilterMask) == 0) return true;
        candidates.push_back(object);
        return true;
    }

    const btCollisionObject* mover;
    const btBroadphaseProxy* moverProxy;
    std::vector<btCollisionObject*> candidates;
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports points that are close but still apart, with a positive distance.
        // Only touching or penetrating points count as an overlap.
        if (point.getDistance() <= 0.0f) overlapping = true;
        return 0.0f;
    }
    bool overlapping = false;
};

// Orthonormal frame whose x axis is the given axis (Bullet's joints twist and hinge about x or z).
btMatrix3x3 FrameAlong(const btVector3& axis) {
    // The axis is normalised here, so its length does not matter, but it must not be zero.
    btVector3 x = axis.normalized();
    btVector3 y, z;
    btPlaneSpace1(x, y, z);
    // The constructor takes its values row by row, so this order makes x, y and z the columns. For
    // axis (0, 1, 0) the first column is (0, 1, 0), meaning the frame's local x points up in the
    // world.
    return btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
}

}  // namespace

// Members are destroyed in reverse order, so the object goes before the shape it points to. The
// address of info is handed to Bullet and to the tracker, so an entry has to stay where it is on
// the heap.
struct ColliderEntry {
    PhysicsObject info;
    // Kept so that SetColliderHalfExtents can change the size and leave the rest of the shape as
    // it was.
    ShapeDesc desc;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btTransform shapeOffset = btTransform::getIdentity();  // owner frame to shape frame
};

// The centre is the position that counts; the object's transform is written from it after each
// move. As the capsule never turns, no rotation is stored.
struct CharacterEntry {
    PhysicsObject info;
    CharacterControllerSettings settings;
    std::unique_ptr<btCapsuleShape> shape;
    std::unique_ptr<btCollisionObject> object;
    btVector3 centre{0.0f, 0.0f, 0.0f};
    // The grounded flag in here is also an input: Move passes it to the motor for the next move.
    MoveResult last{};
};

// info.enabled says whether the body should be simulated and inWorld whether Bullet holds it right
// now. ApplyBodyState is where the two are brought together.
struct BodyEntry {
    PhysicsObject info;
    RigidBodyDesc desc;  // current settings; desc.pose is not kept up to date
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btRigidBody> body;
    btTransform shapeOffset = btTransform::getIdentity();  // owner frame to body (shape centre) frame
    bool inWorld = false;
    // Ids of the joints attached to this body. Each joint is listed by both of its bodies, so
    // either one can take it out of the world.
    std::vector<JointId> joints;
};

// An unset bodyB means that bodyA is tied to a fixed point in the world. The constraint refers to
// the bodies directly, so it has to be gone before either of them is destroyed.
struct JointEntry {
    std::unique_ptr<btTypedConstraint> constraint;
    BodyId bodyA{};
    BodyId bodyB{};
    // True only while each joined body is in the world as well; SetJointsInWorld keeps to this
    // rule.
    bool inWorld = false;
};

// The order of the members matters. The world is built from the dispatcher, broadphase, solver and
// configuration declared before it, and the slot maps declared after it are destroyed first, which
// is why the destructor has to detach their objects by hand.
struct PhysicsWorld::Impl {
    explicit Impl(const PhysicsWorldSettings& settings)
        : settings(settings),
          dispatcher(&configuration),
          world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(ToBt(settings.gravity));
        // Steps then refresh the bounds of active bodies only. A body moved by hand has to update
        // its own, as SetBodyTransform does.
        world.setForceUpdateAllAabbs(false);
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
        // The static tree is rebalanced as a whole by OptimizeStatic; the incremental optimiser then
        // only needs a single pass per step.
        broadphase.m_fupdates = 0;
        // Every layer collides with every other until SetLayersCollide clears bits.
        std::fill(std::begin(layerMasks), std::end(layerMasks), 0xFFFFFFFFu);
    }

    ~Impl() {
        // Constraints leave first because they refer to bodies, then the bodies, then the proxies.
        // Without this the world and the broadphase would outlive the entries and keep pointers to
        // freed objects.
        joints.ForEach([&](JointEntry& joint) {
            if (joint.inWorld) world.removeConstraint(joint.constraint.get());
        });
        bodies.ForEach([&](BodyEntry& body) {
            if (body.inWorld) world.removeRigidBody(body.body.get());
        });
        colliders.ForEach([&](ColliderEntry& collider) { RemoveProxy(*collider.object); });
        characters.ForEach([&](CharacterEntry& character) { RemoveProxy(*character.object); });
    }

    // --- broadphase-only objects -------------------------------------------------------------

    void InsertProxy(btCollisionObject& object, int layer) {
        // The object needs its shape, transform, flags and user pointer before this call, since
        // creating the proxy can form pairs at once and the pair filter reads them. Bounds come
        // from the current transform, so a pose set while the object was disabled takes effect
        // here.
        btVector3 min, max;
        Bounds(object, min, max);
        btBroadphaseProxy* proxy =
            broadphase.createProxy(min, max, object.getCollisionShape()->getShapeType(), &object,
                                   LayerBit(layer), static_cast<int>(layerMasks[layer]), &dispatcher);
        object.setBroadphaseHandle(proxy);
    }

    // Safe to repeat: an object without a proxy is left alone. Cleaning the pairs first releases
    // the cached contacts that still refer to the object.
    void RemoveProxy(btCollisionObject& object) {
        btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (!proxy) return;
        broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
        broadphase.destroyProxy(proxy, &dispatcher);
        // A null handle is how the other methods recognise a collider or character that is not in
        // the broadphase.
        object.setBroadphaseHandle(nullptr);
    }

    // Does nothing for a disabled object, as InsertProxy works out fresh bounds when it returns.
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
        // The padding lets a pair form slightly before the surfaces meet, so contacts within the
        // breaking distance are not missed.
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold,
                                  gContactBreakingThreshold);
        min -= threshold;
        max += threshold;
    }

    // --- rigid bodies ------------------------------------------------------------------------

    // Puts a body's Bullet state in line with its settings. Bullet only re-evaluates pair filters and
    // gravity when a body enters the world, so every change takes the body out and back in.
    void ApplyBodyState(BodyEntry& entry) {
        btRigidBody& body = *entry.body;
        if (entry.inWorld) {
            // Joints leave before their body, so that no constraint in the world refers to a body
            // outside it.
            SetJointsInWorld(entry, false);
            world.removeRigidBody(&body);
            entry.inWorld = false;
        }
        // desc holds the wanted settings and info is the copy that the pair filter and queries
        // read. It is updated while the body is out, so that the pairs made on re-entry see the
        // new values.
        const RigidBodyDesc& desc = entry.desc;
        entry.info.layer = desc.layer;
        entry.info.trigger = desc.isTrigger;
        entry.info.kinematic = desc.isKinematic;

        // Both bits are cleared before they are set again, so switching a setting off works as
        // well as switching it on.
        int flags = body.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (desc.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body.setCollisionFlags(flags);

        btVector3 inertia(0.0f, 0.0f, 0.0f);
        // Bullet treats zero mass as immovable, which is what a kinematic body needs. A dynamic
        // body is kept at 1e-4 or more so that it cannot fall into that case by accident.
        const float mass = desc.isKinematic ? 0.0f : std::max(desc.mass, 1e-4f);
        if (mass > 0.0f) {
            // An empty shape cannot work out an inertia, so one of the form 2/5 m r² with r = 0.1
            // is used. A mass of 2 gives 0.4 * 2 * 0.01 = 0.008 about each axis.
            if (desc.shape.kind == ShapeKind::None)
                inertia = btVector3(1.0f, 1.0f, 1.0f) * (0.4f * mass * 0.01f);
            else
                entry.shape->calculateLocalInertia(mass, inertia);
        }
        body.setMassProps(mass, inertia);
        body.updateInertiaTensor();

        // A factor of 0 cancels the effect of forces and impulses along that world axis, and 1
        // leaves it whole.
        body.setLinearFactor(btVector3(desc.freezePosition.x ? 0.0f : 1.0f,
                                       desc.freezePosition.y ? 0.0f : 1.0f,
                                       desc.freezePosition.z ? 0.0f : 1.0f));
        body.setAngularFactor(btVector3(desc.freezeRotation.x ? 0.0f : 1.0f,
                                        desc.freezeRotation.y ? 0.0f : 1.0f,
                                        desc.freezeRotation.z ? 0.0f : 1.0f));

        int bodyFlags = body.getFlags();
        // addRigidBody gives world gravity to a dynamic body unless this flag is set, so clearing
        // the gravity vector alone would be undone on re-entry.
        if (desc.useGravity)
            bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
        else
            bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
        body.setFlags(bodyFlags);
        // Comes after setMassProps because Bullet turns the acceleration into a force using the
        // current mass.
        body.setGravity(desc.useGravity ? ToBt(settings.gravity) : btVector3(0.0f, 0.0f, 0.0f));

        body.setFriction(desc.friction);
        body.setRestitution(desc.restitution);
        body.setDamping(desc.linearDamping, desc.angularDamping);

        // A kinematic body must never fall asleep, or its moves would go unnoticed. The forced
        // call is needed on the way back too, because a plain state change is ignored while
        // deactivation is disabled.
        if (desc.isKinematic) {
            body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
            body.forceActivationState(DISABLE_DEACTIVATION);
        } else {
            body.forceActivationState(ACTIVE_TAG);
            body.activate(true);
        }

        // Fast small bodies (a falling bone) are swept so that they cannot pass through thin ground.
        const glm::vec3 extents =
            desc.shape.kind == ShapeKind::Box ? desc.shape.halfExtents : glm::vec3(desc.shape.radius);
        // The sweep starts once a step moves the body further than the threshold, using a sphere
        // that fits inside the shape. Half extents (0.2, 0.05, 0.3) give a smallest of 0.05, so a
        // threshold of 0.025 and a sphere radius of 0.02.
        const float smallest = std::min({extents.x, extents.y, extents.z});
        body.setCcdMotionThreshold(smallest * 0.5f);
        body.setCcdSweptSphereRadius(smallest * 0.4f);

        // A disabled body still takes all settings above, and stays out together with its joints
        // until SetBodyEnabled runs this again.
        if (!entry.info.enabled) return;
        world.addRigidBody(&body, LayerBit(desc.layer), static_cast<int>(layerMasks[desc.layer]));
        // Has to be set before the joints are handled, because SetJointsInWorld checks it through
        // BodyInWorld.
        entry.inWorld = true;
        SetJointsInWorld(entry, true);
    }

    // Adds or removes the constraints of one body and can be repeated without harm, as joints
    // already in the wanted state are skipped.
    void SetJointsInWorld(BodyEntry& entry, bool inWorld) {
        for (JointId id : entry.joints) {
            JointEntry* joint = joints.Find(id);
            if (!joint || joint->inWorld == inWorld) continue;
            if (!inWorld) {
                world.removeConstraint(joint->constraint.get());
                joint->inWorld = false;
                continue;
            }
            // When the partner is still out, the joint waits. The partner's own ApplyBodyState
            // adds it later, so the order in which two bodies are enabled does not matter.
            if (!BodyInWorld(joint->bodyA) || (joint->bodyB.IsSet() && !BodyInWorld(joint->bodyB))) continue;
            // The second argument switches off collisions between the two joined bodies.
            world.addConstraint(joint->constraint.get(), true);
            joint->inWorld = true;
        }
    }

    // Runs change on a body's settings and re-applies them when it reports a change.
    template <class Fn>
    void ChangeBody(BodyId id, Fn&& change) {
        BodyEntry* entry = bodies.Find(id);
        assert(entry && "unknown body");
        if (!entry) return;
        // A callback that finds nothing to change returns false, which spares the body a re-entry
        // that would drop its contacts and wake it.
        if (change(*entry)) ApplyBodyState(*entry);
    }

    bool BodyInWorld(BodyId id) const {
        const BodyEntry* entry = bodies.Find(id);
        return entry && entry->inWorld;
    }

    // Swaps the shape while the owner stays in place. The body must be out of the world when this
    // is called, because the old shape is freed here and the proxy's bounds belong to it.
    void RebuildBodyShape(BodyEntry& entry) {
        const ShapeDesc& shape = entry.desc.shape;
        // Read before the offset is replaced. With the owner at the origin and the shape centre
        // going from (0, 1, 0) to (0, 2, 0), the owner stays at the origin and the body moves up
        // by one.
        const btTransform owner = OwnerTransform(entry);
        entry.shape = MakeShape(shape);
        entry.shapeOffset = ShapeOffset(shape);
        entry.body->setCollisionShape(entry.shape.get());
        SetBodyTransform(entry, owner);
    }

    // The inverse of SetBodyTransform: body = owner * offset, hence owner = body *
    // inverse(offset).
    btTransform OwnerTransform(const BodyEntry& entry) const {
        return entry.body->getWorldTransform() * entry.shapeOffset.inverse();
    }

    void SetBodyTransform(BodyEntry& entry, const btTransform& owner) {
        const btTransform transform = owner * entry.shapeOffset;
        entry.body->setWorldTransform(transform);
        // A kinematic body keeps its previous pose as the start of its next move, so the step knows
        // its speed and pushes what is in its way.
        if (!entry.info.kinematic) entry.body->setInterpolationWorldTransform(transform);
        entry.body->activate(true);
        // Steps skip the bounds of sleeping bodies, and trigger and ray queries may come before
        // the next step, so the bounds are renewed right away.
        if (entry.inWorld) world.updateSingleAabb(entry.body.get());
    }

    // --- triggers ----------------------------------------------------------------------------

    void RefreshTriggers(const PhysicsObject& info, btCollisionObject& object) {
        // A mover without a proxy is not in the simulation, and its overlaps are left untouched.
        const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
        if (!proxy) return;
        btVector3 min, max;
        // These bounds go without the padding used for proxies, since only real contact counts as
        // an overlap.
        object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
        TriggerQuery query(&object, proxy);
        broadphase.aabbTest(min, max, query);
        std::vector<const PhysicsObject*> overlaps;
        for (btCollisionObject* candidate : query.candidates) {
            OverlapCallback overlap;
            world.contactPairTest(&object, candidate, overlap);
            if (overlap.overlapping) overlaps.push_back(PhysicsObject::Of(candidate));
        }
        // Sent even when the list is empty, because that is how the tracker learns that the mover
        // has left a trigger.
        tracker.Update(info, std::move(overlaps));
    }

    // Movers look for triggers and never the reverse, so bodies that are triggers themselves are
    // skipped and two triggers do not report each other. Characters are included although Move has
    // refreshed them, since a trigger may have come to them.
    void RefreshAllTriggers() {
        characters.ForEach([&](CharacterEntry& character) {
            if (character.info.enabled) RefreshTriggers(character.info, *character.object);
        });
        bodies.ForEach([&](BodyEntry& body) {
            if (body.inWorld && !body.info.trigger) RefreshTriggers(body.info, *body.body);
        });
    }

    // --- static tree -------------------------------------------------------------------------

    void OptimizeStatic() {
        // New proxies wait two broadphase passes before they join the static tree; run those now so
        // the whole static tree is rebuilt balanced.
        for (int i = 0; i < btDbvtBroadphase::STAGECOUNT; ++i)
            broadphase.calculateOverlappingPairs(&dispatcher);
        broadphase.optimize();
        broadphase.m_fixedleft = 0;  // balanced now: no incremental passes owed
        staticAdded = 0;
    }

    void OptimizeIfNeeded() {
        // A large batch of statics (a course being laid out) is worth a rebuild; a few added later
        // join the balanced tree without harm.
        if (staticAdded > 0 && staticAdded >= std::max<size_t>(32, colliders.Size() / 8)) OptimizeStatic();
    }

    // A character meets a layer only if its own settings and the layer table both allow it. Bits
    // 0110 combined with 0011 leave 0010.
    uint32_t CharacterMask(const CharacterEntry& entry) const {
        return entry.settings.collisionMask.bits & layerMasks[entry.info.layer];
    }

    PhysicsWorldSettings settings;
    PairFilter pairFilter;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    // Bit c of row r says whether layers r and c collide. SetLayersCollide writes both (r, c) and
    // (c, r), so the table stays symmetric.
    uint32_t layerMasks[kLayerCount];

    SlotMap<ColliderEntry, ColliderTag> colliders;
    SlotMap<CharacterEntry, CharacterTag> characters;
    SlotMap<BodyEntry, BodyTag> bodies;
    SlotMap<JointEntry, JointTag> joints;
    TriggerTracker tracker;
    // Colliders added since the last rebuild. OptimizeIfNeeded acts once this reaches the larger
    // of 32 and an eighth of all colliders: 100 for 800 colliders, but 32 for 100.
    size_t staticAdded = 0;
    // Time received but not yet simulated, in seconds. After each Step it is at least 0 and less
    // than one fixed step.
    double accumulator = 0.0;
};

PhysicsWorld::PhysicsWorld(const PhysicsWorldSettings& settings) : impl_(std::make_unique<Impl>(settings)) {
    // Step depends on both: a fixed step of zero would never use up the accumulator, and fmod by
    // zero gives NaN.
    assert(settings.fixedTimeStep > 0.0f && settings.maxSubSteps > 0);
}

// Defined here because unique_ptr needs the complete Impl type to delete it, and the header only
// declares it.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsWorldSettings& PhysicsWorld::Settings() const { return impl_->settings; }

// --- layers ----------------------------------------------------------------------------------

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    assert(layerA >= 0 && layerA < kLayerCount && layerB >= 0 && layerB < kLayerCount);
    Impl& w = *impl_;
    // Changes one direction only. It is called for both orders because the pair filter demands
    // agreement from both sides; for a layer paired with itself the second call simply repeats the
    // first.
    const auto set = [&](int row, int column) {
        if (collide)
            w.layerMasks[row] |= 1u << static_cast<unsigned>(column);
        else
            w.layerMasks[row] &= ~(1u << static_cast<unsigned>(column));
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Existing objects take the new masks; bodies and characters re-enter the broadphase so that
    // their pairs are filtered afresh.
    w.colliders.ForEach([&](ColliderEntry& entry) {
        // Changing the mask in place is enough for colliders, as the bodies that could meet them
        // re-enter below. Disabled ones have no proxy and take the new mask from InsertProxy
        // later.
        if (btBroadphaseProxy* proxy = entry.object->getBroadphaseHandle())
            proxy->m_collisionFilterMask = static_cast<int>(w.layerMasks[entry.info.layer]);
    });
    w.characters.ForEach([&](CharacterEntry& entry) {
        if (!entry.object->getBroadphaseHandle()) return;
        w.RemoveProxy(*entry.object);
        w.InsertProxy(*entry.object, entry.info.layer);
    });
    // This goes through every body, drops its contacts and wakes the dynamic ones, so the cost
    // grows with the number of bodies.
    w.bodies.ForEach([&](BodyEntry& entry) { w.ApplyBodyState(entry); });
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    assert(layerA >= 0 && layerA < kLayerCount && layerB >= 0 && layerB < kLayerCount);
    return (impl_->layerMasks[layerA] & (1u << static_cast<unsigned>(layerB))) != 0;
}

// --- colliders -------------------------------------------------------------------------------

ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc) {
    // The entry is completed step by step before its proxy appears, and the proxy comes last
    // because the broadphase may look at the object straight away.
    assert(desc.shape.kind != ShapeKind::None && "AddCollider: a collider needs a shape");
    assert(desc.layer >= 0 && desc.layer < kLayerCount);
    Impl& w = *impl_;
    auto entry = std::make_unique<ColliderEntry>();
    entry->desc = desc.shape;
    entry->info = PhysicsObject::Make(PhysicsObjectKind::Collider, desc.user, desc.owner, desc.layer,
                                      desc.isTrigger, false);
    entry->shape = MakeShape(desc.shape, kStaticBoxMargin);
    entry->shapeOffset = ShapeOffset(desc.shape);
    entry->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry->object;
    object.setCollisionShape(entry->shape.get());
    // The pose describes the owner; the offset moves it to the centre of the shape, which is where
    // Bullet places an object.
    object.setWorldTransform(ToBt(desc.pose.position, desc.pose.rotation) * entry->shapeOffset);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (desc.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    // Bullet skips a pair when neither side is active. Marked asleep, a collider does not keep the
    // contacts of a resting body busy.
    object.setActivationState(ISLAND_SLEEPING);
    ColliderEntry* raw = entry.get();
    const ColliderId id = w.colliders.Insert(std::move(entry));
    // The slot is known only after the insert, hence the raw pointer kept from before the move.
    raw->info.index = id.index;
    object.setUserPointer(&raw->info);
    w.InsertProxy(object, desc.layer);
    // No rebuild happens here. The next Move or Step decides, so a long run of added colliders
    // pays for one rebuild at most.
    ++w.staticAdded;
    return id;
}

ColliderId PhysicsWorld::AddBox(const BoxDesc& desc) {
    ColliderDesc collider;
    collider.shape = ShapeDesc::Box(desc.halfExtents);
    collider.pose = Pose{desc.position, desc.rotation};
    collider.isTrigger = desc.isTrigger;
    collider.layer = desc.layer;
    collider.user = desc.user;
    return AddCollider(collider);
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    Impl& w = *impl_;
    std::unique_ptr<ColliderEntry> entry = w.colliders.Remove(id);
    assert(entry && "RemoveCollider: unknown collider");
    if (!entry) return;
    // The entry has left the map but lives until the end of this method, so the tracker and the
    // broadphase can let go of its info and object before they are freed.
    w.tracker.Forget(entry->info);
    w.RemoveProxy(*entry->object);
}

// Takes the owner's pose, like AddCollider. If the collider is a trigger, overlaps at the new
// place show up with the next Move or Step.
void PhysicsWorld::SetColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation) {
    ColliderEntry* entry = impl_->colliders.Find(id);
    assert(entry);
    if (!entry) return;
    entry->object->setWorldTransform(ToBt(position, rotation) * entry->shapeOffset);
    impl_->UpdateProxy(*entry->object);
}

void PhysicsWorld::SetColliderShape(ColliderId id, const ShapeDesc& shape) {
    assert(shape.kind != ShapeKind::None && "SetColliderShape: a collider needs a shape");
    Impl& w = *impl_;
    ColliderEntry* entry = w.colliders.Find(id);
    assert(entry);
    if (!entry) return;
    // Bullet does not expect a shape to change under a live proxy: take it out and put it back.
    const btTransform owner = entry->object->getWorldTransform() * entry->shapeOffset.inverse();
    // Remembers whether the collider was enabled, so that a new shape does not switch a disabled
    // one on.
    const bool present = entry->object->getBroadphaseHandle() != nullptr;
    if (present) w.RemoveProxy(*entry->object);
    entry->desc = shape;
    entry->shape = MakeShape(shape, kStaticBoxMargin);
    entry->shapeOffset = ShapeOffset(shape);
    entry->object->setCollisionShape(entry->shape.get());
    entry->object->setWorldTransform(owner * entry->shapeOffset);
    if (present) w.InsertProxy(*entry->object, entry->info.layer);
}

void PhysicsWorld::SetColliderHalfExtents(ColliderId id, glm::vec3 halfExtents) {
    const ColliderEntry* entry = impl_->colliders.Find(id);
    assert(entry);
    if (!entry) return;
    // A copy, because SetColliderShape overwrites the stored description. Centre and rotation
    // carry over, and a sphere or capsule becomes a box.
    ShapeDesc shape = entry->desc;
    shape.kind = ShapeKind::Box;
    shape.halfExtents = halfExtents;
    SetColliderShape(id, shape);
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
    Impl& w = *impl_;
    ColliderEntry* entry = w.colliders.Find(id);
    assert(entry);
    if (!entry || entry->info.trigger == isTrigger) return;
    // The pair filter reads this flag when pairs are made, so the proxy is made afresh.
    w.tracker.Forget(entry->info);
    const bool present = entry->object->getBroadphaseHandle() != nullptr;
    if (present) w.RemoveProxy(*entry->object);
    entry->info.trigger = isTrigger;
    // The same flag decides whether rays hit the collider, so changing the trigger state changes
    // Raycast results too.
    int flags = entry->object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    entry->object->setCollisionFlags(flags);
    if (present) w.InsertProxy(*entry->object, entry->info.layer);
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    Impl& w = *impl_;
    ColliderEntry* entry = w.colliders.Find(id);
    assert(entry);
    if (!entry || entry->info.enabled == enabled) return;
    entry->info.enabled = enabled;
    if (enabled) {
        // Pose, shape and layer may have changed while the collider was out; the new proxy is
        // built from their current values.
        w.InsertProxy(*entry->object, entry->info.layer);
    } else {
        w.tracker.Forget(entry->info);
        w.RemoveProxy(*entry->object);
    }
}

void PhysicsWorld::SetColliderLayer(ColliderId id, int layer) {
    assert(layer >= 0 && layer < kLayerCount);
    Impl& w = *impl_;
    ColliderEntry* entry = w.colliders.Find(id);
    assert(entry);
    if (!entry || entry->info.layer == layer) return;
    entry->info.layer = layer;
    if (btBroadphaseProxy* proxy = entry->object->getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = LayerBit(layer);
        proxy->m_collisionFilterMask = static_cast<int>(w.layerMasks[layer]);
    }
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->colliders.Find(id) != nullptr; }

size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.Size(); }

void PhysicsWorld::OptimizeStatic() { impl_->OptimizeStatic(); }

// --- queries ---------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            LayerMask mask) const {
    const float length = glm::length(direction);
    assert(length > 0.0f && "Raycast: direction must not be zero");
    // Written as a negated comparison so that NaN is refused as well, which a test for <= 0 would
    // let through.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = ToBt(origin);
    // The direction is normalised first, so its length does not affect the reach: (0, 0, 2) with a
    // distance of 50 ends 50 units along z.
    const btVector3 to = ToBt(origin + direction / length * distance);
    RayCallback callback(from, to, mask.bits);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    const PhysicsObject* info = PhysicsObject::Of(callback.m_collisionObject);
    RayHit hit;
    // A hit on an object without a PhysicsObject is still reported, with user 0.
    hit.user = info ? info->user : 0;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = ToGlm(callback.m_hitNormalWorld.normalized());
    // Bullet returns the fraction of the segment covered, so 0.2 on a 50 unit ray is a distance of
    // 10.
    hit.distance = callback.m_closestHitFraction * distance;
    return hit;
}

// --- characters ------------------------------------------------------------------------------

CharacterId PhysicsWorld::AddCharacter(const CharacterDesc& desc) {
    assert(desc.layer >= 0 && desc.layer < kLayerCount);
    Impl& w = *impl_;
    auto entry = std::make_unique<CharacterEntry>();
    entry->info =
        PhysicsObject::Make(PhysicsObjectKind::Character, desc.user, desc.owner, desc.layer, false, true);
    entry->settings = desc.settings;
    // Raises the height to the diameter, so that the settings the motor reads agree with the
    // capsule that is built. Radius 0.4 with height 0.5 is stored as height 0.8.
    entry->settings.height = std::max(desc.settings.height, 2.0f * desc.settings.radius);
    entry->shape = MakeCapsule(entry->settings);
    entry->centre = ToBt(desc.position);
    entry->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry->object;
    object.setCollisionShape(entry->shape.get());
    object.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), entry->centre));
    object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    // Keeps the character active, so that its contacts with a sleeping body are still worked out.
    object.setActivationState(DISABLE_DEACTIVATION);
    CharacterEntry* raw = entry.get();
    const CharacterId id = w.characters.Insert(std::move(entry));
    raw->info.index = id.index;
    object.setUserPointer(&raw->info);
    w.InsertProxy(object, desc.layer);
    return id;
}

void PhysicsWorld::RemoveCharacter(CharacterId id) {
    Impl& w = *impl_;
    std::unique_ptr<CharacterEntry> entry = w.characters.Remove(id);
    assert(entry && "RemoveCharacter: unknown character");
    if (!entry) return;
    w.tracker.Forget(entry->info);
    w.RemoveProxy(*entry->object);
}

// Moves at once instead of waiting for Step. The motor works on the centre, and then the
// transform, the proxy and the triggers follow in that order, since the overlap test reads the
// first two.
MoveResult PhysicsWorld::Move(CharacterId id, glm::vec3 displacement) {
    Impl& w = *impl_;
    CharacterEntry* entry = w.characters.Find(id);
    assert(entry);
    // A disabled character stays where it is and gets a default result.
    if (!entry || !entry->info.enabled) return {};
    // Done first, so that the motor's sweeps run on a balanced tree when many colliders have just
    // been added.
    w.OptimizeIfNeeded();
    CharacterMotor motor(w.world, *entry->object, entry->settings, w.CharacterMask(*entry));
    entry->last = motor.Move(entry->centre, ToBt(displacement), entry->last.isGrounded);
    entry->object->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), entry->centre));
    w.UpdateProxy(*entry->object);
    w.RefreshTriggers(entry->info, *entry->object);
    return entry->last;
}

glm::vec3 PhysicsWorld::GetCharacterPosition(CharacterId id) const {
    const CharacterEntry* entry = impl_->characters.Find(id);
    assert(entry);
    return entry ? ToGlm(entry->centre) : glm::vec3(0.0f);
}

// Places the character without a sweep, so nothing stops it on the way and it may end up inside
// geometry. Triggers at the new place are noticed by the next Move or Step.
void PhysicsWorld::SetCharacterPosition(CharacterId id, glm::vec3 position) {
    CharacterEntry* entry = impl_->characters.Find(id);
    assert(entry);
    if (!entry) return;
    entry->centre = ToBt(position);
    entry->object->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), entry->centre));
    impl_->UpdateProxy(*entry->object);
}

// Answers from the stored result of the last Move and tests nothing afresh.
bool PhysicsWorld::IsGrounded(CharacterId id) const { return LastMove(id).isGrounded; }

MoveResult PhysicsWorld::LastMove(CharacterId id) const {
    const CharacterEntry* entry = impl_->characters.Find(id);
    assert(entry);
    return entry ? entry->last : MoveResult{};
}

const CharacterControllerSettings& PhysicsWorld::GetCharacterSettings(CharacterId id) const {
    const CharacterEntry* entry = impl_->characters.Find(id);
    assert(entry && "GetCharacterSettings: unknown character");
    // Static because a reference is returned and has to outlive the call. For a known id the
    // reference points into the entry, so it is not to be kept beyond RemoveCharacter.
    static const CharacterControllerSettings kDefaults{};
    return entry ? entry->settings : kDefaults;
}

void PhysicsWorld::SetCharacterSettings(CharacterId id, const CharacterControllerSettings& settings) {
    Impl& w = *impl_;
    CharacterEntry* entry = w.characters.Find(id);
    assert(entry);
    if (!entry) return;
    const bool present = entry->object->getBroadphaseHandle() != nullptr;
    if (present) w.RemoveProxy(*entry->object);
    // The centre stays put, so the capsule grows both ways: going from height 1 to 2 lowers its
    // bottom by 0.5. Callers who want the feet to stay must move the character too.
    entry->settings = settings;
    entry->settings.height = std::max(settings.height, 2.0f * settings.radius);
    entry->shape = MakeCapsule(entry->settings);
    entry->object->setCollisionShape(entry->shape.get());
    if (present) w.InsertProxy(*entry->object, entry->info.layer);
}

void PhysicsWorld::SetCharacterEnabled(CharacterId id, bool enabled) {
    Impl& w = *impl_;
    CharacterEntry* entry = w.characters.Find(id);
    assert(entry);
    if (!entry || entry->info.enabled == enabled) return;
    entry->info.enabled = enabled;
    if (enabled) {
        w.InsertProxy(*entry->object, entry->info.layer);
    } else {
        w.tracker.Forget(entry->info);
        w.RemoveProxy(*entry->object);
        // Cleared so that the character does not count as grounded from an old move when it is
        // enabled again.
        entry->last = {};
    }
}

void PhysicsWorld::SetCharacterLayer(CharacterId id, int layer) {
    assert(layer >= 0 && layer < kLayerCount);
    Impl& w = *impl_;
    CharacterEntry* entry = w.characters.Find(id);
    assert(entry);
    if (!entry || entry->info.layer == layer) return;
    entry->info.layer = layer;
    if (!entry->object->getBroadphaseHandle()) return;
    // Taken out and put back so that its pairs with bodies are filtered under the new layer.
    w.RemoveProxy(*entry->object);
    w.InsertProxy(*entry->object, layer);
}

bool PhysicsWorld::IsValid(CharacterId id) const { return impl_->characters.Find(id) != nullptr; }

// --- rigid bodies ----------------------------------------------------------------------------

BodyId PhysicsWorld::AddRigidBody(const RigidBodyDesc& desc) {
    assert(desc.layer >= 0 && desc.layer < kLayerCount);
    assert(desc.mass > 0.0f || desc.isKinematic);
    Impl& w = *impl_;
    auto entry = std::make_unique<BodyEntry>();
    entry->desc = desc;
    entry->info = PhysicsObject::Make(PhysicsObjectKind::Body, desc.user, desc.owner, desc.layer,
                                      desc.isTrigger, desc.isKinematic);
    entry->shape = MakeShape(desc.shape);
    entry->shapeOffset = ShapeOffset(desc.shape);
    // Built with zero mass and no motion state; ApplyBodyState sets the real mass, and poses are
    // read straight from the body's transform.
    btRigidBody::btRigidBodyConstructionInfo construction(0.0f, nullptr, entry->shape.get());
    entry->body = std::make_unique<btRigidBody>(construction);
    const btTransform transform = ToBt(desc.pose.position, desc.pose.rotation) * entry->shapeOffset;
    entry->body->setWorldTransform(transform);
    // Both transforms start out equal. Otherwise the first step would see a kinematic body jump
    // from the origin and give it a speed to match.
    entry->body->setInterpolationWorldTransform(transform);
    BodyEntry* raw = entry.get();
    const BodyId id = w.bodies.Insert(std::move(entry));
    raw->info.index = id.index;
    // Comes before ApplyBodyState, because adding the body to the world creates its proxy and the
    // pair filter needs this pointer.
    raw->body->setUserPointer(&raw->info);
    w.ApplyBodyState(*raw);
    return id;
}

void PhysicsWorld::RemoveRigidBody(BodyId id) {
    Impl& w = *impl_;
    BodyEntry* entry = w.bodies.Find(id);
    assert(entry && "RemoveRigidBody: unknown body");
    if (!entry) return;
    // A copy, because RemoveJoint erases each id from entry->joints while this loop runs.
    const std::vector<JointId> attached = entry->joints;
    for (JointId joint : attached) RemoveJoint(joint);
    if (entry->inWorld) w.world.removeRigidBody(entry->body.get());
    w.tracker.Forget(entry->info);
    w.bodies.Remove(id);
}

// While kinematic, a body may have an older interpolation pose and a speed worked out from its
// moves. Both are cleared on release. The opposite change needs nothing here, as ApplyBodyState
// zeroes the velocities of kinematic bodies.
void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.desc.isKinematic == kinematic) return false;
        entry.desc.isKinematic = kinematic;
        if (!kinematic) {
            // A body let go starts from rest where it stands.
            entry.body->setInterpolationWorldTransform(entry.body->getWorldTransform());
            entry.body->setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
            entry.body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
        return true;
    });
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.desc.useGravity == useGravity) return false;
        entry.desc.useGravity = useGravity;
        return true;
    });
}

void PhysicsWorld::SetFreeze(BodyId id, glm::bvec3 freezePosition, glm::bvec3 freezeRotation) {
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.desc.freezePosition == freezePosition && entry.desc.freezeRotation == freezeRotation)
            return false;
        entry.desc.freezePosition = freezePosition;
        entry.desc.freezeRotation = freezeRotation;
        return true;
    });
}

void PhysicsWorld::SetBodyShape(BodyId id, const ShapeDesc& shape) {
    Impl& w = *impl_;
    BodyEntry* entry = w.bodies.Find(id);
    assert(entry);
    if (!entry) return;
    // Not done through ChangeBody, which would take the body out only after the change. Here it
    // has to be out before RebuildBodyShape frees the old shape. ApplyBodyState then renews
    // inertia and sweep sizes and puts it back.
    if (entry->inWorld) {
        w.SetJointsInWorld(*entry, false);
        w.world.removeRigidBody(entry->body.get());
        entry->inWorld = false;
    }
    entry->desc.shape = shape;
    w.RebuildBodyShape(*entry);
    w.ApplyBodyState(*entry);
}

void PhysicsWorld::SetBodyTrigger(BodyId id, bool isTrigger) {
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.desc.isTrigger == isTrigger) return false;
        entry.desc.isTrigger = isTrigger;
        // Runs before ApplyBodyState copies the new flag into info, so the old overlaps are
        // dropped while the body still has its old role.
        impl_->tracker.Forget(entry.info);
        return true;
    });
}

void PhysicsWorld::SetBodyLayer(BodyId id, int layer) {
    assert(layer >= 0 && layer < kLayerCount);
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.desc.layer == layer) return false;
        entry.desc.layer = layer;
        return true;
    });
}

void PhysicsWorld::SetBodyEnabled(BodyId id, bool enabled) {
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.info.enabled == enabled) return false;
        // The one setting here kept in info alone; ApplyBodyState reads it at the end to decide
        // whether the body goes back in.
        entry.info.enabled = enabled;
        if (!enabled) impl_->tracker.Forget(entry.info);
        return true;
    });
}

// For a kinematic body the value is only stored, and it takes effect when SetKinematic makes the
// body dynamic.
void PhysicsWorld::SetMass(BodyId id, float mass) {
    assert(mass > 0.0f);
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.desc.mass == mass) return false;
        entry.desc.mass = mass;
        return true;
    });
}

void PhysicsWorld::SetColliderOwner(ColliderId id, uint64_t owner) {
    Impl& w = *impl_;
    ColliderEntry* entry = w.colliders.Find(id);
    assert(entry);
    if (!entry || entry->info.owner == owner) return;
    entry->info.owner = owner;
    if (!entry->object->getBroadphaseHandle()) return;
    // Re-entry makes the pair filter run again with the new owner.
    w.RemoveProxy(*entry->object);
    w.InsertProxy(*entry->object, entry->info.layer);
}

void PhysicsWorld::SetBodyOwner(BodyId id, uint64_t owner) {
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.info.owner == owner) return false;
        entry.info.owner = owner;
        return true;
    });
}

// Unlike the owner, this value is only handed back to callers and plays no part in filtering, so
// the body can stay in the world.
void PhysicsWorld::SetBodyUser(BodyId id, uint64_t user) {
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (entry) entry->info.user = user;
}

// Adds to the velocity directly, so the mass makes no difference. Frozen axes are masked out: with
// y frozen, a change of (0, 5, 2) adds (0, 0, 2).
void PhysicsWorld::AddVelocityChange(BodyId id, glm::vec3 deltaVelocity) {
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry || entry->info.kinematic) return;
    btRigidBody& body = *entry->body;
    body.setLinearVelocity(body.getLinearVelocity() + ToBt(deltaVelocity) * body.getLinearFactor());
    body.activate(true);
}

void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry || entry->info.kinematic) return;
    btRigidBody& body = *entry->body;
    const btVector3 factor = body.getLinearFactor();
    // Frozen axes keep what they had and the others take the new value. With y frozen, a current
    // (1, 0, 4) and a request for (3, 5, 0) give (3, 0, 0).
    const btVector3 kept = body.getLinearVelocity() * (btVector3(1.0f, 1.0f, 1.0f) - factor);
    body.setLinearVelocity(ToBt(velocity) * factor + kept);
    body.activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 angularVelocity) {
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry || entry->info.kinematic) return;
    // Here a frozen axis is set to zero, while SetVelocity keeps its current value.
    entry->body->setAngularVelocity(ToBt(angularVelocity) * entry->body->getAngularFactor());
    entry->body->activate(true);
}

// The velocity of the shape's centre. For a turning body whose shape is offset, the owner's origin
// moves differently.
glm::vec3 PhysicsWorld::GetVelocity(BodyId id) const {
    const BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    return entry ? ToGlm(entry->body->getLinearVelocity()) : glm::vec3(0.0f);
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
    const BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    return entry ? ToGlm(entry->body->getAngularVelocity()) : glm::vec3(0.0f);
}

Pose PhysicsWorld::GetBodyPose(BodyId id) const {
    const BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry) return {};
    const btTransform owner = impl_->OwnerTransform(*entry);
    return Pose{ToGlm(owner.getOrigin()), ToGlm(owner.getRotation())};
}

// For a dynamic body this is a jump. A kinematic body is moved this way before each Step, and its
// speed follows from the distance covered.
void PhysicsWorld::SetBodyPose(BodyId id, const Pose& pose) {
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry) return;
    impl_->SetBodyTransform(*entry, ToBt(pose.position, pose.rotation));
}

bool PhysicsWorld::IsKinematic(BodyId id) const {
    const BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    return entry && entry->info.kinematic;
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    // A body that is merely about to fall asleep still counts as awake.
    return entry && entry->body->getActivationState() == ISLAND_SLEEPING;
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->bodies.Find(id) != nullptr; }

// --- joints ----------------------------------------------------------------------------------

JointId PhysicsWorld::AddJoint(const JointDesc& desc) {
    Impl& w = *impl_;
    BodyEntry* a = w.bodies.Find(desc.bodyA);
    BodyEntry* b = desc.bodyB.IsSet() ? w.bodies.Find(desc.bodyB) : nullptr;
    assert(a && "AddJoint: bodyA must be a live body");
    assert((!desc.bodyB.IsSet() || b) && "AddJoint: bodyB is not a live body");
    if (!a || (desc.bodyB.IsSet() && !b)) return {};

    // One world space frame at the anchor, expressed below in the space of each body. Both copies
    // coincide at this moment, so the pose the bodies have now becomes the joint's rest pose and
    // limits are measured from it. Place the bodies first.
    const btTransform anchor(FrameAlong(ToBt(desc.axis)), ToBt(desc.anchor));
    const btTransform inA = a->body->getWorldTransform().inverse() * anchor;
    // Without a second body the frame stays in world space.
    const btTransform inB = b ? b->body->getWorldTransform().inverse() * anchor : anchor;

    auto entry = std::make_unique<JointEntry>();
    entry->bodyA = desc.bodyA;
    entry->bodyB = desc.bodyB;
    switch (desc.kind) {
        case JointKind::ConeTwist: {
            std::unique_ptr<btConeTwistConstraint> cone =
                b ? std::make_unique<btConeTwistConstraint>(*a->body, *b->body, inA, inB)
                  : std::make_unique<btConeTwistConstraint>(*a->body, inA);
            cone->setLimit(desc.swingSpan1, desc.swingSpan2, desc.twistSpan);
            entry->constraint = std::move(cone);
            break;
        }
        case JointKind::Hinge: {
            // Bullet's hinge turns about the frame's z axis.
            const btMatrix3x3 basis = FrameAlong(ToBt(desc.axis));
            // Reorders the columns from (x, y, z) to (y, z, x), which puts the joint axis third. A
            // cyclic shift keeps the frame right-handed; swapping just two columns would mirror
            // it.
            const btMatrix3x3 zAlong(basis[0][1], basis[0][2], basis[0][0], basis[1][1], basis[1][2],
                                     basis[1][0], basis[2][1], basis[2][2], basis[2][0]);
            const btTransform hingeFrame(zAlong, ToBt(desc.anchor));
            const btTransform hingeA = a->body->getWorldTransform().inverse() * hingeFrame;
            std::unique_ptr<btHingeConstraint> hinge =
                b ? std::make_unique<btHingeConstraint>(*a->body, *b->body, hingeA,
                                                        b->body->getWorldTransform().inverse() * hingeFrame)
                  : std::make_unique<btHingeConstraint>(*a->body, hingeA);
            hinge->setLimit(desc.lowerAngle, desc.upperAngle);
            entry->constraint = std::move(hinge);
            break;
        }
    }
    const JointId id = w.joints.Insert(std::move(entry));
    a->joints.push_back(id);
    if (b) b->joints.push_back(id);
    JointEntry* joint = w.joints.Find(id);
    // If either body is out, the joint is only recorded, and SetJointsInWorld adds it once both
    // are in.
    if (a->inWorld && (!b || b->inWorld)) {
        w.world.addConstraint(joint->constraint.get(), true);
        joint->inWorld = true;
    }
    // Joined bodies at rest must wake up to feel the joint.
    a->body->activate(true);
    if (b) b->body->activate(true);
    return id;
}

void PhysicsWorld::RemoveJoint(JointId id) {
    Impl& w = *impl_;
    std::unique_ptr<JointEntry> joint = w.joints.Remove(id);
    assert(joint && "RemoveJoint: unknown joint");
    if (!joint) return;
    // The constraint is freed when this method returns, so the world has to drop it first.
    if (joint->inWorld) w.world.removeConstraint(joint->constraint.get());
    for (BodyId bodyId : {joint->bodyA, joint->bodyB})
        if (BodyEntry* body = w.bodies.Find(bodyId)) {
            std::erase(body->joints, id);
            // A body that was held at rest by the joint has to wake up, or it would hang in place.
            body->body->activate(true);
        }
}

bool PhysicsWorld::IsValid(JointId id) const { return impl_->joints.Find(id) != nullptr; }

// --- stepping --------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    assert(dt >= 0.0f);
    Impl& w = *impl_;
    w.OptimizeIfNeeded();
    const double fixed = w.settings.fixedTimeStep;
    // Negative time counts as zero. The sum is kept in double so that small remainders do not
    // drift.
    w.accumulator += std::max(0.0f, dt);
    int steps = 0;
    // The small tolerance keeps a frame time equal to the fixed step from landing just short of it.
    while (w.accumulator + 1e-7 >= fixed && steps < w.settings.maxSubSteps) {
        // With zero as the sub-step count Bullet runs exactly one step of the given length and
        // keeps no time of its own, so this accumulator is the only clock.
        w.world.stepSimulation(static_cast<btScalar>(fixed), 0, static_cast<btScalar>(fixed));
        w.accumulator -= fixed;
        ++steps;
    }
    // After a long frame the whole steps still owed are dropped and just the fraction is kept.
    // With a step of 0.02 and at most 5 steps, 0.25 leaves 0.15 and then 0.01, so the simulation
    // slows down instead of falling ever further behind.
    if (w.accumulator >= fixed) w.accumulator = std::fmod(w.accumulator, fixed);
    // The tolerance above can let a step run slightly early and leave a tiny negative remainder.
    w.accumulator = std::max(0.0, w.accumulator);
    // Once per call, after the last step, and also when no step was due, since objects may have
    // been moved by hand in the meantime.
    w.RefreshAllTriggers();
}

// The entries stem from the tracker updates in Move and Step, so fetch them after those calls.
std::vector<TriggerEntry> PhysicsWorld::CollectTriggerEntries() { return impl_->tracker.TakeEntries(); }

}  // namespace hh
