#include "platform/physics/CharacterMotor.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsObject.h"

namespace hh {
namespace {

// Tolerances of the motor. Lengths are world units; "squared" ones compare with length2().

// Slides per pass: a move meets at most a floor, a wall and the crease between two walls; what is
// left after that is too small to matter.
constexpr int kMaxSlideIterations = 4;
// Pushes out of overlapping solids per move: enough to leave a corner between two or three boxes.
constexpr int kMaxDepenetrationIterations = 4;
// Moves shorter than this count as no move: they are below float resolution at course distances and
// not worth a sweep.
constexpr float kMinMove = 1e-5f;
// A sweep reaches this many skin widths past the move, so that a capsule resting a skin away from a
// surface still finds it.
constexpr float kSweepReachInSkins = 1.5f;
// Slack on the slope limit, so that a slope built at exactly the limit is walkable despite rounding.
constexpr float kSlopeLimitCosSlack = 1e-4f;
// A normal whose upward part is at least this (within about 2.6 degrees of straight up) is flat
// ground: no need to ask whether the capsule touched an edge.
constexpr float kFlatNormalY = 0.999f;
// A probe ray agrees with the contact normal above this cosine (about 5.7 degrees): the hit lies on a
// face, not on an edge or corner.
constexpr float kFaceNormalAgreement = 0.995f;
// How far to either side of a contact the face probe ray starts and ends.
constexpr float kFaceProbeDistance = 0.05f;
// The edge probe looks this far past the contact, away from the axis, and from this high above the
// surface to as low below it; each scaled to the capsule as kEdgeProbeRadii radii (at most for the
// inset, so that a thin capsule does not probe beyond a narrow ledge, and at least for the reach).
constexpr float kEdgeProbeInset = 0.05f;
constexpr float kEdgeProbeReach = 0.1f;
constexpr float kEdgeProbeRadii = 0.5f;
// A probe ray hitting before this fraction of its length started inside the shape.
constexpr float kRayStartedInside = 1e-3f;
// A contact within this squared distance of the capsule's axis has no outward direction.
constexpr float kMinOutwardLength2 = 1e-10f;
// A plane or crease direction shorter than this (squared) is degenerate: a flat normal with no
// sideways part, or two parallel planes.
constexpr float kMinDirectionLength2 = 1e-8f;
// Overlaps shallower than this are contact noise and stay; a push goes this much further than the
// overlap so that the next test finds the capsule clear.
constexpr float kPenetrationSlack = 1e-4f;

const btVector3 kUp(0.0f, 1.0f, 0.0f);

// Which objects a capsule meets: solid ones on its layers, never itself or its own parts.
bool CapsuleCollidesWith(const btCollisionObject* self, uint32_t mask, const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == self || !object->hasContactResponse()) return false;
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & mask) == 0) return false;
    const PhysicsObject* mine = PhysicsObject::Of(self);
    const PhysicsObject* theirs = PhysicsObject::Of(object);
    return !(mine && theirs && mine->SameCharacter(*theirs));
}

struct SweepCallback : btCollisionWorld::ClosestConvexResultCallback {
    SweepCallback(const btVector3& from, const btVector3& to, const btCollisionObject* self, uint32_t mask)
        : ClosestConvexResultCallback(from, to),
          self(self),
          mask(mask),
          direction((to - from).normalized()) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return CapsuleCollidesWith(self, mask, proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                              : result.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                    result.m_hitNormalLocal;
        // A surface the capsule moves away from (or along) cannot stop it.
        if (normal.dot(direction) >= 0.0f) return m_closestHitFraction;
        return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    }

    const btCollisionObject* self;
    uint32_t mask;
    btVector3 direction;
};

struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    PenetrationCallback(const btCollisionObject* self, uint32_t mask) : self(self), mask(mask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return CapsuleCollidesWith(self, mask, proxy);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const float distance = point.getDistance();
        if (distance < deepest) {
            deepest = distance;
            // The normal points from the second object to the first.
            push = wrap0->getCollisionObject() == self ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
        }
        return 0.0f;
    }

    const btCollisionObject* self;
    uint32_t mask;
    float deepest = 0.0f;
    btVector3 push{0.0f, 0.0f, 0.0f};
};

btVector3 Flattened(const btVector3& v) { return btVector3(v.x(), 0.0f, v.z()); }

// Collects, in the broadphase's order, the objects a capsule meets whose boxes overlap the query's.
struct CandidateCollector : btBroadphaseAabbCallback {
    CandidateCollector(const btCollisionObject* self, uint32_t mask, std::vector<btCollisionObject*>& out)
        : self(self), mask(mask), out(out) {}

