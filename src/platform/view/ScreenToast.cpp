/*
 * Keeps one message with the time it was shown and works out everything else when asked. Show only
 * stores; opacity derives the fade from the clock, and DrawOverlay uses it to skip a finished
 * toast or to fade the panel and text that Layout has placed. No timer runs and the message is
 * never cleared.
 */
#include "platform/view/ScreenToast.h"

#include <algorithm>
#include <utility>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteSheet.h"
#include "platform/time/Time.h"

namespace hh {

ScreenToast::ScreenToast(const Clock& clock, ScreenToastSettings s) : settings(s), clock_(clock) {}

// The smaller ratio wins, so a 1920 x 1080 viewport against a 1080 x 1920 reference gives 0.5625.
// The floor of 1 prevents division by zero.
float ScreenToast::ScaleFor(glm::vec2 viewportSize) const {
    const glm::vec2 reference = glm::max(settings.referenceResolution, glm::vec2(1.0f));
    return std::min(viewportSize.x / reference.x, viewportSize.y / reference.y);
}

void ScreenToast::Show(std::string message) {
    message_ = std::move(message);
    shownAt_ = clock_.unscaledTime;
}

float ScreenToast::opacity() const {
    if (message_.empty()) return 0.0f;
    const float age = static_cast<float>(clock_.unscaledTime - shownAt_);
    const float left = settings.duration - age;
    if (left <= 0.0f) return 0.0f;
    // With a duration of 2.5 and a fade of 0.4, age 2.3 leaves 0.2 seconds and an opacity of 0.5.
    // A fade of zero returns here, before the division.
    if (settings.fadeDuration <= 0.0f || left >= settings.fadeDuration) return 1.0f;
    return left / settings.fadeDuration;
}

ScreenToastLayout ScreenToast::Layout(Renderer& renderer, glm::vec2 viewportSize) const {
    const float scale = ScaleFor(viewportSize);
    const glm::vec2 padding = settings.padding * scale;

    ScreenToastLayout layout;
    layout.style.pixelSize = settings.fontSize * scale;
    layout.style.colour = settings.textColour;
    layout.style.horizontal = HorizontalAlign::Center;
    layout.style.vertical = VerticalAlign::Middle;
    layout.style.wrap = true;

    // The default sizes at scale 1 leave 900 - 96 = 804 pixels; the floor keeps the width positive
    // on tiny viewports.
    const float maxTextWidth = std::max(settings.maxWidth * scale - 2.0f * padding.x, 1.0f);
    const glm::vec2 measured = renderer.MeasureText(message_, layout.style, maxTextWidth);
    const float textWidth = std::min(measured.x, maxTextWidth);
    const float centreX = viewportSize.x * 0.5f;
    const float bottom = viewportSize.y - settings.bottomMargin * scale;

    layout.panel.width = textWidth + 2.0f * padding.x;
    layout.panel.height = measured.y + 2.0f * padding.y;
    layout.panel.x = centreX - layout.panel.width * 0.5f;
    layout.panel.y = bottom - layout.panel.height;
    // The text gets the full wrapping width it was measured with, so that its lines break the same
    // way; centred alignment keeps each line in the middle of the narrower panel.
    layout.text =
        PixelRect{centreX - maxTextWidth * 0.5f, layout.panel.y + padding.y, maxTextWidth, measured.y};
    return layout;
}

void ScreenToast::DrawOverlay(Renderer& renderer, glm::vec2 viewportSize) {
    const float alpha = opacity();
    if (alpha <= 0.0f) return;
    ScreenToastLayout layout = Layout(renderer, viewportSize);
    SpriteDraw panel;
    panel.rect = layout.panel;
    panel.sprite = FindSprite(settings.panelSprite).value_or(kWhiteSquare);
    panel.colour = settings.panelColour * glm::vec4(1.0f, 1.0f, 1.0f, alpha);
    panel.borderScale = ScaleFor(viewportSize);
    renderer.DrawSprite(panel);
    // Multiplied in, so a text colour that is already translucent keeps its proportion.
    layout.style.colour.w *= alpha;
    renderer.DrawText(message_, layout.text, layout.style);
}

}  // namespace hh
