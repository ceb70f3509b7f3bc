/*
 * Ages and moves the live particles, drops the expired ones, then emits new ones at the object's
 * position from a running fraction of owed particles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace hh {

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!emitting) {
        emitDebt_ = 0.0f;
        return;
    }
    emitDebt_ += emissionRate * dt;
    const glm::vec3 origin = transform().position();
    while (emitDebt_ >= 1.0f && particles_.size() < maxParticles) {
        emitDebt_ -= 1.0f;
        particles_.push_back(Particle{origin, startVelocity, 0.0f});
    }
    // While the list is full the debt stops at 1, so freed room brings no burst of overdue
    // particles.
    emitDebt_ = std::min(emitDebt_, 1.0f);
}

}  // namespace hh
