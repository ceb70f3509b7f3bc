#include "platform/input/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "platform/input/KeyboardShortcuts.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace hh {

namespace {

// Remembered earlier focuses; enough for a dialogue over a page over a window.
constexpr size_t kHistory = 8;
// The highlight reaches this far beyond the focused button on every side (canvas units).
constexpr float kHighlightOutset = 10.0f;

std::optional<PixelRect> RectOf(const UiLayout& layout, const Button& button) {
    const Graphic* graphic = button.graphic();
    for (const UiElement& e : layout.elements()) {
        if (e.graphic == graphic) return e.rect;
    }
    return std::nullopt;
}

glm::vec2 Centre(const PixelRect& r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// How far apart two spans [a0, a1] and [b0, b1] are; 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) { return std::max({0.0f, b0 - a1, a0 - b1}); }

// How badly `to` fits as the next button from `from` in `direction` (screen pixels, y down); empty when
// it does not lie that way. A button in line with `from` (overlapping it across the direction) beats
// every button out of line; among either, the nearer along the direction wins, then the better centred.
std::optional<float> Cost(const PixelRect& from, const PixelRect& to, FocusDirection direction) {
    const glm::vec2 d = Centre(to) - Centre(from);
    const bool horizontal = direction == FocusDirection::Left || direction == FocusDirection::Right;
    float along = horizontal ? d.x : d.y;
    if (direction == FocusDirection::Left || direction == FocusDirection::Up) along = -along;
    if (along <= 0.5f) return std::nullopt;
    const float sideways = horizontal ? Gap(from.y, from.y + from.height, to.y, to.y + to.height)
                                      : Gap(from.x, from.x + from.width, to.x, to.x + to.width);
    const float offCentre = std::abs(horizontal ? d.y : d.x);
    constexpr float kOutOfLine = 1.0e6f;
    return (sideways > 0.0f ? kOutOfLine : 0.0f) + along + 2.0f * sideways + 0.25f * offCentre;
}

bool Contains(const std::vector<Button*>& list, const Button* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

}  // namespace

void FocusNavigator::BindKeys(KeyboardShortcuts& shortcuts) {
    const Ref<FocusNavigator> self(*this);
    auto move = [self](FocusDirection d) {
        return [self, d] {
            if (FocusNavigator* n = self.get()) n->Move(d);
        };
    };
    shortcuts.AddAction(Key::Left, move(FocusDirection::Left)).padButton = PadButton::DPadLeft;
    shortcuts.AddAction(Key::Right, move(FocusDirection::Right)).padButton = PadButton::DPadRight;
    shortcuts.AddAction(Key::Up, move(FocusDirection::Up)).padButton = PadButton::DPadUp;
    shortcuts.AddAction(Key::Down, move(FocusDirection::Down)).padButton = PadButton::DPadDown;
    shortcuts
        .AddAction(
            Key::Enter,
            [self] {
                if (FocusNavigator* n = self.get()) n->PressFocused();
            },
            [self] {
                if (FocusNavigator* n = self.get()) n->ReleaseFocused();
            })
        .padButton = PadButton::A;
}

std::vector<Button*> FocusNavigator::Live() const {
    std::vector<Button*> live;
    if (!candidates) return live;
    for (Button* b : candidates()) {
        if (b != nullptr && b->interactable && b->isActiveAndEnabled() &&
            CanvasGroup::AllowsPresses(b->transform()) && !Contains(live, b))
            live.push_back(b);
    }
    return live;
}

void FocusNavigator::Focus(Button* button) {
    if (button == focused_.get()) return;
    if (Button* old = focused_.get()) {
        history_.emplace_back(*old);
        if (history_.size() > kHistory) history_.erase(history_.begin());
    }
    focused_ = button;
    PlaceHighlight();
}

void FocusNavigator::Settle(const std::vector<Button*>& live) {
    if (Contains(live, focused_.get())) return;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        Button* earlier = it->get();
        if (!Contains(live, earlier)) continue;
        // Taken back from the history rather than pushed onto it again.
        history_.erase(std::next(it).base());
        focused_ = Ref<Button>(*earlier);
        PlaceHighlight();
        return;
    }
    Focus(live.empty() ? nullptr : live.front());
}

bool FocusNavigator::WakeUp(const std::vector<Button*>& live) {
    if (active_ && Contains(live, focused_.get())) return false;
    active_ = true;
    Settle(live);
    return true;
}

void FocusNavigator::Move(FocusDirection direction) {
    if (!isActiveAndEnabled()) return;
    const std::vector<Button*> live = Live();
    if (WakeUp(live)) return;
    UiLayout layout;
    layout.Build(gameObject().scene(), referenceScreen);
    const std::optional<PixelRect> from = RectOf(layout, *focused_);
    if (!from) return;
    Button* best = nullptr;
    float bestCost = std::numeric_limits<float>::max();
    for (Button* b : live) {
        if (b == focused_.get()) continue;
        const std::optional<PixelRect> to = RectOf(layout, *b);
        if (!to) continue;
        const std::optional<float> cost = Cost(*from, *to, direction);
        if (cost && *cost < bestCost) {
            bestCost = *cost;
            best = b;
        }
    }
    if (best != nullptr) Focus(best);
}

void FocusNavigator::PressFocused() {
    if (!isActiveAndEnabled()) return;
    const std::vector<Button*> live = Live();
    if (WakeUp(live)) return;
    Button* button = focused_.get();
    if (button->Press()) held_ = Ref<Button>(*button);
}

void FocusNavigator::ReleaseFocused() {
    Button* button = held_.get();
    held_ = Ref<Button>();
    if (button != nullptr) button->Release(true);
}

void FocusNavigator::LateUpdate() {
    if (!active_) return;
    // What was pressed may have changed what is shown: keep the focus on something shown.
    Settle(Live());
}

void FocusNavigator::OnDisable() {
    // Going with the scene, the buttons and the highlight may be gone already: touch nothing.
    if (isDestroying()) return;
    if (Button* button = held_.get()) button->Cancel();
    held_ = Ref<Button>();
    // Shown again later, the window starts without a highlight until a key is used.
    active_ = false;
    focused_ = Ref<Button>();
    history_.clear();
    PlaceHighlight();
}

void FocusNavigator::PlaceHighlight() {
    GameObject* frame = highlight.get();
    if (frame == nullptr) return;
    Button* button = focused_.get();
    if (button == nullptr) {
        frame->SetActive(false);
        return;
    }
    Transform& t = frame->transform();
    t.SetParent(&button->transform(), false);
    if (auto* rect = dynamic_cast<RectTransform*>(&t)) rect->Stretch(-kHighlightOutset);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalScale(glm::vec3(1.0f));
    frame->SetActive(true);
}

}  // namespace hh
