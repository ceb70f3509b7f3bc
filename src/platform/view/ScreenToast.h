#pragma once
// The toast of the desktop: the latest message, as a text on a dark rounded panel near the bottom centre
// of the screen, painted over every canvas.
//
// A message shows for `duration` seconds of the clock's unscaled time, so a paused game (time scale 0)
// does not hold it, fully opaque at first and fading out linearly over the last `fadeDuration`. A new
// message replaces the one showing and starts its own time. An empty message shows nothing.
//
// Sizes are given on the UI's 1080 x 1920 reference screen and scaled like its canvases (the whole
// reference kept in view); a message wider than the panel's widest wraps at spaces and the panel grows
// upwards from its place near the bottom.

#include <glm/glm.hpp>
#include <string>

#include "platform/device/Toast.h"
#include "platform/render/RenderTypes.h"
#include "platform/view/ScreenOverlay.h"

namespace hh {

struct Clock;

struct ScreenToastSettings {
    float duration = 2.5f;      // seconds a message shows
    float fadeDuration = 0.4f;  // the end of it, over which the message fades out
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    float fontSize = 44.0f;
    glm::vec2 padding{48.0f, 30.0f};  // between the panel's edge and the text
    float maxWidth = 900.0f;          // of the panel
    float bottomMargin = 260.0f;      // from the screen's bottom edge to the panel's
    // The panel's sprite, by its name on the sprite sheet; the white square when the sheet has none.
    std::string panelSprite = "RoundedPanel";
    glm::vec4 panelColour{0.07f, 0.08f, 0.11f, 0.88f};
    glm::vec4 textColour{1.0f, 1.0f, 1.0f, 1.0f};
};

// Where a message is drawn this frame, in viewport pixels.
struct ScreenToastLayout {
    PixelRect panel;
    PixelRect text;  // the text's rectangle, centred in the panel
    TextStyle style;
};

class ScreenToast final : public Toast, public ScreenOverlay {
  public:
    // `clock` (the engine's) times the messages by its unscaled time; it must outlive the toast.
    explicit ScreenToast(const Clock& clock, ScreenToastSettings settings = {});

    void Show(std::string message) override;
    void DrawOverlay(Renderer& renderer, glm::vec2 viewportSize) override;

    // The latest message, also once it has gone from the screen.
    [[nodiscard]] const std::string& message() const { return message_; }
    // 1 while the message shows in full, falling to 0 over the fade; 0 once it has gone (or before any).
    [[nodiscard]] float opacity() const;
    [[nodiscard]] bool showing() const { return opacity() > 0.0f; }

    // Where the latest message goes on a viewport of `viewportSize` pixels, measured by `renderer`.
    [[nodiscard]] ScreenToastLayout Layout(Renderer& renderer, glm::vec2 viewportSize) const;

    ScreenToastSettings settings;

  private:
    // Screen pixels per reference unit.
    [[nodiscard]] float ScaleFor(glm::vec2 viewportSize) const;

    const Clock& clock_;
    std::string message_;
    double shownAt_ = 0.0;  // the clock's unscaled time when the message came
};

}  // namespace hh
