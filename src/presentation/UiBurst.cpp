/*
 * Reuses the same child images for each burst. Awake switches them off until the first one. Burst
 * stops a piece's running tweens, puts it back at the centre, opaque, and starts two tweens of
 * equal length; the end of the fade switches the piece off again.
 */
#include "presentation/UiBurst.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hh {

void UiBurst::Awake() {
    for (Transform* child : transform().children()) child->gameObject().SetActive(false);
}

void UiBurst::Burst() {
    ++bursts_;
    const auto& pieces = transform().children();
    const float count = static_cast<float>(pieces.size());
    float i = 0.0f;
    for (Transform* child : pieces) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        auto* image = child->gameObject().GetComponent<Image>();
        // A skipped child still counts in `count`, so it leaves a gap at the end of the ring.
        if (rect == nullptr || image == nullptr) continue;
        // Evenly round the ring, every other piece a little short, so that it reads as a spray.
        const float angle = glm::two_pi<float>() * (i + 0.5f) / count;
        // With radius 260 the even pieces fly 260 units and the odd ones 182.
        const float reach = radius * (static_cast<int>(i) % 2 == 0 ? 1.0f : 0.7f);
        i += 1.0f;
        (void)Tween::Kill(*rect);
        (void)Tween::Kill(*image);
        child->gameObject().SetActive(true);
        rect->anchoredPosition = glm::vec2(0.0f);
        image->color.w = 1.0f;
        Tween::AnchorPos(*rect, reach * glm::vec2(std::cos(angle), std::sin(angle)), seconds)
            .SetEase(Ease::OutCubic)
            .SetUpdate(true);
        Tween::Fade(*image, 0.0f, seconds)
            .SetEase(Ease::InQuad)
            .SetUpdate(true)
            .OnComplete([piece = Ref<GameObject>(&child->gameObject())] {
                if (GameObject* p = piece.get()) p->SetActive(false);
            });
    }
}

}  // namespace hh
