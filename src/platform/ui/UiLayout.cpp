/*
 * Flattens the active UI of a scene into a list of screen-pixel elements in draw order, which hit
 * tests then search from the end. Build gathers the root canvases and active buttons, sorts the
 * canvases and starts Visit on each; Visit recurses down the hierarchy, handing each child a Frame
 * that maps its numbers to canvas units. Visit relies on the screen size, button list and canvas
 * scale Build sets first. HitTest answers from the last Build, so the graphics listed then must
 * still exist.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <typeinfo>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace hh {

// Canvas point of a node-local point p: scale * p + translate. `rect` is the node's rectangle in its
// own numbers, which its children's anchors refer to.
struct UiLayout::Frame {
    glm::vec2 scale{1.0f};
    glm::vec2 translate{0.0f};
    UiRect rect;
    // Each child copies its parent's frame, so once a group clears this it stays false for
    // everything below.
    bool hittable = true;
};

namespace {

bool IsRootCanvas(const Canvas& canvas) {
    for (Transform* t = canvas.transform().parent(); t != nullptr; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

}  // namespace

void UiLayout::Build(const Scene& scene, glm::vec2 screenSize) {
    elements_.clear();
    canvases_.clear();
    screen_ = screenSize;
    buttons_.clear();
    // Canvas and Button are final, so comparing the exact type says what a cast would, for a fraction
    // of its cost over every component of the scene.
    scene.ForEachComponent([this](Component& c) {
        const std::type_info& type = typeid(c);
        if (type == typeid(Canvas)) {
            auto& canvas = static_cast<Canvas&>(c);
            if (canvas.isActiveAndEnabled() && IsRootCanvas(canvas)) canvases_.push_back(&canvas);
        } else if (type == typeid(Button)) {
            auto& button = static_cast<Button&>(c);
            if (button.isActiveAndEnabled()) buttons_.push_back(&button);
        }
    });
    // Stable, so canvases with equal sortingOrder keep the order in which the scene listed them.
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    for (Canvas* canvas : canvases_) {
        const CanvasScaler* scaler = canvas->gameObject().GetComponent<CanvasScaler>();
        canvasScale_ = scaler != nullptr && scaler->enabled() ? scaler->ScaleFor(screenSize) : 1.0f;
        Frame root;
        // At scale 0.5, a 540 x 960 screen gives a root of 1080 x 1920 units.
        root.rect = UiRect{glm::vec2(0.0f), screenSize / canvasScale_};
        if (scaler != nullptr && scaler->enabled() && scaler->maxWidth > 0.0f &&
            root.rect.max.x > scaler->maxWidth) {
            // A root 1600 units wide with maxWidth 1080 leaves 260 on each side and spans 260 to
            // 1340.
            const float side = (root.rect.max.x - scaler->maxWidth) * 0.5f;
            root.rect.min.x = side;
            root.rect.max.x = side + scaler->maxWidth;
        }
        Visit(canvas->transform(), root, 0.0f, true);
    }
}

void UiLayout::Visit(const Transform& transform, const Frame& parent, float rotation, bool isCanvas) {
    const GameObject& object = transform.gameObject();
    if (!object.activeInHierarchy()) return;

    // A plain Transform passes this on unchanged, so RectTransforms below it anchor to the nearest
    // rectangle above.
    Frame frame = parent;
    const auto* rectTransform = dynamic_cast<const RectTransform*>(&transform);
    if (rectTransform != nullptr && !isCanvas) {
        const UiRect rect = rectTransform->RectIn(parent.rect);
        const glm::vec2 pivot = rect.PointAt(rectTransform->pivot);
        const glm::vec2 s(transform.localScale());
        const glm::vec2 offset(transform.localPosition());
        frame.scale = parent.scale * s;
        // Keeps the pivot fixed under scaling: with pivot 100, scale 2, no offset and an unscaled
        // parent, translate is -100, so 100 stays at 100 and 110 goes to 120.
        frame.translate = parent.scale * (pivot + offset - s * pivot) + parent.translate;
        frame.rect = rect;
        // Summed for drawing only; the rectangles stay unrotated, and so does hit testing.
        rotation += transform.localEulerAngles().z;
    }

    if (const auto* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->enabled() && !group->blocksRaycasts) {
        frame.hittable = false;
    }

    bool placed = false;
    PixelRect pixels;
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (graphic == nullptr || !graphic->isActiveAndEnabled()) continue;
        if (!placed) {
            const glm::vec2 a = (frame.scale * frame.rect.min + frame.translate) * canvasScale_;
            const glm::vec2 b = (frame.scale * frame.rect.max + frame.translate) * canvasScale_;
            // A negative scale swaps the corners; sorting them keeps width and height from going
            // negative.
            const glm::vec2 lo = glm::min(a, b);
            const glm::vec2 hi = glm::max(a, b);
            // Pixels count y downwards, so the top edge hi.y becomes y: 900 on a 960 screen gives
            // 60.
            pixels = PixelRect{lo.x, screen_.y - hi.y, hi.x - lo.x, hi.y - lo.y};
            placed = true;
        }
        UiElement element;
        element.graphic = graphic;
        element.rect = pixels;
        element.colour = graphic->color;
        for (const Button* button : buttons_) {
            if (button->graphic() == graphic) element.colour *= button->tint();
        }
        // Angles come back in [0, 360); the screen turns clockwise, the canvas counter-clockwise.
        element.rotationDegrees = -rotation;
        element.pixelsPerUnit = canvasScale_ * std::abs(frame.scale.y);
        element.hittable = frame.hittable;
        // Added before the children are visited, so a parent lies beneath them.
        elements_.push_back(element);
    }
    for (const Transform* child : transform.children()) Visit(*child, frame, rotation, false);
}

Graphic* UiLayout::HitTest(glm::vec2 point) const {
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        if (!it->graphic->raycastTarget || !it->hittable) continue;
        const PixelRect& r = it->rect;
        // The right and bottom edges are excluded, so touching rectangles never share a point and
        // an empty one is never hit.
        if (point.x >= r.x && point.x < r.x + r.width && point.y >= r.y && point.y < r.y + r.height) {
            return it->graphic;
        }
    }
    return nullptr;
}

}  // namespace hh
