#include "platform/physics/PhysicsWorld.h"

// The world as a whole: set-up and tear-down, the shapes that colliders and bodies share, the static
// tree, layers, ray queries, and stepping with the trigger refresh after it. Colliders, characters,
// bodies and joints have their own files; PhysicsWorldImpl.h describes the layout on Bullet and holds
// the small helpers that every move runs (proxies, trigger refresh).

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/physics/bullet/PhysicsWorldImpl.h"

namespace hh {
namespace {

constexpr float kMaxRayDistance = 1.0e5f;

// Slack on the time accumulator, so that a frame time equal to the fixed step does not land just
// short of it.
constexpr double kStepTimeSlack = 1e-7;

// Bullet's box shape rounds its edges by the collision margin, which must stay well inside the box.
// Static boxes keep it small: rounded edges leave a groove at every seam between ground boxes that
// a capsule would dip into.
float BoxMargin(glm::vec3 halfExtents, float preferred) {
    const float smallest = std::min({halfExtents.x, halfExtents.y, halfExtents.z});
    return std::min(preferred, smallest * 0.5f);
}

// Solid objects on the mask's layers. Bullet's convex ray test already passes over a shape that
// contains the ray's origin.
struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, uint32_t mask, bool staticOnly)
        : ClosestRayResultCallback(from, to), mask(mask), staticOnly(staticOnly) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (!object->hasContactResponse()) return false;
        if (staticOnly) {
            const PhysicsObject* info = PhysicsObject::Of(object);
            if (!info || info->kind != PhysicsObjectKind::Collider) return false;
        }
        return (static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
    }

    uint32_t mask;
    bool staticOnly;
};

}  // namespace

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& desc, float boxMargin) {
    switch (desc.kind) {
        case ShapeKind::None:
            return std::make_unique<btEmptyShape>();
        case ShapeKind::Box: {
            assert(desc.halfExtents.x > 0.0f && desc.halfExtents.y > 0.0f && desc.halfExtents.z > 0.0f);
            auto box = std::make_unique<btBoxShape>(ToBt(desc.halfExtents));
            box->setMargin(BoxMargin(desc.halfExtents, boxMargin));
            return box;
        }
        case ShapeKind::Sphere:
            assert(desc.radius > 0.0f);
            return std::make_unique<btSphereShape>(desc.radius);
        case ShapeKind::Capsule: {
            assert(desc.radius > 0.0f);
            const float straight = std::max(0.0f, desc.height - 2.0f * desc.radius);
            return std::make_unique<btCapsuleShape>(desc.radius, straight);
        }
    }
    return std::make_unique<btEmptyShape>();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const PhysicsObject* objectA =
        PhysicsObject::Of(static_cast<const btCollisionObject*>(a->m_clientObject));
    const PhysicsObject* objectB =
        PhysicsObject::Of(static_cast<const btCollisionObject*>(b->m_clientObject));
    if (!objectA || !objectB) return true;
    if (objectA->trigger || objectB->trigger || objectA->SameCharacter(*objectB)) return false;
    return objectA->IsDynamicBody() || objectB->IsDynamicBody();
}

// --- set-up ----------------------------------------------------------------------------------

PhysicsWorld::Impl::Impl(const PhysicsWorldSettings& settings)
    : settings(settings),
      dispatcher(&configuration),
      world(&dispatcher, &broadphase, &solver, &configuration) {
    world.setGravity(ToBt(settings.gravity));
    world.setForceUpdateAllAabbs(false);
    broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
    // The static tree is rebalanced as a whole by OptimizeStatic; the incremental optimiser then
    // only needs a single pass per step.
    broadphase.m_fupdates = 0;
    broadphase.m_deferedcollide = true;  // no dynamic body yet; see AddToWorld
    std::fill(std::begin(layerMasks), std::end(layerMasks), 0xFFFFFFFFu);
}

PhysicsWorld::Impl::~Impl() {
    joints.ForEach([&](JointEntry& joint) {
        if (joint.inWorld) world.removeConstraint(joint.constraint.get());
    });
    bodies.ForEach([&](BodyEntry& body) {
        if (body.inWorld) world.removeRigidBody(body.body.get());
    });
    colliders.ForEach([&](ColliderEntry& collider) { RemoveProxy(*collider.object); });
    characters.ForEach([&](CharacterEntry& character) { RemoveProxy(*character.object); });
}

PhysicsWorld::PhysicsWorld(const PhysicsWorldSettings& settings) : impl_(std::make_unique<Impl>(settings)) {
    assert(settings.fixedTimeStep > 0.0f && settings.maxSubSteps > 0);
}

PhysicsWorld::~PhysicsWorld() = default;

const PhysicsWorldSettings& PhysicsWorld::Settings() const { return impl_->settings; }

// --- triggers --------------------------------------------------------------------------------

