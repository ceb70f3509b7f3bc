/*
 * Gives each test its own engine with an active scene and a root canvas, so nothing carries over
 * between tests. The builders stack on one another: Rect makes a placed object, ImageRect adds an
 * image to it, and ButtonRect adds an image and then a button. Without a parent, they attach to
 * the fixture's canvas.
 */
#pragma once
// A scene with one canvas for UI tests, and builders for rectangles, images and buttons in it.

#include <gtest/gtest.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hh::test {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        canvasObject = &scene.CreateGameObjectWith<RectTransform>("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    // A rectangle of `size` canvas units whose bottom-left corner is `position` from its parent's
    // bottom-left corner.
    GameObject& Rect(const std::string& name, glm::vec2 position, glm::vec2 size,
                     GameObject* parent = nullptr) {
        GameObject& object = scene.CreateGameObjectWith<RectTransform>(
            name, &(parent != nullptr ? parent : canvasObject)->transform());
        // With anchors and pivot all zero, the position is the bottom-left corner and the size
        // delta is the full size.
        rect(object).Place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, position, size);
        return object;
    }
    Image& ImageRect(const std::string& name, glm::vec2 position, glm::vec2 size,
                     GameObject* parent = nullptr) {
        return Rect(name, position, size, parent).AddComponent<Image>();
    }
    Button& ButtonRect(const std::string& name, glm::vec2 position, glm::vec2 size,
                       GameObject* parent = nullptr) {
        GameObject& object = Rect(name, position, size, parent);
        object.AddComponent<Image>();
        return object.AddComponent<Button>();
    }
    [[nodiscard]] static RectTransform& rect(GameObject& object) {
        // The unchecked cast holds only for objects created with a RectTransform, as Rect does.
        return static_cast<RectTransform&>(object.transform());
    }

    // Must stay declared before `scene`, whose initializer uses it.
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Ui");
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace hh::test
