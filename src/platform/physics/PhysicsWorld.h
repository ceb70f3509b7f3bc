#pragma once

// The physics world: static solids and triggers, kinematic character capsules, rigid bodies and
// joints on Bullet, addressed by handles so that scene components can wrap them.
//
// Cost model: static colliders and characters live in the broadphase tree only, outside Bullet's
// list of simulated objects, so a step touches only rigid bodies and a query touches only what is
// near it. A frame therefore costs the same with a hundred colliders or thousands.

#include <memory>
#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace hh {

class PhysicsWorld {
  public:
    explicit PhysicsWorld(const PhysicsWorldSettings& settings = {});
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Which layers collide and overlap. All pairs do by default. Queries (rays) use their own mask.
    void SetLayersCollide(int layerA, int layerB, bool collide);
    [[nodiscard]] bool LayersCollide(int layerA, int layerB) const;

    // Static solids and triggers. They may be moved, but nothing pushes them.
    ColliderId AddCollider(const ColliderDesc& desc);
    ColliderId AddBox(const BoxDesc& desc);
    void RemoveCollider(ColliderId id);
    // The owner's pose (for a box added by AddBox, the box centre's pose).
    void SetColliderPose(ColliderId id, glm::vec3 position, glm::quat rotation);
    void SetColliderShape(ColliderId id, const ShapeDesc& shape);
    void SetColliderHalfExtents(ColliderId id, glm::vec3 halfExtents);
    void SetColliderTrigger(ColliderId id, bool isTrigger);
    void SetColliderEnabled(ColliderId id, bool enabled);
    void SetColliderLayer(ColliderId id, int layer);
    void SetColliderOwner(ColliderId id, uint64_t owner);
    [[nodiscard]] bool IsValid(ColliderId id) const;
    [[nodiscard]] size_t ColliderCount() const;

    // Rebalances the broadphase tree after a batch of static colliders was added (boxes added in order
    // along a line leave it lopsided). Runs by itself on the next Step or Move after additions.
    void OptimizeStatic();

    // Nearest solid (non-trigger) collider, body or character on a layer in mask; a ray does not hit
    // a shape it starts inside. direction need not be unit length.
    [[nodiscard]] std::optional<RayHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask mask = LayerMask::All()) const;
    // The same among static colliders only: what lies still, not what moves or falls.
    [[nodiscard]] std::optional<RayHit> RaycastStatic(glm::vec3 origin, glm::vec3 direction,
                                                      float maxDistance,
                                                      LayerMask mask = LayerMask::All()) const;

    // Kinematic character capsules, moved only by Move (collide and slide) or teleported.
    CharacterId AddCharacter(const CharacterDesc& desc);
    void RemoveCharacter(CharacterId id);
    MoveResult Move(CharacterId id, glm::vec3 displacement);
    [[nodiscard]] glm::vec3 GetCharacterPosition(CharacterId id) const;
    void SetCharacterPosition(CharacterId id, glm::vec3 position);
    [[nodiscard]] bool IsGrounded(CharacterId id) const;
    [[nodiscard]] MoveResult LastMove(CharacterId id) const;
    [[nodiscard]] const CharacterControllerSettings& GetCharacterSettings(CharacterId id) const;
    void SetCharacterSettings(CharacterId id, const CharacterControllerSettings& settings);
    void SetCharacterEnabled(CharacterId id, bool enabled);
    void SetCharacterLayer(CharacterId id, int layer);
    [[nodiscard]] bool IsValid(CharacterId id) const;

    // Rigid bodies.
    BodyId AddRigidBody(const RigidBodyDesc& desc);
    void RemoveRigidBody(BodyId id);  // removes its joints too
    void SetKinematic(BodyId id, bool kinematic);
    void SetUseGravity(BodyId id, bool useGravity);
    void SetFreeze(BodyId id, glm::bvec3 freezePosition, glm::bvec3 freezeRotation);
    void SetBodyShape(BodyId id, const ShapeDesc& shape);
    void SetBodyTrigger(BodyId id, bool isTrigger);
    void SetBodyLayer(BodyId id, int layer);
    void SetBodyEnabled(BodyId id, bool enabled);
    void SetMass(BodyId id, float mass);
    // Share of linear and angular speed lost per second (0..1).
    void SetDamping(BodyId id, float linear, float angular);
    void SetSleepThresholds(BodyId id, float linear, float angular);
    void SetBodyUser(BodyId id, uint64_t user);
    void SetBodyOwner(BodyId id, uint64_t owner);
    // Instant change of velocity, whatever the mass; frozen axes keep their speed. No effect on a
    // kinematic body.
    void AddVelocityChange(BodyId id, glm::vec3 deltaVelocity);
    void SetVelocity(BodyId id, glm::vec3 velocity);
    void SetAngularVelocity(BodyId id, glm::vec3 angularVelocity);
    [[nodiscard]] glm::vec3 GetVelocity(BodyId id) const;
    [[nodiscard]] glm::vec3 GetAngularVelocity(BodyId id) const;
    [[nodiscard]] Pose GetBodyPose(BodyId id) const;
    // Teleports a dynamic body; a kinematic body is carried there by the next step.
    void SetBodyPose(BodyId id, const Pose& pose);
    [[nodiscard]] bool IsKinematic(BodyId id) const;
    [[nodiscard]] bool IsSleeping(BodyId id) const;
    [[nodiscard]] bool IsValid(BodyId id) const;

    JointId AddJoint(const JointDesc& desc);
    void RemoveJoint(JointId id);
    [[nodiscard]] bool IsValid(JointId id) const;

    // Advances rigid bodies by whole fixed steps of the accumulated time, then looks for trigger
    // entries of every character and body.
    void Step(float dt);

    // Trigger entries found since the last call (by moves and steps), oldest first, each new overlap
    // once. Overlaps between triggers and static solids never count.
    [[nodiscard]] std::vector<TriggerEntry> CollectTriggerEntries();

    [[nodiscard]] const PhysicsWorldSettings& Settings() const;

  private:
    [[nodiscard]] std::optional<RayHit> Ray(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                            LayerMask mask, bool staticOnly) const;

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace hh
