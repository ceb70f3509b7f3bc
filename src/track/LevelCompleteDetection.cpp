/*
 * Passes each trigger entry by a collider with the player tag on to the home line channel, if it
 * has subscribers.
 */
#include "track/LevelCompleteDetection.h"

#include "core/Channel.h"
#include "core/Tags.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace hh {

void LevelCompleteDetection::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(Tags::Player)) return;
    if (links.HomeLineCrossedEvent.HasSubscribers()) links.HomeLineCrossedEvent.Raise(&other.gameObject());
}

}  // namespace hh
