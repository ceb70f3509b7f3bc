#pragma once
// Slides several UI rectangles one after another: element i moves its anchored position from its
// start to its end entry over `speed` seconds, starting `initialDelay` + i × `DelayFactor` seconds
// after the call (CloseEverything slides them back from wherever they are). Only x and y of the
// entries are used; elements without both entries are left alone.

#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/tween/Ease.h"
#include "platform/ui/RectTransform.h"

namespace hh {

class AssignMultiplePosition : public Component {
  public:
    std::vector<Ref<RectTransform>> ObjToPosition;
    std::vector<glm::vec3> PositionsStart;
    std::vector<glm::vec3> PositionsEnd;
    float speed = 0.0f;
    bool OnEnableBool = false;
    float DelayFactor = 0.0f;
    float initialDelay = 0.0f;
    Ease SpeedType = Ease::Linear;

    void AssignPosition();
    void CloseEverything();

    void OnEnable() override;
    void OnDisable() override;

  private:
    // From the start entries (or from where the elements are) to the end (or start) entries.
    void Slide(bool opening);
};

}  // namespace hh
