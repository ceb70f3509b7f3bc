/*
 * Each update ages, moves and expires the live particles, then emits new ones at a steady rate;
 * bursts join the same list under the same limit.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"

namespace hh {

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime; });
    if (!emitting) {
        emitDebt_ = 0.0f;
        return;
    }
    // Fractions carry over between frames: at 40 per second and a dt of 0.02, 0.8 is owed, then
    // 1.6, so one particle leaves and 0.6 stays.
    emitDebt_ += emissionRate * dt;
    const glm::vec3 origin = transform().position();
    while (emitDebt_ >= 1.0f && particles_.size() < maxParticles) {
        emitDebt_ -= 1.0f;
        particles_.push_back(Particle{origin, startVelocity, 0.0f});
    }
    // A full list leaves debt unpaid; the cap keeps a backlog from bursting out once room appears.
    emitDebt_ = std::min(emitDebt_, 1.0f);
}

void ParticleSystem::Emit(int count, float speed) {
    const glm::vec3 origin = transform().position();
    auto next = [this] {
        burstSeed_ = burstSeed_ * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly, so the result stays below 1.
        return static_cast<float>(burstSeed_ >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < count && particles_.size() < maxParticles; ++i) {
        // A direction on the upper half of the sphere, a little faster or slower each.
        const float angle = next() * 6.2831853f;
        // From 0.35 to 1, which keeps the root below real.
        const float up = 0.35f + 0.65f * next();
        const float side = std::sqrt(1.0f - up * up);
        const glm::vec3 dir{side * std::cos(angle), up, side * std::sin(angle)};
        particles_.push_back(Particle{origin, dir * speed * (0.6f + 0.4f * next()), 0.0f});
    }
}

}  // namespace hh
