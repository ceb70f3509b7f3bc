/*
 * Decides whether UI under a transform takes input by walking from it up to the root; both queries
 * share that walk and differ only in the flag they read.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/scene/GameObject.h"

namespace hh {

namespace {

template <class Allows>
bool Every(const Transform& transform, Allows allows) {
    for (const Transform* t = &transform; t != nullptr; t = t->parent()) {
        for (const auto& component : t->gameObject().components()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            // One refusing group settles it; a disabled group has no say, and with no group the
            // answer is true.
            if (group != nullptr && group->isActiveAndEnabled() && !allows(*group)) return false;
        }
    }
    return true;
}

}  // namespace

bool CanvasGroup::AllowsPresses(const Transform& transform) {
    return Every(transform, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const Transform& transform) {
    return Every(transform, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace hh
