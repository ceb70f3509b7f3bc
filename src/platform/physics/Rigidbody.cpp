/*
 * Keeps a body's settings in the component and hands them to the physics system when they change
 * while the body is registered. Without a system, settings are still stored, but velocity writes
 * and forces are dropped and velocities read as zero. Enabling registers the body, disabling or
 * destroying it unregisters it, and transform changes in between are flagged for the system to
 * pick up.
 */
#include "platform/physics/Rigidbody.h"

#include <cassert>

#include "platform/physics/PhysicsSystem.h"

namespace hh {

Rigidbody::~Rigidbody() {
    if (system_) system_->RemoveBody(*this, /*transformGone=*/true);
}

void Rigidbody::SetMass(float value) {
    assert(value > 0.0f);
    mass_ = value;
    if (system_) system_->ApplyBodySettings(*this);
}

void Rigidbody::SetUseGravity(bool value) {
    useGravity_ = value;
    if (system_) system_->ApplyBodySettings(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
    // Setting the same value again must not sync the body to its transform.
    if (isKinematic_ == value) return;
    isKinematic_ = value;
    if (!system_) return;
    // A body let go starts from where its transform is now.
    if (!value) system_->SyncBody(*this);
    system_->ApplyBodySettings(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints value) {
    constraints_ = value;
    if (system_) system_->ApplyBodySettings(*this);
}

void Rigidbody::SetDamping(float linear, float angular) {
    assert(linear >= 0.0f && linear <= 1.0f && angular >= 0.0f && angular <= 1.0f);
    linearDamping_ = linear;
    angularDamping_ = angular;
    if (system_) system_->ApplyBodySettings(*this);
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
    assert(linear >= 0.0f && angular >= 0.0f);
    linearSleepThreshold_ = linear;
    angularSleepThreshold_ = angular;
    if (system_) system_->ApplyBodySettings(*this);
}

glm::vec3 Rigidbody::velocity() const {
    return system_ ? system_->world().GetVelocity(id_) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(glm::vec3 value) {
    if (system_) system_->world().SetVelocity(id_, value);
}

glm::vec3 Rigidbody::angularVelocity() const {
    return system_ ? system_->world().GetAngularVelocity(id_) : glm::vec3(0.0f);
}

void Rigidbody::SetAngularVelocity(glm::vec3 value) {
    if (system_) system_->world().SetAngularVelocity(id_, value);
}

// Turns every mode into a change of velocity. Force and Acceleration cover one fixed step, so a
// lasting push has to be added anew for each step.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!system_) return;
    const float step = system_->world().Settings().fixedTimeStep;
    glm::vec3 change = force;
    switch (mode) {
        case ForceMode::Force:
            // With mass 2, force 10 and a step of 0.02 the speed changes by 10 / 2 * 0.02 = 0.1.
            // SetMass asserts a mass above zero, which this division needs.
            change = force / mass_ * step;
            break;
        case ForceMode::Acceleration:
            change = force * step;
            break;
        case ForceMode::Impulse:
            change = force / mass_;
            break;
        case ForceMode::VelocityChange:
            break;
    }
    system_->world().AddVelocityChange(id_, change);
}

bool Rigidbody::IsSleeping() const { return system_ && system_->world().IsSleeping(id_); }

void Rigidbody::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::Current();
    assert(system && "physics components need a PhysicsSystem: PhysicsSystem::Install(engine) at start-up");
    if (system) system->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->RemoveBody(*this);
}

void Rigidbody::OnTransformChanged(Transform&) {
    // A pose the body writes itself is no outside move, so it must not be marked as one.
    if (system_ && !writing_) system_->MarkDirty(*this);
}

}  // namespace hh