void PhysicsWorld::Impl::RefreshAllTriggers() {
    struct Mover {
        const PhysicsObject* info;
        btCollisionObject* object;
        btVector3 min, max;
    };
    std::vector<Mover> movers;
    const auto add = [&](const PhysicsObject& info, btCollisionObject& object) {
        if (!object.getBroadphaseHandle()) return;
        Mover mover{&info, &object, {}, {}};
        object.getCollisionShape()->getAabb(object.getWorldTransform(), mover.min, mover.max);
        movers.push_back(mover);
    };
    characters.ForEach([&](CharacterEntry& character) {
        if (character.info.enabled) add(character.info, *character.object);
    });
    // A sleeping body has not moved since it was last looked at, so its overlaps stand.
    bodies.ForEach([&](BodyEntry& body) {
        if (body.inWorld && !body.info.trigger && body.body->getActivationState() != ISLAND_SLEEPING)
            add(body.info, *body.body);
    });

    // The joint bounds of each character's movers; owner 0 is no character.
    std::vector<std::pair<uint64_t, TriggerGroup>> groups;
    for (const Mover& mover : movers) {
        if (mover.info->owner == 0) continue;
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& group) { return group.first == mover.info->owner; });
        if (found == groups.end()) {
            groups.emplace_back(mover.info->owner, TriggerGroup{mover.min, mover.max, 1, {}, false});
            continue;
        }
        found->second.min.setMin(mover.min);
        found->second.max.setMax(mover.max);
        ++found->second.members;
    }

    for (const Mover& mover : movers) {
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& group) { return group.first == mover.info->owner; });
        if (found == groups.end() || found->second.members < 2) {
            RefreshTriggers(*mover.info, *mover.object);
            continue;
        }
        TriggerGroup& group = found->second;
        if (!group.queried) {
            TriggerProxyCollector collector(group.proxies);
            broadphase.aabbTest(group.min, group.max, collector);
            group.queried = true;
        }
        const btBroadphaseProxy* proxy = mover.object->getBroadphaseHandle();
        TriggerQuery query(mover.object, proxy);
        alignas(16) const btDbvtVolume bounds = btDbvtVolume::FromMM(mover.min, mover.max);
        for (const btBroadphaseProxy* candidate : group.proxies) {
            // The test the tree applies to a leaf in a query of the mover's own bounds.
            if (Intersect(static_cast<const btDbvtProxy*>(candidate)->leaf->volume, bounds))
                query.process(candidate);
        }
        FinishTriggers(*mover.info, *mover.object, query);
    }
}

void PhysicsWorld::Impl::SetCharactersAwake() {
    // A character capsule is kinematic to Bullet, and Bullet wakes every body that touches an awake
    // kinematic object on every step: a body resting against a runner that stands still would never
    // sleep. A capsule is therefore awake only for the step after it moved.
    characters.ForEach([&](CharacterEntry& character) {
        character.object->forceActivationState(character.moved ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        character.moved = false;
    });
}

// --- static tree -----------------------------------------------------------------------------

void PhysicsWorld::Impl::OptimizeStatic() {
    // New proxies wait two broadphase passes before they join the static tree; run those now so
    // the whole static tree is rebuilt balanced.
    for (int i = 0; i < btDbvtBroadphase::STAGECOUNT; ++i) broadphase.calculateOverlappingPairs(&dispatcher);
    broadphase.optimize();
    broadphase.m_fixedleft = 0;  // balanced now: no incremental passes owed
    staticAdded = 0;
}

void PhysicsWorld::OptimizeStatic() { impl_->OptimizeStatic(); }

// --- layers ----------------------------------------------------------------------------------

void PhysicsWorld::SetLayersCollide(int layerA, int layerB, bool collide) {
    assert(layerA >= 0 && layerA < kLayerCount && layerB >= 0 && layerB < kLayerCount);
    Impl& w = *impl_;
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
        if (btBroadphaseProxy* proxy = entry.object->getBroadphaseHandle())
            proxy->m_collisionFilterMask = static_cast<int>(w.layerMasks[entry.info.layer]);
    });
    w.characters.ForEach([&](CharacterEntry& entry) {
        if (!entry.object->getBroadphaseHandle()) return;
        w.RemoveProxy(*entry.object);
        w.InsertProxy(*entry.object, entry.info.layer);
    });
    w.bodies.ForEach([&](BodyEntry& entry) { w.ApplyBodyState(entry); });
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const {
    assert(layerA >= 0 && layerA < kLayerCount && layerB >= 0 && layerB < kLayerCount);
    return (impl_->layerMasks[layerA] & (1u << static_cast<unsigned>(layerB))) != 0;
}

// --- queries ---------------------------------------------------------------------------------

std::optional<RayHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            LayerMask mask) const {
    return Ray(origin, direction, maxDistance, mask, false);
}

std::optional<RayHit> PhysicsWorld::RaycastStatic(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                  LayerMask mask) const {
    return Ray(origin, direction, maxDistance, mask, true);
}

std::optional<RayHit> PhysicsWorld::Ray(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                        LayerMask mask, bool staticOnly) const {
    const float length = glm::length(direction);
    assert(length > 0.0f && "Raycast: direction must not be zero");
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return std::nullopt;
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + direction / length * distance);
    RayCallback callback(from, to, mask.bits, staticOnly);
    impl_->world.rayTest(from, to, callback);
    if (!callback.hasHit()) return std::nullopt;
    const PhysicsObject* info = PhysicsObject::Of(callback.m_collisionObject);
    RayHit hit;
    hit.user = info ? info->user : 0;
    hit.point = ToGlm(callback.m_hitPointWorld);
    hit.normal = ToGlm(callback.m_hitNormalWorld.normalized());
    hit.distance = callback.m_closestHitFraction * distance;
    return hit;
}

// --- stepping --------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
    assert(dt >= 0.0f);
    Impl& w = *impl_;
    w.OptimizeIfNeeded();
    const double fixed = w.settings.fixedTimeStep;
    w.accumulator += std::max(0.0f, dt);
    w.SetCharactersAwake();
    int steps = 0;
    while (w.accumulator + kStepTimeSlack >= fixed && steps < w.settings.maxSubSteps) {
        w.world.stepSimulation(static_cast<btScalar>(fixed), 0, static_cast<btScalar>(fixed));
        w.accumulator -= fixed;
        ++steps;
    }
    if (w.accumulator >= fixed) w.accumulator = std::fmod(w.accumulator, fixed);
    w.accumulator = std::max(0.0, w.accumulator);
    w.RefreshAllTriggers();
}

std::vector<TriggerEntry> PhysicsWorld::CollectTriggerEntries() { return impl_->tracker.TakeEntries(); }

}  // namespace hh
