/*
 * Passes a tagged object's entry on to the linked channel, and only when someone is subscribed.
 */
#include "track/TriggerBasedOnDelegateEvent.h"

#include "core/Channel.h"
#include "platform/physics/Collider.h"

namespace hh {

void TriggerBasedOnDelegateEvent::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(Tag_)) return;
    if (links.delegateEvent.HasSubscribers()) links.delegateEvent.Raise();
}

}  // namespace hh
