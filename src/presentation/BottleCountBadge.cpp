/*
 * Asks for the current character, then for its bottle count through the channel that `boast`
 * selects, and shows the result on the badge. Both channels are checked for subscribers before
 * being asked.
 */
#include "presentation/BottleCountBadge.h"

#include <string>

#include "character/CharacterChannels.h"
#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace hh {

void BottleCountBadge::LateUpdate() {
    // -1 stands for no answer. A count of 0 is an answer and keeps the badge visible.
    int32_t count = -1;
    if (links.GetCurrentPlayerCredentialsEvent.HasSubscribers()) {
        if (const PlayerCredentialsAsset* character = links.GetCurrentPlayerCredentialsEvent.Ask()) {
            CharacterChannels& channels = character->channels();
            DelegateReturnIntegerAsset& asked = boast ? channels.ReturnRemainingBoastBottleCountEvent
                                                      : channels.ReturnRemainingStaminaBottleCountEvent;
            if (asked.HasSubscribers()) count = asked.Ask();
        }
    }
    if (GameObject* b = badge.get()) b->SetActive(count >= 0);
    if (Text* t = countText.get(); t != nullptr && count >= 0) t->text = std::to_string(count);
}

}  // namespace hh
