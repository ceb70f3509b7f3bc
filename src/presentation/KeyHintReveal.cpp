/*
 * Compares the hint's active state with KeyInputSeen every LateUpdate and switches it only on a
 * difference.
 */
#include "presentation/KeyHintReveal.h"

#include "platform/input/KeyInputSeen.h"
#include "platform/scene/GameObject.h"

namespace hh {

void KeyHintReveal::LateUpdate() {
    GameObject* h = hint.get();
    if (h != nullptr && h->activeSelf() != KeyInputSeen::seen()) h->SetActive(KeyInputSeen::seen());
}

}  // namespace hh
