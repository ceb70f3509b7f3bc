/*
 * Each capsule is a plain collision object whose position is held in the entry's centre; every
 * change is copied to Bullet's transform and then to the broadphase. An enabled character has a
 * proxy and a disabled one has none, so changes of shape or layer take the proxy out and put it
 * back only if it was there. The moved flag set here is consumed by the next Step, which keeps the
 * capsule awake for that step alone.
 */
#include "platform/physics/PhysicsWorld.h"

// Kinematic character capsules: broadphase proxies moved by the CharacterMotor's collide and slide,
// each move followed by a look for the triggers the capsule entered.

#include <algorithm>
#include <cassert>

#include "platform/physics/bullet/CharacterMotor.h"
#include "platform/physics/bullet/PhysicsWorldImpl.h"

namespace hh {
namespace {

// Bullet wants only the straight part between the two caps: height 1.8 with radius 0.3 gives 1.2.
// A height of twice the radius or less gives 0, which is a sphere.
std::unique_ptr<btCapsuleShape> MakeCapsule(const CharacterControllerSettings& settings) {
    assert(settings.radius > 0.0f);
    return std::make_unique<btCapsuleShape>(settings.radius,
                                            std::max(0.0f, settings.height - 2.0f * settings.radius));
}

}  // namespace

CharacterId PhysicsWorld::AddCharacter(const CharacterDesc& desc) {
    assert(desc.layer >= 0 && desc.layer < kLayerCount);
    Impl& w = *impl_;
    auto entry = std::make_unique<CharacterEntry>();
    entry->info =
        PhysicsObject::Make(PhysicsObjectKind::Character, desc.user, desc.owner, desc.layer, false, true);
    entry->settings = desc.settings;
    // Stored already clamped, so that the motor and the shape work from the same height: 0.5 with
    // radius 0.3 becomes 0.6.
    entry->settings.height = std::max(desc.settings.height, 2.0f * desc.settings.radius);
    entry->shape = MakeCapsule(entry->settings);
    entry->centre = ToBt(desc.position);
    entry->object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry->object;
    object.setCollisionShape(entry->shape.get());
    object.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), entry->centre));
    object.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    object.setActivationState(DISABLE_DEACTIVATION);
    CharacterEntry* raw = entry.get();
    const CharacterId id = w.characters.Insert(std::move(entry));
    raw->info.index = id.index;
    // Set before InsertProxy, because the pair filter identifies an object through this pointer.
    object.setUserPointer(&raw->info);
    w.InsertProxy(object, desc.layer);
    return id;
}

void PhysicsWorld::RemoveCharacter(CharacterId id) {
    Impl& w = *impl_;
    // Remove hands over ownership, which keeps info and object alive until the tracker and the
    // broadphase have let go of them.
    std::unique_ptr<CharacterEntry> entry = w.characters.Remove(id);
    assert(entry && "RemoveCharacter: unknown character");
    if (!entry) return;
    w.tracker.Forget(entry->info);
    w.RemoveProxy(*entry->object);
}

MoveResult PhysicsWorld::Move(CharacterId id, glm::vec3 displacement) {
    Impl& w = *impl_;
    CharacterEntry* entry = w.characters.Find(id);
    assert(entry);
    if (!entry || !entry->info.enabled) return {};
    w.OptimizeIfNeeded();
    CharacterMotor motor(w.world, *entry->object, entry->settings, w.CharacterMask(*entry));
    // The motor changes centre in place, so the starting point is kept for the comparison below.
    // Whether the last move ended on the ground is an input to this one.
    const btVector3 before = entry->centre;
    entry->last = motor.Move(entry->centre, ToBt(displacement), entry->last.isGrounded);
    // Set only on a real change, so that a character standing still does not keep the bodies
    // leaning on it awake. It is not cleared here: one real move among several before a Step is
    // enough.
    if (entry->centre != before) entry->moved = true;
    // The order matters: the proxy takes its bounds from the transform, and the trigger look
    // relies on both.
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

// Places the capsule without a sweep, so it may end up overlapping something. Triggers at the new
// place are noticed by the next Move or Step, and the last move's result stays as it was.
void PhysicsWorld::SetCharacterPosition(CharacterId id, glm::vec3 position) {
    CharacterEntry* entry = impl_->characters.Find(id);
    assert(entry);
    if (!entry) return;
    entry->centre = ToBt(position);
    entry->moved = true;
    entry->object->setWorldTransform(btTransform(btMatrix3x3::getIdentity(), entry->centre));
    impl_->UpdateProxy(*entry->object);
}

bool PhysicsWorld::IsGrounded(CharacterId id) const { return LastMove(id).isGrounded; }

MoveResult PhysicsWorld::LastMove(CharacterId id) const {
    const CharacterEntry* entry = impl_->characters.Find(id);
    assert(entry);
    return entry ? entry->last : MoveResult{};
}

const CharacterControllerSettings& PhysicsWorld::GetCharacterSettings(CharacterId id) const {
    const CharacterEntry* entry = impl_->characters.Find(id);
    assert(entry && "GetCharacterSettings: unknown character");
    // Static, so that the reference returned for an unknown id stays valid. Otherwise the
    // reference points into the entry and ends with the character.
    static const CharacterControllerSettings kDefaults{};
    return entry ? entry->settings : kDefaults;
}

void PhysicsWorld::SetCharacterSettings(CharacterId id, const CharacterControllerSettings& settings) {
    Impl& w = *impl_;
    CharacterEntry* entry = w.characters.Find(id);
    assert(entry);
    if (!entry) return;
    // A disabled character must not gain a proxy here. For an enabled one the proxy goes before
    // the shape does, since its bounds came from the old shape.
    const bool present = entry->object->getBroadphaseHandle() != nullptr;
    if (present) w.RemoveProxy(*entry->object);
    entry->settings = settings;
    // The centre stays put, so a new height moves both ends: going from 1.8 to 1.0 lifts the foot
    // by 0.4.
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
        // Cleared so that the first Move after enabling does not start from an outdated ground
        // state.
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
    // While disabled, the stored layer is enough: SetCharacterEnabled inserts the proxy with it
    // later.
    if (!entry->object->getBroadphaseHandle()) return;
    w.RemoveProxy(*entry->object);
    w.InsertProxy(*entry->object, layer);
}

bool PhysicsWorld::IsValid(CharacterId id) const { return impl_->characters.Find(id) != nullptr; }

}  // namespace hh
