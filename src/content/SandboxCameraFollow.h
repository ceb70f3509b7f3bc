#pragma once
// The developer scene's run camera: after each frame's updates it glides to the runner's position plus
// an offset (a critically damped spring) and looks at a point a little ahead of the runner. When the
// runner has turned for home the offset and the look-ahead swap to the other side.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace hh {

class DelegateWithTimeEventAsset;

class SandboxCameraFollow : public Component {
  public:
    Ref<Transform> target;
    glm::vec3 offset{0.0f, 2.4f, -4.4f};
    glm::vec3 lookAhead{0.0f, 0.7f, 4.0f};
    float smoothTime = 0.12f;
    DelegateWithTimeEventAsset* rotateCameraEvent = nullptr;  // handled: the runner has turned

    // Puts the camera where it wants to be at once (scene start).
    void Snap();
    void Mirror(float time);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    glm::vec3 velocity_{0.0f};
};

}  // namespace hh
