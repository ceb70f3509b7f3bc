#pragma once
// A note that says a page is empty: shown while no slot of the page holds an item on show, hidden as
// soon as one does. Read every frame, since pages fill as their boxes are sorted into the slots.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class EmptyPageNote : public Component {
  public:
    std::vector<Ref<GameObject>> slots;  // the page's slots, which hold its boxes
    Ref<GameObject> note;

    void Start() override { LateUpdate(); }
    void LateUpdate() override;
};

}  // namespace hh
