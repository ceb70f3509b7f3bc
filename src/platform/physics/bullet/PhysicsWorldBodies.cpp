/*
 * Each body has a stored description, and Bullet's flags, mass, factors and damping are derived
 * from it, so a setter changes the description first and lets a rebuild carry it over. Setters
 * that affect pairs or mass hand ChangeBody a lambda that returns false when the value is already
 * current. Poses passed in and out belong to the owner; the Bullet body sits at that pose times
 * the shape's offset. Joints leave the world before their body and return after it, and a running
 * count of dynamic bodies switches the broadphase's deferred pair search.
 */
#include "platform/physics/PhysicsWorld.h"

// Rigid bodies: the only objects in Bullet's simulated list. Every change of settings goes through
// ApplyBodyState, which takes the body out of the world and puts it back in.

#include <algorithm>
#include <cassert>

#include "platform/physics/bullet/PhysicsWorldImpl.h"

namespace hh {
namespace {

// Bullet needs a positive mass for a dynamic body.
constexpr float kMinMass = 1e-4f;
// A body without a shape turns like a solid ball (inertia 2/5 m r^2) of radius 0.1.
constexpr float kSolidBallInertiaFactor = 0.4f;
constexpr float kShapelessRadiusSquared = 0.01f;
// Continuous collision: a body moving more than this share of its smallest half extent in one step
// is swept, as a sphere of this share of it, so that a fast small body does not pass through thin
// ground.
constexpr float kCcdMotionShare = 0.5f;
constexpr float kCcdSphereShare = 0.4f;

}  // namespace

// --- body state -----------------------------------------------------------------------------

void PhysicsWorld::Impl::ApplyBodyState(BodyEntry& entry) {
    btRigidBody& body = *entry.body;
    if (entry.inWorld) {
        // Joints go first, so that Bullet holds no constraint whose body has left the world.
        SetJointsInWorld(entry, false);
        RemoveFromWorld(entry);
    }
    const RigidBodyDesc& desc = entry.desc;
    // The removal above still needed the old kinematic flag: dynamicBodiesInWorld must go down for
    // the same state it went up for. Only now may info take the new values.
    entry.info.layer = desc.layer;
    entry.info.trigger = desc.isTrigger;
    entry.info.kinematic = desc.isKinematic;

    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (desc.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (desc.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);

    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // Zero mass tells Bullet that no force moves the body. The mass in desc is left alone, so a
    // kinematic body gets it back when it turns dynamic.
    const float mass = desc.isKinematic ? 0.0f : std::max(desc.mass, kMinMass);
    if (mass > 0.0f) {
        // An empty shape has no inertia to compute, so the ball formula stands in: mass 2 gives
        // 0.4 * 2 * 0.01 = 0.008 on each axis.
        if (desc.shape.kind == ShapeKind::None)
            inertia =
                btVector3(1.0f, 1.0f, 1.0f) * (kSolidBallInertiaFactor * mass * kShapelessRadiusSquared);
        else
            entry.shape->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();

    // A frozen axis gets factor 0 and a free one 1. The velocity setters below multiply by these
    // same factors.
    body.setLinearFactor(btVector3(desc.freezePosition.x ? 0.0f : 1.0f, desc.freezePosition.y ? 0.0f : 1.0f,
                                   desc.freezePosition.z ? 0.0f : 1.0f));
    body.setAngularFactor(btVector3(desc.freezeRotation.x ? 0.0f : 1.0f, desc.freezeRotation.y ? 0.0f : 1.0f,
                                    desc.freezeRotation.z ? 0.0f : 1.0f));

    // addRigidBody gives a dynamic body the world's gravity unless this flag is set, which would
    // undo the zero vector set below.
    int bodyFlags = body.getFlags();
    if (desc.useGravity)
        bodyFlags &= ~BT_DISABLE_WORLD_GRAVITY;
    else
        bodyFlags |= BT_DISABLE_WORLD_GRAVITY;
    body.setFlags(bodyFlags);
    body.setGravity(desc.useGravity ? ToBt(settings.gravity) : btVector3(0.0f, 0.0f, 0.0f));

    body.setFriction(desc.friction);
    body.setRestitution(desc.restitution);
    body.setDamping(desc.linearDamping, desc.angularDamping);
    body.setSleepingThresholds(desc.linearSleepThreshold, desc.angularSleepThreshold);

    if (desc.isKinematic) {
        body.setLinearVelocity(btVector3(0.0f, 0.0f, 0.0f));
        body.setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        // Kept awake, because a kinematic body is moved from outside and must not be put to sleep.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // The plain setter does not replace DISABLE_DEACTIVATION, so a body that was kinematic
        // could never sleep again without the forced call. activate then restarts its sleep timer.
        body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }

    // Fast small bodies (a falling bone) are swept so that they cannot pass through thin ground.
    const glm::vec3 extents =
        desc.shape.kind == ShapeKind::Box ? desc.shape.halfExtents : glm::vec3(desc.shape.radius);
    // A box with half extents 0.1, 0.3, 0.1 yields 0.1: it is swept once it moves more than 0.05
    // in a step, as a sphere of radius 0.04. Shapes other than boxes use their radius.
    const float smallest = std::min({extents.x, extents.y, extents.z});
    body.setCcdMotionThreshold(smallest * kCcdMotionShare);
    body.setCcdSweptSphereRadius(smallest * kCcdSphereShare);

    // A disabled body takes all settings but stays out, and so do its joints. Enabling it runs
    // this method again.
    if (!entry.info.enabled) return;
    AddToWorld(entry);
    SetJointsInWorld(entry, true);
}

// Expects entry.info to be up to date, since the count and the pair filter both read it. Kinematic
// bodies are not counted, because PairFilter accepts no pair without a dynamic body.
void PhysicsWorld::Impl::AddToWorld(BodyEntry& entry) {
    // The first dynamic body makes pairs possible: from now on a moved proxy looks for them at once,
    // as Bullet does by default, before the body itself goes in and finds its own.
    if (entry.info.IsDynamicBody() && dynamicBodiesInWorld++ == 0) broadphase.m_deferedcollide = false;
    // The mask is copied into the proxy here, so a later change to layerMasks reaches the body
    // only when it is added again, as SetLayersCollide does.
    world.addRigidBody(entry.body.get(), LayerBit(entry.desc.layer),
                       static_cast<int>(layerMasks[entry.desc.layer]));
    entry.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(BodyEntry& entry) {
    world.removeRigidBody(entry.body.get());
    entry.inWorld = false;
    // With the last dynamic body gone no pair can form, so moved proxies may put off their search
    // again.
    if (entry.info.IsDynamicBody() && --dynamicBodiesInWorld == 0) broadphase.m_deferedcollide = true;
}

// Swaps the shape while keeping the owner's pose. The body must be out of the world, because its
// proxy and contacts were made for the old shape.
void PhysicsWorld::Impl::RebuildBodyShape(BodyEntry& entry) {
    const ShapeDesc& shape = entry.desc.shape;
    // Read with the old offset before it is overwritten; the last line writes the same owner pose
    // back with the new offset.
    const btTransform owner = OwnerTransform(entry);
    entry.shape = MakeShape(shape);
    entry.shapeOffset = ShapeOffset(shape);
    entry.body->setCollisionShape(entry.shape.get());
    SetBodyTransform(entry, owner);
}

// --- the public calls -----------------------------------------------------------------------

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
    // Mass 0 is a placeholder: ApplyBodyState sets the real mass and inertia before the body
    // enters the world. There is no motion state, so transforms are read from and written to the
    // body directly.
    btRigidBody::btRigidBodyConstructionInfo construction(0.0f, nullptr, entry->shape.get());
    entry->body = std::make_unique<btRigidBody>(construction);
    const btTransform transform = ToBt(desc.pose.position, desc.pose.rotation) * entry->shapeOffset;
    entry->body->setWorldTransform(transform);
    // Bullet derives a kinematic body's velocity from the gap between this transform and the world
    // transform. Left at identity, it would make the first step look like a jump from the origin.
    entry->body->setInterpolationWorldTransform(transform);
    BodyEntry* raw = entry.get();
    const BodyId id = w.bodies.Insert(std::move(entry));
    raw->info.index = id.index;
    // Must be set before the body enters the broadphase, since PairFilter lets through objects
    // without it. The entry lives on the heap, so the address of info outlasts the move into the
    // table.
    raw->body->setUserPointer(&raw->info);
    w.ApplyBodyState(*raw);
    return id;
}

void PhysicsWorld::RemoveRigidBody(BodyId id) {
    Impl& w = *impl_;
    BodyEntry* entry = w.bodies.Find(id);
    assert(entry && "RemoveRigidBody: unknown body");
    if (!entry) return;
    // A copy, so that RemoveJoint may edit the body's own list during the loop.
    const std::vector<JointId> attached = entry->joints;
    for (JointId joint : attached) RemoveJoint(joint);
    if (entry->inWorld) w.RemoveFromWorld(*entry);
    // The tracker is told while info still exists; the next call ends the entry.
    w.tracker.Forget(entry->info);
    w.bodies.Remove(id);
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.desc.isKinematic == kinematic) return false;
        entry.desc.isKinematic = kinematic;
        if (!kinematic) {
            // A body let go starts from rest where it stands.
            entry.body->setInterpolationWorldTransform(entry.body->getWorldTransform());
            // Bullet has given the moved kinematic body a velocity from its last move, which would
            // fling it on release.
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
    // The body comes out here rather than in ApplyBodyState, because the shape must not change
    // under a live proxy. ApplyBodyState then finds it already out, works out inertia and sweep
    // sizes for the new shape, and puts body and joints back.
    if (entry->inWorld) {
        w.SetJointsInWorld(*entry, false);
        w.RemoveFromWorld(*entry);
    }
    entry->desc.shape = shape;
    w.RebuildBodyShape(*entry);
    w.ApplyBodyState(*entry);
}

void PhysicsWorld::SetBodyTrigger(BodyId id, bool isTrigger) {
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.desc.isTrigger == isTrigger) return false;
        entry.desc.isTrigger = isTrigger;
        // Overlaps recorded under the old role no longer apply: RefreshAllTriggers looks at bodies
        // only while they are not triggers.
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
        // This flag lives in info, not desc; ApplyBodyState reads it last to decide whether the
        // body goes back in.
        entry.info.enabled = enabled;
        if (!enabled) impl_->tracker.Forget(entry.info);
        return true;
    });
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    assert(mass > 0.0f);
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.desc.mass == mass) return false;
        // On a kinematic body the new mass is only stored and takes effect once the body turns
        // dynamic.
        entry.desc.mass = mass;
        return true;
    });
}

