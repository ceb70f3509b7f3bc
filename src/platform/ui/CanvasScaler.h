#pragma once
// How many screen pixels one canvas unit takes, so that a UI laid out on a reference resolution keeps
// its look on other screens.
//
// ScaleWithScreenSize compares the screen with `referenceResolution` (1080 x 1920, a portrait phone):
//   MatchWidthOrHeight  scale = 2^lerp(log2(w / refW), log2(h / refH), matchWidthOrHeight): 0 keeps the
//                       reference width across the screen, 1 the reference height, values between
//                       blend the two (in log space, so a screen twice as wide counts like one half as
//                       tall).
//   Expand              scale = min(w / refW, h / refH): the whole reference rectangle always fits; the
//                       canvas grows along the other axis.
//   Shrink              scale = max(w / refW, h / refH): the canvas never exceeds the reference along
//                       either axis.
// ConstantPixelSize uses `scaleFactor` as it is. Without a scaler a canvas is 1 unit per pixel.

#include <glm/glm.hpp>

#include "platform/scene/Component.h"

namespace hh {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
  public:
    CanvasScaleMode uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float scaleFactor = 1.0f;  // ConstantPixelSize only
    // The canvas's root rectangle at most this many canvas units wide, centred on the screen (0: the
    // whole screen): a portrait safe area that a wide window does not stretch; the world fills the rest.
    float maxWidth = 0.0f;

    // Screen pixels per canvas unit on a screen of `screenSize` pixels.
    [[nodiscard]] float ScaleFor(glm::vec2 screenSize) const;
};

}  // namespace hh
