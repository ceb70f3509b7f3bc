#pragma once
// A simple emitter of camera-facing particles (a speed trail, sparkles). Emission can be switched on
// and off; live particles age out after `lifetime` seconds. Particles are simulated in world space in
// scaled game time, so they freeze with the game.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"

namespace hh {

struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;
};

class ParticleSystem : public Component {
  public:
    bool emitting = false;
    float emissionRate = 40.0f;  // particles per second while emitting
    float lifetime = 0.5f;
    float startSize = 0.15f;
    float endSize = 0.02f;
    glm::vec4 startColor{1.0f, 0.9f, 0.4f, 0.9f};
    glm::vec4 endColor{1.0f, 0.4f, 0.1f, 0.0f};
    glm::vec3 startVelocity{0.0f, 0.3f, 0.0f};
    size_t maxParticles = 200;

    // Gravity on every particle, in units/s² along -y (0: they drift as emitted).
    float gravity = 0.0f;

    void Play() { emitting = true; }
    // A burst: `count` particles at once from the emitter, flying out in every upward direction at
    // `speed` (a celebration's confetti), within the particle limit.
    void Emit(int count, float speed);
    void Stop() { emitting = false; }
    [[nodiscard]] bool isEmitting() const { return emitting; }
    [[nodiscard]] const std::vector<Particle>& particles() const { return particles_; }

    void Update() override;

  private:
    std::vector<Particle> particles_;
    float emitDebt_ = 0.0f;
    uint32_t burstSeed_ = 0x9E3779B9u;  // the bursts' own sequence, so that they touch no shared random
};

}  // namespace hh