    bool process(const btBroadphaseProxy* proxy) override {
        if (CapsuleCollidesWith(self, mask, proxy))
            out.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }

    const btCollisionObject* self;
    uint32_t mask;
    std::vector<btCollisionObject*>& out;
};

bool BoxesOverlap(const btVector3& min, const btVector3& max, const btCollisionObject& object) {
    const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
    return proxy != nullptr && TestAabbAgainstAabb2(min, max, proxy->m_aabbMin, proxy->m_aabbMax);
}

// The gathered box reaches this much beyond the furthest any query of the move can go, against
// rounding. A query that would go beyond it (a push out of a deep overlap) asks the whole world.
constexpr float kGatherSlack = 1e-3f;

}  // namespace

CharacterMotor::CharacterMotor(btCollisionWorld& world, btCollisionObject& capsule,
                               const CharacterControllerSettings& settings, uint32_t mask, Queries queries)
    : world_(world),
      capsule_(capsule),
      settings_(settings),
      mask_(mask),
      cosSlopeLimit_(std::cos(settings.slopeLimit)),
      halfSegment_(std::max(0.0f, settings.height * 0.5f - settings.radius)),
      queries_(queries) {}

std::optional<CharacterMotor::Hit> CharacterMotor::Sweep(const btVector3& from, const btVector3& direction,
                                                         float distance) const {
    // Reaching a little past the skin makes a capsule resting a skin away count as touching.
    const float reach = distance + settings_.skinWidth * kSweepReachInSkins;
    const btVector3 to = from + direction * reach;
    SweepCallback callback(from, to, &capsule_, mask_);
    const btMatrix3x3 identity = btMatrix3x3::getIdentity();
    const auto* shape = static_cast<const btConvexShape*>(capsule_.getCollisionShape());
    const btTransform fromTransform(identity, from);
    const btTransform toTransform(identity, to);
    if (gathered_ && (from - gatheredAt_).length() + reach <= gatheredReach_) {
        // What convexSweepTest does, over the gathered objects that the swept box touches.
        btVector3 min, max, toMin, toMax;
        CapsuleAabb(from, min, max);
        CapsuleAabb(to, toMin, toMax);
        min.setMin(toMin);
        max.setMax(toMax);
        for (btCollisionObject* object : candidates_) {
            if (callback.m_closestHitFraction == 0.0f) break;
            if (!BoxesOverlap(min, max, *object)) continue;
            btCollisionWorld::objectQuerySingle(shape, fromTransform, toTransform, object,
                                                object->getCollisionShape(), object->getWorldTransform(),
                                                callback, 0.0f);
        }
    } else {
        world_.convexSweepTest(shape, fromTransform, toTransform, callback);
    }
    if (!callback.hasHit()) return std::nullopt;
    return Hit{callback.m_closestHitFraction * reach, callback.m_hitPointWorld,
               callback.m_hitNormalWorld.normalized(), callback.m_hitCollisionObject};
}

bool CharacterMotor::IsWalkable(const Hit& hit, const btVector3& centreAtContact) const {
    if (hit.normal.y() >= cosSlopeLimit_ - kSlopeLimitCosSlack) return true;
    if (hit.normal.y() <= 0.0f) return false;
    // The round bottom touching an edge or a corner gives a tilted normal whatever the ground is like.
    // Look at the surface just past the contact point, away from the capsule's axis.
    const float bottomCentreY = centreAtContact.y() - halfSegment_;
    if (hit.point.y() > bottomCentreY) return false;
    btVector3 outward = Flattened(hit.point - centreAtContact);
    if (outward.length2() < kMinOutwardLength2) return false;
    outward.normalize();
    const float inset = std::min(kEdgeProbeInset, settings_.radius * kEdgeProbeRadii);
    const float reach = std::max(kEdgeProbeReach, settings_.radius * kEdgeProbeRadii);
    const btVector3 probe = hit.point + outward * inset;
    const btVector3 from = probe + kUp * reach;
    const btVector3 to = probe - kUp * reach;
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    auto* object = const_cast<btCollisionObject*>(hit.object);
    btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from),
                                    btTransform(btMatrix3x3::getIdentity(), to), object,
                                    object->getCollisionShape(), object->getWorldTransform(), ray);
    // A ray that starts inside the shape says nothing about the surface.
    if (!ray.hasHit() || ray.m_closestHitFraction < kRayStartedInside) return false;
    return ray.m_hitNormalWorld.normalized().y() >= cosSlopeLimit_ - kSlopeLimitCosSlack;
}

