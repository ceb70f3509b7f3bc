#include "flow/SoundsManager.h"

#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"

namespace hh {

void SoundsManager::OnEnable() {
    // Once for the component's life: activating it again must not double the handlers.
    if (subscribed_) return;
    subscribed_ = true;
    if (levelCompleteTriggerEvent != nullptr)
        levelCompleteTriggerEvent->Subscribe(this, &SoundsManager::LevelWinSound);
    if (gameOverTriggerEvent != nullptr) gameOverTriggerEvent->Subscribe(this, &SoundsManager::GameLoseSound);
}

void SoundsManager::OnDestroy() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (levelCompleteTriggerEvent != nullptr)
        levelCompleteTriggerEvent->Unsubscribe(this, &SoundsManager::LevelWinSound);
    if (gameOverTriggerEvent != nullptr)
        gameOverTriggerEvent->Unsubscribe(this, &SoundsManager::GameLoseSound);
}

void SoundsManager::LevelWinSound() {
    if (soundDataAsset != nullptr) soundDataAsset->PlayLevelWinSound(AS.get());
}

void SoundsManager::GameLoseSound() {
    if (soundDataAsset != nullptr) soundDataAsset->PlayLevelFailSound(AS.get());
}

}  // namespace hh
