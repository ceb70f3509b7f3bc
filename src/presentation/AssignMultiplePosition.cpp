/*
 * Opening and closing share Slide, which pauses an element's tweens before giving it a new one, so
 * a call made in mid-slide takes over from the earlier one.
 */
#include "presentation/AssignMultiplePosition.h"

#include <algorithm>

#include "platform/tween/Tween.h"

namespace hh {

void AssignMultiplePosition::OnEnable() {
    if (!ObjToPosition.empty() && OnEnableBool) AssignPosition();
}

void AssignMultiplePosition::OnDisable() {
    for (const Ref<RectTransform>& element : ObjToPosition) {
        if (RectTransform* rect = element.get()) Tween::Pause(*rect);
    }
}

void AssignMultiplePosition::AssignPosition() { Slide(true); }

void AssignMultiplePosition::CloseEverything() { Slide(false); }

void AssignMultiplePosition::Slide(bool opening) {
    // The shortest list sets the count: 5 rectangles with 4 starts and 3 ends move only the first
    // 3.
    const size_t count = std::min({ObjToPosition.size(), PositionsStart.size(), PositionsEnd.size()});
    float delay = initialDelay;
    for (size_t i = 0; i < count; ++i, delay += DelayFactor) {
        RectTransform* rect = ObjToPosition[i].get();
        // An empty slot still uses up its turn, because the loop header steps the delay.
        if (rect == nullptr) continue;
        Tween::Pause(*rect);
        const glm::vec2 start(PositionsStart[i]);
        if (opening) rect->anchoredPosition = start;
        const glm::vec2 to = opening ? glm::vec2(PositionsEnd[i]) : start;
        Tween::AnchorPos(*rect, to, speed).SetEase(SpeedType).SetDelay(delay);
    }
}

}  // namespace hh
