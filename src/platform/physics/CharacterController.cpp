/*
 * Moves a capsule through the physics world and copies its position back to the transform; without
 * a system_, Move does nothing and the setters only store.
 */
#include "platform/physics/CharacterController.h"

#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/GameObject.h"

namespace hh {

void CharacterController::SetSettings(const CharacterControllerSettings& value) {
    settings_ = value;
    if (system_) system_->world().SetCharacterSettings(id_, settings_);
}

void CharacterController::SetCenter(glm::vec3 value) {
    center_ = value;
    if (system_) system_->world().SetCharacterPosition(id_, CapsuleCentre());
}

glm::vec3 CharacterController::CapsuleCentre() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * center_;
}

CollisionFlags CharacterController::Move(glm::vec3 displacement) {
    if (!system_) return CollisionFlags::None;
    PhysicsWorld& world = system_->world();
    // Someone moved the transform since the last move: start from there.
    if (dirty_) system_->SyncCharacter(*this);
    last_ = world.Move(id_, displacement);
    Transform& t = transform();
    writing_ = true;
    // The inverse of CapsuleCentre: takes the turned center off again. While writing_ is set,
    // OnTransformChanged ignores the change, so this write does not mark the controller dirty.
    t.SetPosition(world.GetCharacterPosition(id_) - t.rotation() * center_);
    writing_ = false;
    return last_.flags;
}

// Ignores the scale: radius, height and center are used as set.
ShapeDesc CharacterController::LocalShape(glm::vec3) const {
    return ShapeDesc::Capsule(settings_.radius, settings_.height, center_);
}

void CharacterController::OnTransformChanged(Transform&) {
    if (system_ && !writing_) system_->MarkDirty(*this);
}

}  // namespace hh