void PhysicsWorld::SetDamping(BodyId id, float linear, float angular) {
    assert(linear >= 0.0f && linear <= 1.0f && angular >= 0.0f && angular <= 1.0f);
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry) return;
    // Damping affects neither pairs nor mass, so the body stays in the world and its sleep state
    // is untouched. desc is updated too, or the next ApplyBodyState would restore the old values.
    entry->desc.linearDamping = linear;
    entry->desc.angularDamping = angular;
    entry->body->setDamping(linear, angular);
}

void PhysicsWorld::SetSleepThresholds(BodyId id, float linear, float angular) {
    assert(linear >= 0.0f && angular >= 0.0f);
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry) return;
    entry->desc.linearSleepThreshold = linear;
    entry->desc.angularSleepThreshold = angular;
    entry->body->setSleepingThresholds(linear, angular);
}

void PhysicsWorld::SetBodyOwner(BodyId id, uint64_t owner) {
    impl_->ChangeBody(id, [&](BodyEntry& entry) {
        if (entry.info.owner == owner) return false;
        // The pair filter compares owners through SameCharacter, so existing pairs have to be
        // filtered again after this.
        entry.info.owner = owner;
        return true;
    });
}

void PhysicsWorld::SetBodyUser(BodyId id, uint64_t user) {
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (entry) entry->info.user = user;
}

