/*
 * Polls the slots' direct children each LateUpdate; one active child is enough to hide the note.
 */
#include "presentation/EmptyPageNote.h"

#include "platform/scene/Transform.h"

namespace hh {

void EmptyPageNote::LateUpdate() {
    bool empty = true;
    for (const Ref<GameObject>& slot : slots) {
        const GameObject* s = slot.get();
        // A missing slot counts as empty, so with no slots the note shows.
        if (s == nullptr) continue;
        for (const Transform* child : s->transform().children())
            empty = empty && !child->gameObject().activeSelf();
    }
    if (GameObject* n = note.get(); n != nullptr && n->activeSelf() != empty) n->SetActive(empty);
}

}  // namespace hh
