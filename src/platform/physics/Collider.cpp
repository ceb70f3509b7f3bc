#include "platform/physics/Collider.h"

#include <cassert>

#include "platform/physics/PhysicsSystem.h"

namespace hh {

Collider::~Collider() {
    // Normally gone already (OnDisable); this covers objects dropped without their hooks.
    if (system_) system_->RemoveCollider(*this, /*transformGone=*/true);
}

void Collider::SetIsTrigger(bool value) {
    if (isTrigger_ == value) return;
    isTrigger_ = value;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (system_) system_->RefreshColliderShape(*this);
}

void Collider::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::Current();
    assert(system && "physics components need a PhysicsSystem: PhysicsSystem::Install(engine) at start-up");
    if (system) system->AddCollider(*this);
}

void Collider::OnDisable() {
    if (system_) system_->RemoveCollider(*this);
}

void Collider::OnTransformChanged(Transform&) {
    // The shape of a body moves with the body, which watches the same transform.
    if (system_ && !body_) system_->MarkDirty(*this);
}

}  // namespace hh
