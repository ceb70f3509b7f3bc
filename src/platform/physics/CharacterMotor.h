#pragma once

// Collide-and-slide for a kinematic upright capsule, on Bullet convex sweeps.
//
// A move is split into a horizontal and a vertical part and done in three passes:
//   up    - rise by the step offset (only when standing on ground and moving sideways) plus any
//           upward part of the move;
//   side  - slide the horizontal part along what it meets: walkable slopes are climbed, steeper
//           surfaces and walls block like vertical walls;
//   down  - come down by the step rise plus any downward part, plus a short "snap" that keeps a
//           walking capsule on ground that falls away beneath it (down a ramp). Walkable ground
//           stops the pass; steeper surfaces make it slide.
// If the stepped attempt lands on a surface too steep to stand on, or on something higher above the
// feet than the step offset, the move is done again without the step.
// Every sweep reaches a little more than a skin width further than the move and stops a skin width
// short of what it hits, so the capsule hovers a skin above surfaces and still feels ground touched
// by tiny moves.
//
// A move asks the broadphase once: for everything the capsule could touch anywhere on its way (its
// push out of overlaps, both attempts and every slide). The push and the sweeps then test only those
// objects, in the broadphase's own order, so they find what a query of the whole world would.

#include <btBulletDynamicsCommon.h>

#include <optional>
#include <vector>

#include "platform/physics/PhysicsTypes.h"

namespace hh {

class CharacterMotor {
  public:
    // How a move asks what is around: the objects gathered once per move, or the whole world for every
    // query (what the gathering must match; for comparing the two).
    enum class Queries : uint8_t { GatheredOnce, WholeWorld };

    // mask: the layers the capsule collides with. The capsule object is excluded from its own sweeps.
    CharacterMotor(btCollisionWorld& world, btCollisionObject& capsule,
                   const CharacterControllerSettings& settings, uint32_t mask,
                   Queries queries = Queries::GatheredOnce);

    // Moves the capsule centre by displacement and reports what was touched. wasGrounded is the
    // result of the previous move: only a grounded capsule steps up and follows the ground down.
    MoveResult Move(btVector3& centre, const btVector3& displacement, bool wasGrounded);

    // Pushes the capsule out of solids it overlaps (after a teleport, or a collider placed on it).
    void Depenetrate(btVector3& centre);

  private:
    struct Hit {
        float distance;  // along the sweep direction, from the start
        btVector3 point;
        btVector3 normal;
        const btCollisionObject* object;
    };
    struct Attempt {
        btVector3 position;
        CollisionFlags flags = CollisionFlags::None;
        bool grounded = false;
        bool landedSteep = false;
        float stepRise = 0.0f;
        float landingHeight = 0.0f;  // of the ground contact, when grounded
    };

    [[nodiscard]] std::optional<Hit> Sweep(const btVector3& from, const btVector3& direction,
                                           float distance) const;
    // Lists the solids the capsule may meet within `reach` of `centre`, for the queries that follow.
    void Gather(const btVector3& centre, float reach);
    // The capsule's box at `centre`.
    void CapsuleAabb(const btVector3& centre, btVector3& min, btVector3& max) const;
    [[nodiscard]] Attempt Try(const btVector3& start, const btVector3& horizontal, float vertical,
                              float stepOffset, float snap) const;
    // Moves `position` along `motion` sweep by sweep, each hit stopping the capsule a skin short of it.
    // After each hit, `onHit(i, hit, direction, length, travel)` gives what is left of the move, or
    // nothing to end the slide there.
    template <class OnHit>
    void Slide(btVector3& position, btVector3 motion, OnHit&& onHit) const;
    void SlideSideways(btVector3& position, const btVector3& motion, Attempt& attempt) const;
    void SlideDown(btVector3& position, float distance, float snap, Attempt& attempt) const;
    [[nodiscard]] bool IsWalkable(const Hit& hit, const btVector3& centreAtContact) const;
    // True when the hit lies on a face whose normal is the contact normal, false on an edge or corner.
    [[nodiscard]] bool IsFace(const Hit& hit) const;

    btCollisionWorld& world_;
    btCollisionObject& capsule_;
    const CharacterControllerSettings& settings_;
    uint32_t mask_;
    float cosSlopeLimit_;
    float halfSegment_;  // half the length of the capsule's straight part
    // What Gather found, and where from; queries outside that reach ask the whole world.
    std::vector<btCollisionObject*> candidates_;
    Queries queries_;
    bool gathered_ = false;
    btVector3 gatheredAt_{0.0f, 0.0f, 0.0f};
    float gatheredReach_ = 0.0f;
};

}  // namespace hh