bool CharacterMotor::IsFace(const Hit& hit) const {
    const btVector3 from = hit.point + hit.normal * kFaceProbeDistance;
    const btVector3 to = hit.point - hit.normal * kFaceProbeDistance;
    btCollisionWorld::ClosestRayResultCallback ray(from, to);
    auto* object = const_cast<btCollisionObject*>(hit.object);
    btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from),
                                    btTransform(btMatrix3x3::getIdentity(), to), object,
                                    object->getCollisionShape(), object->getWorldTransform(), ray);
    return ray.hasHit() && ray.m_hitNormalWorld.normalized().dot(hit.normal) > kFaceNormalAgreement;
}

template <class OnHit>
void CharacterMotor::Slide(btVector3& position, btVector3 motion, OnHit&& onHit) const {
    btVector3 remaining = motion;
    for (int i = 0; i < kMaxSlideIterations; ++i) {
        const float length = remaining.length();
        if (length < kMinMove) return;
        const btVector3 direction = remaining / length;
        const auto hit = Sweep(position, direction, length);
        if (!hit) {
            position += remaining;
            return;
        }
        const float travel = std::clamp(hit->distance - settings_.skinWidth, 0.0f, length);
        position += direction * travel;
        const std::optional<btVector3> left = onHit(i, *hit, direction, length, travel);
        if (!left) return;
        remaining = *left;
    }
}

void CharacterMotor::SlideSideways(btVector3& position, const btVector3& motion, Attempt& attempt) const {
    const btVector3 intended = motion.normalized();
    btVector3 firstPlane(0.0f, 0.0f, 0.0f);
    Slide(position, motion,
          [&](int i, const Hit& hit, const btVector3& direction, float length,
              float travel) -> std::optional<btVector3> {
              attempt.flags |= CollisionFlags::Sides;
              // Walkable slopes are climbed; everything else blocks like an upright wall. An edge met by
              // the round bottom looks like a gentle slope, but it is an obstacle: only step over it.
              btVector3 plane = hit.normal;
              if (plane.y() < cosSlopeLimit_ - kSlopeLimitCosSlack ||
                  (plane.y() < kFlatNormalY && !IsFace(hit))) {
                  plane = Flattened(plane);
                  if (plane.length2() < kMinDirectionLength2) return std::nullopt;
                  plane.normalize();
              }
              btVector3 remaining = direction * (length - travel);
              remaining -= plane * remaining.dot(plane);
              if (i > 0 && remaining.dot(firstPlane) < 0.0f) {
                  // In a corner between two planes: follow their crease, or stop when it leads back.
                  btVector3 crease = firstPlane.cross(plane);
                  if (crease.length2() < kMinDirectionLength2) return std::nullopt;
                  crease.normalize();
                  remaining = crease * remaining.dot(crease);
              }
              if (i == 0) firstPlane = plane;
              if (remaining.dot(intended) <= 0.0f) return std::nullopt;
              return remaining;
          });
}

void CharacterMotor::SlideDown(btVector3& position, float distance, float snap, Attempt& attempt) const {
    const btVector3 down = -kUp;
    const auto first = Sweep(position, down, distance + snap);
    if (!first) {
        position += down * distance;
        return;
    }
    const float firstTravel = std::clamp(first->distance - settings_.skinWidth, 0.0f, distance + snap);
    if (IsWalkable(*first, position + down * first->distance)) {
        position += down * firstTravel;
        attempt.flags |= CollisionFlags::Below;
        attempt.grounded = true;
        attempt.landingHeight = first->point.y();
        return;
    }
    if (first->distance > distance + settings_.skinWidth * kSweepReachInSkins) {
        // Only the snap would reach it, and it is too steep to stand on: do not cling to it.
        position += down * distance;
        return;
    }

    // Too steep to stand on: slide down along it.
    Slide(position, down * distance,
          [&](int, const Hit& hit, const btVector3& direction, float length,
              float travel) -> std::optional<btVector3> {
              if (hit.normal.y() > 0.0f) attempt.flags |= CollisionFlags::Below;
              if (IsWalkable(hit, position + direction * (hit.distance - travel))) {
                  attempt.grounded = true;
                  attempt.landingHeight = hit.point.y();
                  return std::nullopt;
              }
              attempt.landedSteep = true;
              btVector3 remaining = direction * (length - travel);
              remaining -= hit.normal * remaining.dot(hit.normal);
              if (remaining.y() >= 0.0f) return std::nullopt;  // never climb while sliding down
              return remaining;
          });
}

