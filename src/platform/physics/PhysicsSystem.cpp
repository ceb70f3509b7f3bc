/*
 * Keeps the scene's physics components and a physics world in step. Components register through
 * the Add and Remove calls, which also set or clear their system_ pointer. Moved components are
 * queued through MarkDirty; RunFrame then syncs the queue into the world, makes pending joints,
 * steps, writes body poses back to the transforms and delivers trigger entries. World objects
 * carry a collider's key rather than its pointer, and FindCollider maps it back, so a result for a
 * collider that has since been unregistered resolves to null.
 */
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/frame/FrameHost.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"

namespace hh {
namespace {

int LayerOf(const GameObject& object) {
    assert(object.layer >= 0 && object.layer < kLayerCount && "an object's layer must be 0..31");
    // Where asserts are compiled out, a bad layer is clamped instead: 40 becomes 31 and -2 becomes
    // 0.
    return std::clamp(object.layer, 0, kLayerCount - 1);
}

Pose PoseOf(const Transform& transform) { return Pose{transform.position(), transform.rotation()}; }

// Equal but for the rounding of a round trip through a parent's frame.
constexpr float kSamePositionSquared = 1e-8f;
// The dot of two unit quaternions is the cosine of half the angle between them, so this allows
// about 0.0028 radians (0.16 degrees). The squared position limit allows 0.0001 units.
constexpr float kSameRotationDot = 1.0f - 1e-6f;

// The absolute value is needed because q and -q are the same rotation, though their dot is -1.
bool SamePose(const Pose& a, const Pose& b) {
    const glm::vec3 d = a.position - b.position;
    return glm::dot(d, d) < kSamePositionSquared &&
           std::abs(glm::dot(a.rotation, b.rotation)) > kSameRotationDot;
}

// Objects under a character controller are its own parts (its body's bones, what it carries): the
// world keeps them from blocking or shoving it. The tag is the controller's key.
uint64_t OwnerOf(const GameObject& object, const PhysicsSystem& system) {
    // The walk starts at the object itself and ends at the nearest registered controller. One that
    // is not registered is passed over, and the search goes on upwards.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto* character = t->gameObject().GetComponent<CharacterController>();
        if (character && system.FindCollider(character->key()) == character) return character->key();
    }
    return 0;
}

// Hands `argument` to OnTriggerEnter of every component on the receiver's object. Handlers may
// reparent, deactivate or destroy anything, so the component list is a snapshot of weak handles
// and every step checks that both sides still stand.
void SendTriggerEnter(const Ref<Collider>& receiver, const Ref<Collider>& argument) {
    Collider* self = receiver.get();
    if (!self || !argument) return;
    GameObject& object = self->gameObject();
    if (object.isDestroying() || !object.activeInHierarchy()) return;
    std::vector<Ref<Component>> components;
    components.reserve(object.components().size());
    for (const auto& component : object.components()) components.emplace_back(component.get());
    for (const Ref<Component>& component : components) {
        Component* target = component.get();
        Collider* other = argument.get();
        // Losing the argument or the receiver's object ends the whole delivery, while a component
        // that is gone is skipped and the rest still get the call.
        if (!other || object.isDestroying() || !object.activeInHierarchy()) return;
        if (!target || target->isDestroying()) continue;
        target->OnTriggerEnter(*other);
    }
}

}  // namespace

PhysicsSystem::PhysicsSystem(const PhysicsWorldSettings& settings) : world_(settings) {}

PhysicsSystem::~PhysicsSystem() {
    // Components still registered (their scene outlives the engine's systems) let go of the world.
    for (auto& [key, collider] : colliders_) {
        collider->transform().RemoveWatcher(*collider);
        // With system_ null, the collider's later OnDisable or destructor skips its call to
        // RemoveCollider, which would otherwise reach into a destroyed system.
        collider->system_ = nullptr;
        collider->body_ = nullptr;
    }
    for (Rigidbody* body : bodies_) {
        body->transform().RemoveWatcher(*body);
        body->system_ = nullptr;
        body->collider_ = nullptr;
    }
    for (Joint* joint : joints_) joint->system_ = nullptr;
}

