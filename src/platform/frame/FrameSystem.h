#pragma once
// The contract of a platform service that takes part in the frame (physics, input, rendering, audio).
// The engine runs its systems by phase; a system sees the active scene and the frame time of its phase.

namespace hh {

class Scene;

enum class FramePhase { Input, Physics, Render };

// A platform service that takes part in the frame. Systems are owned by the engine.
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    [[nodiscard]] virtual FramePhase phase() const = 0;
    virtual void RunFrame(Scene& scene, float deltaTime) = 0;
};

}  // namespace hh
