#pragma once

// The engine's physics frame system: owns the PhysicsWorld and ties the physics components to it.
//
// Its part of each frame, in order:
//   1. transforms changed since the last frame (reported by TransformWatcher) are copied into the
//      world: static colliders move, kinematic bodies are carried, characters are teleported;
//   2. joints whose bodies are both present are made;
//   3. the world steps (rigid bodies at the fixed rate);
//   4. moved dynamic bodies write their poses back to their transforms; one that fell below the kill
//      plane has left the world for good, and its object is deactivated (which removes the body);
//   5. the trigger entries found since the last frame (by last frame's moves and this step) are
//      delivered as OnTriggerEnter to the components of both objects, in the world's order.
// Components register themselves while enabled; the world tags each object with its collider's key,
// which is how hits and entries find their way back to components.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/frame/FrameSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace hh {

class Collider;
class CharacterController;
class FrameHost;
class Joint;
class Rigidbody;

class PhysicsSystem final : public FrameSystem {
  public:
    explicit PhysicsSystem(const PhysicsWorldSettings& settings = {});
    ~PhysicsSystem() override;

    // The system of the current engine, or null when there is none.
    [[nodiscard]] static PhysicsSystem* Current();
    // Adds the system to an engine that has none; returns the engine's system.
    static PhysicsSystem& Install(FrameHost& engine, const PhysicsWorldSettings& settings = {});

    [[nodiscard]] FramePhase phase() const override { return FramePhase::Physics; }
    void RunFrame(Scene& scene, float deltaTime) override;

    // Height of the kill plane. Nothing the game lays out lies this deep, so a body down here fell
    // off the world (or through its ground) and would otherwise fall for ever.
    static constexpr float kDefaultKillPlaneHeight = -50.0f;
    float killPlaneHeight = kDefaultKillPlaneHeight;

    [[nodiscard]] PhysicsWorld& world() { return world_; }
    [[nodiscard]] const PhysicsWorld& world() const { return world_; }

    // The enabled collider a world tag names, or null.
    [[nodiscard]] Collider* FindCollider(uint64_t key) const;

  private:
    friend class Collider;
    friend class CharacterController;
    friend class Joint;
    friend class Rigidbody;

    void AddCollider(Collider& collider);
    // transformGone: called from a destructor, after the object's transform went.
    void RemoveCollider(Collider& collider, bool transformGone = false);
    void RefreshColliderShape(Collider& collider);
    void AddStatic(Collider& collider);
    void AttachToBody(Collider& collider, Rigidbody& body);
    void DetachFromBody(Collider& collider, bool lookForAnother);

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body, bool transformGone = false);
    void ApplyBodySettings(Rigidbody& body);

    void AddJoint(Joint& joint);
    void RemoveJoint(Joint& joint);
    bool TryMakeJoint(Joint& joint);

    // A watched transform changed: the component is synchronised at the start of the next frame.
    void MarkDirty(Collider& collider);
    void MarkDirty(Rigidbody& body);
    void SyncDirty();
    void SyncCollider(Collider& collider);
    void SyncCharacter(CharacterController& character);
    void SyncBody(Rigidbody& body);
    void WriteBackBodies();
    void DeliverTriggerEntries();

    PhysicsWorld world_;
    uint64_t nextKey_ = 1;
    std::unordered_map<uint64_t, Collider*> colliders_;  // enabled colliders by key
    std::vector<Rigidbody*> bodies_;                     // in registration order
    std::vector<Joint*> joints_;
    std::vector<Collider*> dirtyColliders_;
    std::vector<Rigidbody*> dirtyBodies_;
};

}  // namespace hh