PhysicsSystem* PhysicsSystem::Current() {
    FrameHost* engine = FrameHost::Current();
    return engine ? engine->GetSystem<PhysicsSystem>() : nullptr;
}

// Calling this again returns the system already there, and the settings passed the second time are
// ignored.
PhysicsSystem& PhysicsSystem::Install(FrameHost& engine, const PhysicsWorldSettings& settings) {
    if (PhysicsSystem* existing = engine.GetSystem<PhysicsSystem>()) return *existing;
    return engine.AddSystem<PhysicsSystem>(settings);
}

Collider* PhysicsSystem::FindCollider(uint64_t key) const {
    const auto found = colliders_.find(key);
    return found == colliders_.end() ? nullptr : found->second;
}

// --- colliders -------------------------------------------------------------------------------

void PhysicsSystem::AddCollider(Collider& collider) {
    assert(!collider.system_);
    if (collider.system_) return;
    collider.system_ = this;
    // A key is given per registration, so a collider that is disabled and enabled again comes back
    // under a new one. It must be set before the branches below, which hand it to the world.
    collider.key_ = nextKey_++;
    colliders_[collider.key_] = &collider;
    collider.transform().AddWatcher(collider);

    // A character is its own kind of world object, with its key as both user and owner. It returns
    // early so that it never becomes a static collider or a body's shape.
    if (auto* character = dynamic_cast<CharacterController*>(&collider)) {
        CharacterDesc desc;
        desc.settings = character->settings_;
        desc.position = character->CapsuleCentre();
        desc.layer = LayerOf(collider.gameObject());
        desc.user = collider.key_;
        desc.owner = collider.key_;
        character->id_ = world_.AddCharacter(desc);
        character->last_ = {};
        // Parts already in the world become its own.
        for (Collider* part : collider.gameObject().GetComponentsInChildren<Collider>(true))
            if (part->system_ == this && part->static_.IsSet())
                world_.SetColliderOwner(part->static_, collider.key_);
        // Bodies and static colliders that register later find their owner through OwnerOf
        // instead, so either order of enabling works.
        for (Rigidbody* part : collider.gameObject().GetComponentsInChildren<Rigidbody>(true))
            if (part->system_ == this) world_.SetBodyOwner(part->id_, collider.key_);
        return;
    }
    Rigidbody* body = collider.gameObject().GetComponent<Rigidbody>();
    // A body takes a single collider as its shape. When it already has one, a further collider on
    // the same object is added as a static one.
    if (body && body->system_ == this && !body->collider_) {
        AttachToBody(collider, *body);
    } else {
        AddStatic(collider);
    }
}

// transformGone is set from the collider's destructor: the transform must not be touched then, so
// the watcher is left alone and no replacement shape is sought for the body.
void PhysicsSystem::RemoveCollider(Collider& collider, bool transformGone) {
    if (collider.system_ != this) return;
    if (!transformGone) collider.transform().RemoveWatcher(collider);
    // The dirty list holds raw pointers, so a queued collider has to leave it before it goes away.
    if (collider.dirty_) std::erase(dirtyColliders_, &collider);
    collider.dirty_ = false;

    if (auto* character = dynamic_cast<CharacterController*>(&collider)) {
        world_.RemoveCharacter(character->id_);
        character->id_ = {};
        character->last_ = {};
    } else if (collider.body_) {
        DetachFromBody(collider, /*lookForAnother=*/!transformGone);
    } else if (collider.static_.IsSet()) {
        world_.RemoveCollider(collider.static_);
        collider.static_ = {};
    }
    // The map entry is found by the key, so key_ is cleared after the erase.
    colliders_.erase(collider.key_);
    collider.system_ = nullptr;
    collider.key_ = 0;
}

void PhysicsSystem::AddStatic(Collider& collider) {
    const Transform& transform = collider.transform();
    // The scale the shape was built for is remembered, so that SyncCollider can tell a mere move
    // from a change of size.
    collider.syncedScale_ = transform.lossyScale();
    ColliderDesc desc;
    desc.shape = collider.LocalShape(collider.syncedScale_);
    desc.pose = PoseOf(transform);
    desc.isTrigger = collider.isTrigger_;
    desc.layer = LayerOf(collider.gameObject());
    desc.user = collider.key_;
    desc.owner = OwnerOf(collider.gameObject(), *this);
    collider.static_ = world_.AddCollider(desc);
}

