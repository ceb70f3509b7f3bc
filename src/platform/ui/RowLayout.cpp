/*
 * Centres a row in two passes: the first collects the active children and sums widths and gaps,
 * the second places them from the left edge.
 */
#include "platform/ui/RowLayout.h"

#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace hh {

void RowLayout::Arrange() {
    std::vector<RectTransform*> shown;
    float width = 0.0f;
    for (Transform* child : transform().children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect == nullptr || !rect->gameObject().activeSelf()) continue;
        if (!shown.empty()) width += spacing;
        width += rect->sizeDelta.x;
        shown.push_back(rect);
    }
    // Widths 100 and 60 with spacing 20 total 180: x starts at -90 and the centres land at -40 and
    // 60.
    float x = -0.5f * width;
    for (RectTransform* rect : shown) {
        // Anchored at the row's centre, by the child's own centre.
        rect->anchorMin = {0.5f, 0.5f};
        rect->anchorMax = {0.5f, 0.5f};
        rect->pivot = {0.5f, 0.5f};
        rect->anchoredPosition = {x + 0.5f * rect->sizeDelta.x, 0.0f};
        x += rect->sizeDelta.x + spacing;
    }
}

}  // namespace hh
