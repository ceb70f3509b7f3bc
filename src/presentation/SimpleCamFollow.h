#pragma once
// Moves this object a fixed fraction (1 / `laziness`) of the way to target + `generalOffset` every
// frame, whatever the frame time, and faces the target for the first 15 s after it starts. Without a
// target it warns once on stderr and stays put.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hh {

class SimpleCamFollow : public Component {
  public:
    Ref<Transform> target;
    float laziness = 10.0f;
    bool lookAtTarget = true;
    bool takeOffsetFromInitialPos = false;  // not read
    glm::vec3 generalOffset{0.0f};
    glm::vec3 whereCameraShouldBe{0.0f};
    bool warningAlreadyShown = false;
    glm::vec3 lastPos{0.0f};

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    // A delayed call rather than a coroutine of the component: deactivating the camera must not
    // cancel it.
    static Task StopLookingAtTarget(Ref<SimpleCamFollow> follow);
    TaskHandle stopLooking_;
};

}  // namespace hh