void PhysicsSystem::AttachToBody(Collider& collider, Rigidbody& body) {
    // The static version goes first; otherwise the same volume would be in the world twice, once
    // moving with the body and once left behind.
    if (collider.static_.IsSet()) {
        world_.RemoveCollider(collider.static_);
        collider.static_ = {};
    }
    collider.body_ = &body;
    body.collider_ = &collider;
    world_.SetBodyShape(body.id_, collider.LocalShape(collider.transform().lossyScale()));
    world_.SetBodyTrigger(body.id_, collider.isTrigger_);
    // The body answers queries and triggers under its collider's key, so hits on it resolve to the
    // collider.
    world_.SetBodyUser(body.id_, collider.key_);
}

// Leaves the body in the world without a shape, then, if asked, gives it the first other
// registered collider on its object that can serve. AttachToBody takes that one out of the static
// set.
void PhysicsSystem::DetachFromBody(Collider& collider, bool lookForAnother) {
    Rigidbody* body = collider.body_;
    collider.body_ = nullptr;
    if (!body) return;
    body->collider_ = nullptr;
    ShapeDesc none;
    none.kind = ShapeKind::None;
    world_.SetBodyShape(body->id_, none);
    world_.SetBodyTrigger(body->id_, false);
    world_.SetBodyUser(body->id_, 0);
    if (!lookForAnother) return;
    for (Collider* other : body->gameObject().GetComponents<Collider>()) {
        // The collider being removed still has system_ set and its body_ is already null, so
        // without the identity test it would be attached again.
        if (other == &collider || other->system_ != this || other->body_) continue;
        if (dynamic_cast<CharacterController*>(other)) continue;
        AttachToBody(*other, *body);
        return;
    }
}

void PhysicsSystem::RefreshColliderShape(Collider& collider) {
    if (collider.system_ != this || dynamic_cast<CharacterController*>(&collider)) return;
    if (Rigidbody* body = collider.body_) {
        world_.SetBodyShape(body->id_, collider.LocalShape(collider.transform().lossyScale()));
        world_.SetBodyTrigger(body->id_, collider.isTrigger_);
    } else if (collider.static_.IsSet()) {
        // The last synced scale is used on purpose: if the transform has been rescaled since,
        // SyncCollider sees the difference and rebuilds the shape.
        world_.SetColliderShape(collider.static_, collider.LocalShape(collider.syncedScale_));
        world_.SetColliderTrigger(collider.static_, collider.isTrigger_);
    }
}

// --- bodies ----------------------------------------------------------------------------------

void PhysicsSystem::AddBody(Rigidbody& body) {
    assert(!body.system_);
    if (body.system_) return;
    body.system_ = this;
    bodies_.push_back(&body);
    body.transform().AddWatcher(body);

    RigidBodyDesc desc;
    // The body starts without a shape because its collider may be enabled before or after it. The
    // loop below picks up one already registered; AddCollider handles the other order.
    desc.shape.kind = ShapeKind::None;
    desc.pose = PoseOf(body.transform());
    desc.mass = body.mass_;
    desc.layer = LayerOf(body.gameObject());
    desc.owner = OwnerOf(body.gameObject(), *this);
    body.id_ = world_.AddRigidBody(desc);
    ApplyBodySettings(body);

    for (Collider* collider : body.gameObject().GetComponents<Collider>()) {
        // The first match becomes the shape; colliders after it stay as they are.
        if (collider->system_ != this || collider->body_ || dynamic_cast<CharacterController*>(collider))
            continue;
        AttachToBody(*collider, body);
        break;
    }
}

void PhysicsSystem::RemoveBody(Rigidbody& body, bool transformGone) {
    if (body.system_ != this) return;
    if (!transformGone) body.transform().RemoveWatcher(body);
    if (body.dirty_) std::erase(dirtyBodies_, &body);
    body.dirty_ = false;
    Collider* collider = body.collider_;
    world_.RemoveRigidBody(body.id_);  // its joints go too; their components notice next frame
    std::erase(bodies_, &body);
    body.system_ = nullptr;
    body.id_ = {};
    body.collider_ = nullptr;
    if (!collider) return;
    collider->body_ = nullptr;
    // The collider stays behind as a static one where the body left it.
    if (!transformGone) AddStatic(*collider);
}

