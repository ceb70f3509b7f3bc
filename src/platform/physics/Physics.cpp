/*
 * Forwards scene-level queries to the world of the current PhysicsSystem and puts the answers in
 * scene terms. Without a system the queries return false and IgnoreLayerCollision does nothing.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace hh {

Transform* RaycastHit::transform() const {
    Collider* hit = collider.get();
    return hit ? &hit->transform() : nullptr;
}

namespace {

// On a miss hit keeps its old contents, so callers must test the result before reading it.
bool Fill(const PhysicsSystem& system, const std::optional<RayHit>& found, RaycastHit& hit) {
    if (!found) return false;
    // The world reports a key, not a pointer. A key with no registered collider leaves this
    // reference empty while the point, normal and distance are still filled.
    hit.collider = system.FindCollider(found->user);
    hit.point = found->point;
    hit.normal = found->normal;
    hit.distance = found->distance;
    return true;
}

}  // namespace

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                      LayerMask mask) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return false;
    return Fill(*system, system->world().Raycast(origin, direction, maxDistance, mask), hit);
}

bool Physics::RaycastStatic(glm::vec3 origin, glm::vec3 direction, RaycastHit& hit, float maxDistance,
                            LayerMask mask) {
    PhysicsSystem* system = PhysicsSystem::Current();
    if (!system) return false;
    return Fill(*system, system->world().RaycastStatic(origin, direction, maxDistance, mask), hit);
}

bool Physics::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, LayerMask mask) {
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, mask);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (PhysicsSystem* system = PhysicsSystem::Current())
        system->world().SetLayersCollide(layerA, layerB, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    PhysicsSystem* system = PhysicsSystem::Current();
    // The world records which layers collide, hence the negation here and in IgnoreLayerCollision.
    return system && !system->world().LayersCollide(layerA, layerB);
}

}  // namespace hh
