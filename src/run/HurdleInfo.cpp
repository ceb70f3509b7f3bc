/*
 * Breaks a hurdle when the runner enters its trigger. OnTriggerEnter checks that it can act,
 * applies the damage unless a boost runs, swaps the models, flings the pieces and starts
 * DisableRigs, which waits and then hides them. The `done` flag makes later entries return at
 * once.
 */
#include "run/HurdleInfo.h"

#include "character/PlayerCredentialsAsset.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "core/Tags.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "run/CharacterEventReferencesHandler.h"
#include "run/HurdleCredentialsAsset.h"

namespace hh {

namespace {
constexpr float kFlingSpeed = 7.5f;
constexpr size_t kPiecesTowardsPlusX = 3;
constexpr float kPiecesVisibleSeconds = 2.0f;
}  // namespace

void HurdleInfo::OnTriggerEnter(Collider& other) {
    if (done || !other.CompareTag(Tags::Player)) return;
    auto* references = other.gameObject().GetComponent<CharacterEventReferencesHandler>();
    if (references == nullptr || references->playerCredentials == nullptr) return;
    // This check comes before any change, so a refused entry leaves `done` false and a later one
    // can still break the hurdle.
    if (!links.IsSpeedBoastModeEvent.HasSubscribers()) return;

    const bool boosted = links.IsSpeedBoastModeEvent.Ask();
    if (!boosted && hurdleCredentialsAsset != nullptr) {
        // The loss is measured rather than read from the asset because damage stops at 0: with 5
        // stamina left and a damage of 20, the event carries (5, 0).
        const float before = references->playerCredentials->playerCredentials.Stamina;
        references->playerCredentials =
            hurdleCredentialsAsset->ApplyHurdleDamage(references->playerCredentials);
        const float after = references->playerCredentials->playerCredentials.Stamina;
        links.HurdleHitEvent.Raise(before - after, after);
    }

    if (GameObject* intact = OrignalMeshes.get()) intact->SetActive(false);
    if (GameObject* broken = BrokenMeshes.get()) broken->SetActive(true);
    done = true;

    for (size_t i = 0; i < rigs.size(); ++i) {
        Rigidbody* piece = rigs[i].get();
        if (piece == nullptr) continue;
        // Pieces 0 to 2 get +7.5 along x, later ones -7.5. An empty entry is skipped but still
        // counts towards the index.
        const float direction = i < kPiecesTowardsPlusX ? 1.0f : -1.0f;
        piece->AddForce(glm::vec3(direction * kFlingSpeed, 0.0f, 0.0f), ForceMode::VelocityChange);
    }
    cleanUp_.Stop();
    cleanUp_ = StartCoroutine(DisableRigs(kPiecesVisibleSeconds));
    links.soundData.PlayHurdleBreakSound(AS.get());
}

Task HurdleInfo::DisableRigs(float time) {
    co_await WaitForSeconds(time);
    // Each reference is looked up again after the wait, since a piece may have gone in the
    // meantime.
    for (const Ref<Rigidbody>& piece : rigs) {
        if (Rigidbody* body = piece.get()) body->gameObject().SetActive(false);
    }
}

}  // namespace hh