// Sends the whole set of settings each time, so one call serves any change. Before registration it
// does nothing, and AddBody calls it once id_ exists.
void PhysicsSystem::ApplyBodySettings(Rigidbody& body) {
    if (body.system_ != this) return;
    const RigidbodyConstraints c = body.constraints_;
    world_.SetMass(body.id_, body.mass_);
    world_.SetDamping(body.id_, body.linearDamping_, body.angularDamping_);
    world_.SetSleepThresholds(body.id_, body.linearSleepThreshold_, body.angularSleepThreshold_);
    world_.SetUseGravity(body.id_, body.useGravity_);
    world_.SetKinematic(body.id_, body.isKinematic_);
    world_.SetFreeze(body.id_,
                     glm::bvec3(HasConstraint(c, RigidbodyConstraints::FreezePositionX),
                                HasConstraint(c, RigidbodyConstraints::FreezePositionY),
                                HasConstraint(c, RigidbodyConstraints::FreezePositionZ)),
                     glm::bvec3(HasConstraint(c, RigidbodyConstraints::FreezeRotationX),
                                HasConstraint(c, RigidbodyConstraints::FreezeRotationY),
                                HasConstraint(c, RigidbodyConstraints::FreezeRotationZ)));
}

// --- joints ----------------------------------------------------------------------------------

void PhysicsSystem::AddJoint(Joint& joint) {
    assert(!joint.system_);
    if (joint.system_) return;
    joint.system_ = this;
    // Nothing is made in the world yet: the bodies may not be registered, so RunFrame tries
    // through TryMakeJoint.
    joints_.push_back(&joint);
}

void PhysicsSystem::RemoveJoint(Joint& joint) {
    if (joint.system_ != this) return;
    // The handle may be stale already, since removing a body takes its joints out of the world.
    if (world_.IsValid(joint.id_)) world_.RemoveJoint(joint.id_);
    std::erase(joints_, &joint);
    joint.system_ = nullptr;
    joint.id_ = {};
}

// Runs for each joint every frame. A live joint returns at once; one whose body has not
// registered, or whose world joint went with a body, is tried again until it can be made.
bool PhysicsSystem::TryMakeJoint(Joint& joint) {
    if (world_.IsValid(joint.id_)) return true;
    Rigidbody* own = joint.gameObject().GetComponent<Rigidbody>();
    if (!own || own->system_ != this) return false;
    Rigidbody* connected = joint.connectedBody.get();
    if (connected && connected->system_ != this) return false;
    const Transform& transform = joint.transform();
    JointDesc desc;
    desc.kind = joint.kind;
    desc.bodyA = own->id_;
    desc.bodyB = connected ? connected->id_ : BodyId{};
    desc.anchor = transform.TransformPoint(joint.anchor);
    // The axis is a direction, so it is rotated but not moved: (0, 1, 0) on an object turned 90
    // degrees about z becomes (-1, 0, 0).
    desc.axis = transform.rotation() * joint.axis;
    desc.swingSpan1 = joint.swingSpan1;
    desc.swingSpan2 = joint.swingSpan2;
    desc.twistSpan = joint.twistSpan;
    desc.lowerAngle = joint.lowerAngle;
    desc.upperAngle = joint.upperAngle;
    joint.id_ = world_.AddJoint(desc);
    return world_.IsValid(joint.id_);
}

// --- frame -----------------------------------------------------------------------------------

void PhysicsSystem::MarkDirty(Collider& collider) {
    // The flag keeps a collider in the list once, however often its transform changes between
    // syncs.
    if (collider.dirty_) return;
    collider.dirty_ = true;
    dirtyColliders_.push_back(&collider);
}

void PhysicsSystem::MarkDirty(Rigidbody& body) {
    if (body.dirty_) return;
    body.dirty_ = true;
    dirtyBodies_.push_back(&body);
}

