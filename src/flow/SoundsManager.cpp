#include "flow/SoundsManager.h"

#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"

namespace hh {

void SoundsManager::OnEnable() {
    // Once for the component's life: activating it again must not double the handlers.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(levelCompleteTriggerEvent, this, &SoundsManager::LevelWinSound);
    subscriptions_.Add(gameOverTriggerEvent, this, &SoundsManager::GameLoseSound);
}

void SoundsManager::LevelWinSound() {
    if (soundDataAsset != nullptr) soundDataAsset->PlayLevelWinSound(AS.get());
}

void SoundsManager::GameLoseSound() {
    if (soundDataAsset != nullptr) soundDataAsset->PlayLevelFailSound(AS.get());
}

}  // namespace hh
