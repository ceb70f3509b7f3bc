/*
 * Turns a player-tagged collider's entry into a raise of the linked event, provided someone is
 * subscribed.
 */
#include "track/TutorialTrigger.h"

#include "core/Channel.h"
#include "core/Tags.h"
#include "platform/physics/Collider.h"

namespace hh {

void TutorialTrigger::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    if (links.CheckJumpTutorialEvent.HasSubscribers()) {
        links.CheckJumpTutorialEvent.Raise();
    }
}

}  // namespace hh
