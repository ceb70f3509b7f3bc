#include "flow/SetActiveOnEvent.h"

#include "core/Channel.h"

namespace hh {

void SetActiveOnEvent::OnEnable() {
    if (subscribed_ || Event == nullptr) return;
    subscribed_ = true;
    Event->Subscribe(this, &SetActiveOnEvent::Apply);
}

void SetActiveOnEvent::OnDestroy() {
    if (subscribed_) Event->Unsubscribe(this, &SetActiveOnEvent::Apply);
}

void SetActiveOnEvent::Apply() {
    if (GameObject* o = target.get()) o->SetActive(active);
}

}  // namespace hh