void PhysicsSystem::SyncCollider(Collider& collider) {
    collider.dirty_ = false;
    if (auto* character = dynamic_cast<CharacterController*>(&collider)) {
        SyncCharacter(*character);
        return;
    }
    // A body's own collider moves with the body.
    if (collider.body_ || !collider.static_.IsSet()) return;
    const Transform& transform = collider.transform();
    const glm::vec3 scale = transform.lossyScale();
    // The shape is rebuilt just for a new scale; a plain move or turn costs a pose update.
    if (scale != collider.syncedScale_) {
        collider.syncedScale_ = scale;
        world_.SetColliderShape(collider.static_, collider.LocalShape(scale));
    }
    world_.SetColliderPose(collider.static_, transform.position(), transform.rotation());
}

void PhysicsSystem::SyncCharacter(CharacterController& character) {
    character.dirty_ = false;
    world_.SetCharacterPosition(character.id_, character.CapsuleCentre());
}

void PhysicsSystem::SyncBody(Rigidbody& body) {
    body.dirty_ = false;
    const Pose pose = PoseOf(body.transform());
    // A dynamic body's transform also changes when a body above it in the hierarchy writes its pose
    // back (a ragdoll's bones). Where it still stands where the world has it, a teleport would only
    // wake it again, every frame, and the body would never come to rest.
    if (!body.isKinematic_ && SamePose(pose, world_.GetBodyPose(body.id_))) return;
    // A kinematic body gets here whenever it is dirty, a dynamic one when its transform has really
    // left the world's pose.
    world_.SetBodyPose(body.id_, pose);
}

void PhysicsSystem::SyncDirty() {
    // Syncing only reads transforms, so the lists cannot grow meanwhile.
    for (Collider* collider : dirtyColliders_)
        if (collider->dirty_) SyncCollider(*collider);
    dirtyColliders_.clear();
    for (Rigidbody* body : dirtyBodies_)
        if (body->dirty_) SyncBody(*body);
    dirtyBodies_.clear();
}

void PhysicsSystem::WriteBackBodies() {
    std::vector<Ref<Rigidbody>> fallen;
    for (Rigidbody* body : bodies_) {
        // A kinematic body takes its pose from the transform, not the reverse, and a sleeping one
        // has no new motion to copy.
        if (body->isKinematic_ || world_.IsSleeping(body->id_)) continue;
        const Pose pose = world_.GetBodyPose(body->id_);
        // The body watches this transform, so the flag is raised around the write to mark the
        // change as the system's own.
        body->writing_ = true;
        body->transform().SetPositionAndRotation(pose.position, pose.rotation);
        body->writing_ = false;
        if (pose.position.y < killPlaneHeight) fallen.emplace_back(body);
    }
    // Deactivation runs the objects' hooks, which take bodies off the list walked above.
    for (const Ref<Rigidbody>& ref : fallen) {
        // Deactivating one object may destroy or unregister a body later in the list, so each is
        // checked again.
        if (Rigidbody* body = ref.get(); body && body->system_ == this) body->gameObject().SetActive(false);
    }
}

void PhysicsSystem::DeliverTriggerEntries() {
    for (const TriggerEntry& entry : world_.CollectTriggerEntries()) {
        // Keys are looked up per entry because handlers for an earlier one may have removed either
        // collider; such an entry is dropped.
        const Ref<Collider> trigger(FindCollider(entry.triggerUser));
        const Ref<Collider> other(FindCollider(entry.otherUser));
        if (!trigger || !other) continue;
        SendTriggerEnter(trigger, other);
        // Both sides are told, the trigger's object first. If its handlers removed either
        // collider, this second call finds an empty reference and does nothing.
        SendTriggerEnter(other, trigger);
    }
}

void PhysicsSystem::RunFrame(Scene&, float deltaTime) {
    // Syncing comes first so that joints are anchored, and the step starts, from the current
    // transforms. Triggers come last, when the transforms already hold the stepped poses and
    // handlers can change the scene without disturbing the walks above.
    SyncDirty();
    for (Joint* joint : joints_) TryMakeJoint(*joint);
    world_.Step(deltaTime);
    WriteBackBodies();
    DeliverTriggerEntries();
}

}  // namespace hh
