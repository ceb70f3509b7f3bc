/*
 * Turns pointer presses and releases into calls on buttons, with held_ recording which button each
 * pointer is pressing. Both events rebuild layout_ before the hit test, so they act on the scene
 * as it is now, not as it was last drawn. A release only reaches the button recorded by the
 * earlier press of the same pointer id.
 */
#include "platform/ui/EventSystem.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace hh {

Button* EventSystem::HandlerOf(const Graphic& graphic) {
    for (Transform* t = &graphic.transform(); t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            auto* button = dynamic_cast<Button*>(component.get());
            // A disabled button is passed over and the climb goes on, so an enabled one further up
            // can still take the press.
            if (button != nullptr && button->isActiveAndEnabled()) return button;
        }
    }
    return nullptr;
}

Button* EventSystem::HeldBy(int64_t pointerId) const {
    auto it = held_.find(pointerId);
    return it == held_.end() ? nullptr : it->second.get();
}

void EventSystem::PointerDown(const Scene& scene, int64_t pointerId, glm::vec2 position) {
    // A pointer that never reported its release (a lost touch) lets go first.
    if (auto it = held_.find(pointerId); it != held_.end()) {
        if (Button* old = it->second.get()) old->Release(false);
        held_.erase(it);
    }
    layout_.Build(scene, screenSize);
    Graphic* hit = layout_.HitTest(position);
    if (hit == nullptr) return;
    Button* button = HandlerOf(*hit);
    if (button != nullptr && button->Press()) held_[pointerId] = Ref<Button>(button);
}

void EventSystem::PointerUp(const Scene& scene, int64_t pointerId, glm::vec2 position) {
    auto it = held_.find(pointerId);
    if (it == held_.end()) return;
    const Ref<Button> held = it->second;
    // The entry goes before Release runs, so code reached from there finds this pointer free.
    held_.erase(it);
    Button* button = held.get();
    if (button == nullptr) return;
    layout_.Build(scene, screenSize);
    Graphic* hit = layout_.HitTest(position);
    button->Release(hit != nullptr && HandlerOf(*hit) == button);
}

void EventSystem::CancelAll() {
    // The loop walks a local map, so a Cancel that leads back here cannot disturb the iteration.
    auto held = std::move(held_);
    held_.clear();
    for (auto& [id, button] : held) {
        if (Button* b = button.get()) b->Cancel();
    }
}

}  // namespace hh
