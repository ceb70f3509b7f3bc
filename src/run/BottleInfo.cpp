/*
 * Drink is the one path for a bottle's effect, whether it is called for a bottle on the belt or by
 * OnTriggerEnter for a thrown one. It applies the effect, hides the bottle, then vibrates and
 * plays the sound. Without the source that Awake makes, the sound is skipped.
 */
#include "run/BottleInfo.h"

#include "character/PlayerCredentialsAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/Channel.h"
#include "core/My_Vibration.h"
#include "core/SoundDataAsset.h"
#include "core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "run/CharacterMovement.h"

namespace hh {

namespace {
constexpr int32_t kStaminaBottleId = 1;
constexpr float kStaminaPerBottle = 10.0f;
constexpr int64_t kDrinkPulse = 8;
}  // namespace

void BottleInfo::Awake() {
    GameObject& emitter = gameObject().scene().CreateGameObject(gameObject().name + " Audio");
    AS = &emitter.AddComponent<AudioSource>();
}

void BottleInfo::Drink(CharacterMovement* movement) {
    if (movement == nullptr) return;
    if (links.Type.Id == kStaminaBottleId) {
        PlayerCredentialsClass& p = movement->getPlayerCredentialsAsset().playerCredentials;
        p.OutOfStamina = false;
        p.Stamina += kStaminaPerBottle;
        // Capped at the total: 95 of 100 becomes 105, then 100.
        if (p.Stamina >= p.TotalStamina) p.Stamina = p.TotalStamina;
    } else if (links.ActivateSpeedBoastEvent.HasSubscribers()) {
        links.ActivateSpeedBoastEvent.Raise();
    }
    gameObject().SetActive(false);
    My_Vibration::Vibrate_It(kDrinkPulse);
    if (AS) links.soundData.PlayDrinkingWaterSound(AS.get());
}

void BottleInfo::OnTriggerEnter(Collider& other) {
    if (allow || !allowtrigger || !other.CompareTag(Tags::Player)) return;
    if (auto* movement = other.gameObject().GetComponent<CharacterMovement>()) {
        Drink(movement);
        // Set only after a real drink, so a player-tagged collider without a CharacterMovement
        // does not use the bottle up.
        allow = true;
    }
}

}  // namespace hh