void PhysicsWorld::AddVelocityChange(BodyId id, glm::vec3 deltaVelocity) {
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry || entry->info.kinematic) return;
    btRigidBody& body = *entry->body;
    // Mass plays no part. With y frozen, a change of (3, 4, 0) adds (3, 0, 0).
    body.setLinearVelocity(body.getLinearVelocity() + ToBt(deltaVelocity) * body.getLinearFactor());
    body.activate(true);
}

void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry || entry->info.kinematic) return;
    btRigidBody& body = *entry->body;
    const btVector3 factor = body.getLinearFactor();
    // Frozen axes keep their present velocity: with factor (1, 0, 1), a current (0, -2, 0) and a
    // requested (3, 5, 0) give (3, -2, 0).
    const btVector3 kept = body.getLinearVelocity() * (btVector3(1.0f, 1.0f, 1.0f) - factor);
    body.setLinearVelocity(ToBt(velocity) * factor + kept);
    body.activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 angularVelocity) {
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry || entry->info.kinematic) return;
    // Unlike SetVelocity, this sets the spin about a frozen axis to zero.
    entry->body->setAngularVelocity(ToBt(angularVelocity) * entry->body->getAngularFactor());
    entry->body->activate(true);
}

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
    // Takes the shape's offset back out, so the caller gets the pose in the terms it passed in.
    const btTransform owner = impl_->OwnerTransform(*entry);
    return Pose{ToGlm(owner.getOrigin()), ToGlm(owner.getRotation())};
}

void PhysicsWorld::SetBodyPose(BodyId id, const Pose& pose) {
    BodyEntry* entry = impl_->bodies.Find(id);
    assert(entry);
    if (!entry) return;
    // ToBt normalises the rotation, so the caller's quaternion need not be of unit length.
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

}  // namespace hh
