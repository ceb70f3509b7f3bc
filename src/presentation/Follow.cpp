/*
 * Closes part of the gap to the target in Update and stays put without one.
 */
#include "presentation/Follow.h"

#include "platform/math/MathUtil.h"
#include "platform/time/Time.h"

namespace hh {

void Follow::Update() {
    Transform* aim = target.get();
    if (aim == nullptr) return;
    // At speed 2, a 0.02 s frame gives 0.04: a gap of 10 closes by 0.4.
    const float t = speed * Time::deltaTime();
    const glm::vec3 to = aim->position();
    glm::vec3 position = transform().position();
    for (int axis = 0; axis < 3; ++axis) position[axis] = Lerp(position[axis], to[axis], t);
    transform().SetPosition(position);
}

}  // namespace hh
