/*
 * Subscribes one handler to Event; target and active are read at the raise, not before.
 */
#include "flow/SetActiveOnEvent.h"

#include "core/Channel.h"

namespace hh {

void SetActiveOnEvent::OnEnable() {
    // A null Event leaves FirstTime uncalled, so a later activation can still subscribe.
    if (Event == nullptr || !subscriptions_.FirstTime()) return;
    subscriptions_.Add(Event, this, &SetActiveOnEvent::Apply);
}

void SetActiveOnEvent::Apply() {
    if (GameObject* o = target.get()) o->SetActive(active);
}

}  // namespace hh
