/*
 * Registers a joint with the current PhysicsSystem while it is enabled; the system makes the
 * constraint later, during a frame, so isConnected() stays false until then.
 */
#include "platform/physics/Joint.h"

#include <cassert>

#include "platform/physics/PhysicsSystem.h"

namespace hh {

Joint::~Joint() {
    if (system_) system_->RemoveJoint(*this);
}

bool Joint::isConnected() const { return system_ && system_->world().IsValid(id_); }

void Joint::OnEnable() {
    PhysicsSystem* system = PhysicsSystem::Current();
    assert(system && "physics components need a PhysicsSystem: PhysicsSystem::Install(engine) at start-up");
    if (system) system->AddJoint(*this);
}

void Joint::OnDisable() {
    if (system_) system_->RemoveJoint(*this);
}

}  // namespace hh
