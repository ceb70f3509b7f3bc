/*
 * Adds, changes and removes colliders by handle. AddCollider builds an entry that owns the shape
 * and the Bullet object, files it in the slot map and then gives it a broadphase proxy; the
 * setters find the entry and bring its object, info and proxy back into line. A null broadphase
 * handle marks a disabled collider: changes to it are only stored, and enabling it builds a proxy
 * from what was stored. The tracker's remembered overlaps are dropped on removal, on disabling and
 * when the trigger flag changes.
 */
#include "platform/physics/PhysicsWorld.h"

// Static solids and triggers: broadphase proxies only, never in Bullet's list of simulated
// objects, so that nothing pushes them and a step does not walk them.

#include <cassert>

#include "platform/physics/bullet/PhysicsWorldImpl.h"

namespace hh {

ColliderId PhysicsWorld::AddCollider(const ColliderDesc& desc) {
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
    // The object sits at the shape's centre, not at the owner's pose: a pose at (10, 0, 0) without
    // rotation and a shape centre of (0, 1, 0) put it at (10, 1, 0).
    object.setWorldTransform(ToBt(desc.pose.position, desc.pose.rotation) * entry->shapeOffset);
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                             (desc.isTrigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    object.setActivationState(ISLAND_SLEEPING);
    // The slot index is known only after Insert, which takes the entry away. The entry itself
    // stays where it is on the heap, so raw and the user pointer to its info hold until removal.
    ColliderEntry* raw = entry.get();
    const ColliderId id = w.colliders.Insert(std::move(entry));
    raw->info.index = id.index;
    object.setUserPointer(&raw->info);
    // Needs the shape and transform set above, since InsertProxy takes the bounds from them.
    w.InsertProxy(object, desc.layer);
    // Feeds OptimizeIfNeeded, whose threshold is max(32, colliders / 8): with 400 colliders, 50
    // additions.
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
    // The local now owns the entry, so the object outlives its proxy and is freed on return.
    std::unique_ptr<ColliderEntry> entry = w.colliders.Remove(id);
    assert(entry && "RemoveCollider: unknown collider");
    if (!entry) return;
    w.tracker.Forget(entry->info);
    w.RemoveProxy(*entry->object);
}

void PhysicsWorld::SetColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation) {
    ColliderEntry* entry = impl_->colliders.Find(id);
    assert(entry);
    if (!entry) return;
    entry->object->setWorldTransform(ToBt(position, rotation) * entry->shapeOffset);
    // Does nothing while disabled; the bounds are then worked out from this transform when the
    // proxy is inserted.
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
    const bool present = entry->object->getBroadphaseHandle() != nullptr;
    if (present) w.RemoveProxy(*entry->object);
    entry->desc = shape;
    entry->shape = MakeShape(shape, kStaticBoxMargin);
    entry->shapeOffset = ShapeOffset(shape);
    // The assignment to entry->shape has already freed the old shape, so the object must get the
    // new one before anything reads its bounds.
    entry->object->setCollisionShape(entry->shape.get());
    // The owner's pose stays put while the offset changes: an object at (10, 1, 0) with old centre
    // (0, 1, 0) has its owner at (10, 0, 0), and a new centre (0, 2, 0) moves it to (10, 2, 0).
    entry->object->setWorldTransform(owner * entry->shapeOffset);
    if (present) w.InsertProxy(*entry->object, entry->info.layer);
}

void PhysicsWorld::SetColliderHalfExtents(ColliderId id, glm::vec3 halfExtents) {
    const ColliderEntry* entry = impl_->colliders.Find(id);
    assert(entry);
    if (!entry) return;
    // Starting from a copy keeps the shape's centre and rotation, whatever kind it was before.
    ShapeDesc shape = entry->desc;
    shape.kind = ShapeKind::Box;
    shape.halfExtents = halfExtents;
    SetColliderShape(id, shape);
}

void PhysicsWorld::SetColliderTrigger(ColliderId id, bool isTrigger) {
    Impl& w = *impl_;
    ColliderEntry* entry = w.colliders.Find(id);
    assert(entry);
    // An unchanged flag must stop here: going on would forget the overlaps, and movers already
    // inside would count as entering again.
    if (!entry || entry->info.trigger == isTrigger) return;
    // The pair filter reads this flag when pairs are made, so the proxy is made afresh.
    w.tracker.Forget(entry->info);
    const bool present = entry->object->getBroadphaseHandle() != nullptr;
    if (present) w.RemoveProxy(*entry->object);
    entry->info.trigger = isTrigger;
    int flags = entry->object->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    entry->object->setCollisionFlags(flags);
    if (present) w.InsertProxy(*entry->object, entry->info.layer);
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    Impl& w = *impl_;
    ColliderEntry* entry = w.colliders.Find(id);
    assert(entry);
    // Also guards the proxy: a second InsertProxy would overwrite the handle and strand the first
    // proxy in the broadphase.
    if (!entry || entry->info.enabled == enabled) return;
    entry->info.enabled = enabled;
    if (enabled) {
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
    // Stored even without a proxy, because enabling the collider passes info.layer to InsertProxy.
    entry->info.layer = layer;
    if (btBroadphaseProxy* proxy = entry->object->getBroadphaseHandle()) {
        proxy->m_collisionFilterGroup = LayerBit(layer);
        proxy->m_collisionFilterMask = static_cast<int>(w.layerMasks[layer]);
    }
}

void PhysicsWorld::SetColliderOwner(ColliderId id, uint64_t owner) {
    Impl& w = *impl_;
    ColliderEntry* entry = w.colliders.Find(id);
    assert(entry);
    if (!entry || entry->info.owner == owner) return;
    entry->info.owner = owner;
    if (!entry->object->getBroadphaseHandle()) return;
    // Removal drops the pairs made under the old owner, and the new proxy lets them be found
    // afresh. The tracker is left alone, so a mover already inside makes no new entry.
    w.RemoveProxy(*entry->object);
    w.InsertProxy(*entry->object, entry->info.layer);
}

// Disabled colliders are still valid and counted, as disabling leaves them in the slot map.
bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->colliders.Find(id) != nullptr; }

size_t PhysicsWorld::ColliderCount() const { return impl_->colliders.Size(); }

}  // namespace hh
