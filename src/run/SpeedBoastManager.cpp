/*
 * Turns a boost event into a countdown that Update runs down, and writes the selected character's
 * two multipliers at its start and end. The running flag is shared: it gates the countdown,
 * answers the boost-mode query and tells the jump handler whether a boost still owns the stamina
 * multiplier. The character is asked for afresh on each change, and without one the multipliers
 * stay untouched.
 */
#include "run/SpeedBoastManager.h"

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/time/Time.h"

namespace hh {

namespace {
constexpr float kBoostSeconds = 4.0f;

// The selected character, or null when nobody answers.
PlayerCredentialsAsset* CurrentCharacter(DelegateReturnPlayerCredentialsAsset& channel) {
    if (!channel.HasSubscribers()) return nullptr;
    return channel.Ask();
}
}  // namespace

void SpeedBoastManager::OnEnable() {
    // Once for the component's life: activating it again must not double every handler.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.CharacterJumpEvent, this, &SpeedBoastManager::EffectStaminaWithJump);
    subscriptions_.Add(&links.ActivateSpeedBoastEvent, this, &SpeedBoastManager::SpeedBoastBtn);
    subscriptions_.Add(&links.IsSpeedBoastModeEvent, this, &SpeedBoastManager::IsSpeedBoastMode);
}

void SpeedBoastManager::Start() { ResetBoast(); }

void SpeedBoastManager::Update() {
    if (!startTime) return;
    timeLeft -= Time::deltaTime();
    // The flag drops before the reset, so the reset runs once per countdown and not on each later
    // frame.
    if (timeLeft <= 0.0f) {
        startTime = false;
        ResetBoast();
    }
}

void SpeedBoastManager::SpeedBoastBtn() {
    PlayerCredentialsAsset* character = CurrentCharacter(links.GetCurrentPlayerCredentialsEvent);
    if (character == nullptr) return;
    startTime = false;
    PlayerCredentialsClass& p = character->playerCredentials;
    // With the slope factor already at the double factor, SpeedController keeps its value; the
    // drain and the countdown are set either way.
    if (p.SpeedSlopeFactor != p.SpeedDoubleFactor) p.SpeedController = p.SpeedDoubleFactor;
    p.StaminaController = 2.0f;
    timeLeft = kBoostSeconds;
    startTime = true;
    links.speedBoastParticleEffectEvent.Raise(true);
    links.soundData.PlayBoostSound(AS.get());
}

void SpeedBoastManager::ResetBoast() {
    PlayerCredentialsAsset* character = CurrentCharacter(links.GetCurrentPlayerCredentialsEvent);
    if (character == nullptr) return;
    character->playerCredentials.SpeedController = 1.0f;
    character->playerCredentials.StaminaController = 1.0f;
    links.speedBoastParticleEffectEvent.Raise(false);
}

void SpeedBoastManager::EffectStaminaWithJump(float value) {
    PlayerCredentialsAsset* character = CurrentCharacter(links.GetCurrentPlayerCredentialsEvent);
    if (character == nullptr) return;
    // A release during a boost changes nothing: the drain stays at 2 until the countdown's reset
    // brings it to 1.
    if (value == 1.0f) {
        character->playerCredentials.StaminaController = 2.0f;
    } else if (!startTime) {
        character->playerCredentials.StaminaController = 1.0f;
    }
}

}  // namespace hh