CharacterMotor::Attempt CharacterMotor::Try(const btVector3& start, const btVector3& horizontal,
                                            float vertical, float stepOffset, float snap) const {
    Attempt attempt;
    btVector3 position = start;

    const float rise = stepOffset + std::max(vertical, 0.0f);
    if (rise > 0.0f) {
        const auto hit = Sweep(position, kUp, rise);
        const float travel = hit ? std::clamp(hit->distance - settings_.skinWidth, 0.0f, rise) : rise;
        if (hit && vertical > 0.0f) attempt.flags |= CollisionFlags::Above;
        position += kUp * travel;
        attempt.stepRise = std::min(travel, stepOffset);
    }

    if (horizontal.length2() > kMinMove * kMinMove) SlideSideways(position, horizontal, attempt);

    const float descent = attempt.stepRise + std::max(-vertical, 0.0f);
    if (descent > 0.0f || snap > 0.0f) SlideDown(position, descent, snap, attempt);

    attempt.position = position;
    return attempt;
}

MoveResult CharacterMotor::Move(btVector3& centre, const btVector3& displacement, bool wasGrounded) {
    const btVector3 horizontal = Flattened(displacement);
    const float vertical = displacement.y();
    const bool sideways = horizontal.length2() > kMinMove * kMinMove;
    const bool walking = wasGrounded && sideways;
    const float stepOffset = walking ? settings_.stepOffset : 0.0f;
    const float snap =
        walking && vertical <= 0.0f ? horizontal.length() * std::tan(settings_.slopeLimit) : 0.0f;

    // No pass goes further from where it starts than the whole path: the rise, the slide and the
    // descent, each sweep reaching its skins beyond. The push out of overlaps gets the capsule's size.
    const float path = stepOffset + std::fabs(vertical) + horizontal.length() + stepOffset + snap +
                       3.0f * settings_.skinWidth * kSweepReachInSkins;
    Gather(centre, path + settings_.radius + halfSegment_);
    Depenetrate(centre);

    Attempt attempt = Try(centre, horizontal, vertical, stepOffset, snap);
    if (attempt.stepRise > 0.0f) {
        // The round bottom can settle on an edge higher than the rise itself: what was stepped onto
        // must be within the step offset of the feet, and flat enough to stand on.
        const float feet = centre.y() - halfSegment_ - settings_.radius;
        const bool tooHigh = attempt.grounded && attempt.landingHeight > feet + settings_.stepOffset;
        if (tooHigh || attempt.landedSteep) attempt = Try(centre, horizontal, vertical, 0.0f, snap);
    }

    centre = attempt.position;
    return MoveResult{attempt.flags, attempt.grounded};
}

void CharacterMotor::CapsuleAabb(const btVector3& centre, btVector3& min, btVector3& max) const {
    capsule_.getCollisionShape()->getAabb(btTransform(btMatrix3x3::getIdentity(), centre), min, max);
}

void CharacterMotor::Gather(const btVector3& centre, float reach) {
    candidates_.clear();
    if (queries_ == Queries::WholeWorld) return;
    btVector3 min, max;
    CapsuleAabb(centre, min, max);
    const btVector3 grow(reach + kGatherSlack, reach + kGatherSlack, reach + kGatherSlack);
    CandidateCollector collector(&capsule_, mask_, candidates_);
    world_.getBroadphase()->aabbTest(min - grow, max + grow, collector);
    gathered_ = true;
    gatheredAt_ = centre;
    gatheredReach_ = reach;
}

void CharacterMotor::Depenetrate(btVector3& centre) {
    for (int i = 0; i < kMaxDepenetrationIterations; ++i) {
        capsule_.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), centre));
        PenetrationCallback callback(&capsule_, mask_);
        if (gathered_ && (centre - gatheredAt_).length() <= gatheredReach_) {
            // What contactTest does, over the gathered objects that the capsule's box touches.
            btVector3 min, max;
            CapsuleAabb(centre, min, max);
            for (btCollisionObject* object : candidates_) {
                if (BoxesOverlap(min, max, *object)) world_.contactPairTest(&capsule_, object, callback);
            }
        } else {
            world_.contactTest(&capsule_, callback);
        }
        if (callback.deepest > -kPenetrationSlack) return;
        centre += callback.push * (-callback.deepest + kPenetrationSlack);
    }
    capsule_.setWorldTransform(btTransform(btMatrix3x3::getIdentity(), centre));
}

}  // namespace hh
