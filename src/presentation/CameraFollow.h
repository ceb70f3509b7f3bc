#pragma once
// Follows a target at an offset with a critically damped spring, and swings to the mirror side of
// the target (x and z of the offset negated) when the turn channel is raised, after the raised delay.
// The spring's smoothing time is `SmoothTime` × frame time, so the camera stays close to its goal.

#include <glm/glm.hpp>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hh {

class CameraFollow : public Component {
  public:
    // What turns its offset round, given when it is added.
    struct Links {
        DelegateWithTimeEventAsset& rotateCameraEvent;  // handled
    };
    explicit CameraFollow(const Links& links) : links(links) {}

    const Links links;
    Ref<Transform> Target;
    Ref<Transform> camTransform;  // moved; expected to be this object's own transform
    glm::vec3 Offset{0.0f};
    float SmoothTime = 0.3f;
    glm::vec3 velocity{0.0f};
    TaskHandle rotateCameraCor;

    // Mirrors the offset `time` seconds from now, replacing a mirror still pending.
    void RotateCamera(float time);

    void OnEnable() override;
    void LateUpdate() override;

  private:
    Task RotateCameraRoutine(float time);
    Subscriptions subscriptions_;
};

}  // namespace hh
