#include "flow/SoundsManager.h"

#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"

namespace hh {

void SoundsManager::OnEnable() {
    // Once for the component's life: activating it again must not double the handlers.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.levelCompleteTriggerEvent, this, &SoundsManager::LevelWinSound);
    if (playLoseSound) subscriptions_.Add(&links.gameOverTriggerEvent, this, &SoundsManager::GameLoseSound);
}

void SoundsManager::LevelWinSound() { links.soundDataAsset.PlayLevelWinSound(AS.get()); }

void SoundsManager::GameLoseSound() { links.soundDataAsset.PlayLevelFailSound(AS.get()); }

}  // namespace hh
