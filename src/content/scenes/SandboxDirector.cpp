/*
 * Lends the key asset an in-memory store and takes it back, answers two channels while enabled,
 * and starts the run. UseScratchKeyStore comes first, then OnEnable subscribes, then Start raises
 * the start event. The key asset must outlive this component, because the destructor may still
 * write to it.
 */
#include "content/scenes/SandboxDirector.h"

#include <fmt/format.h>

#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "persistence/GameKeysAsset.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/ui/Graphic.h"
#include "track/RandomTrackGeneration.h"

namespace hh {

SandboxDirector::SandboxDirector() : scratch_(std::make_unique<MemoryPreferenceStore>()) {}

SandboxDirector::~SandboxDirector() { RestoreKeyStore(); }

void SandboxDirector::UseScratchKeyStore(GameKeysAsset& keys) {
    // Undo an earlier swap first; otherwise a second call on the same keys would record the
    // scratch store as the player's.
    RestoreKeyStore();
    keys_ = &keys;
    playersStore_ = keys.store();
    keys.SetStore(scratch_.get());
    // After SetStore, so that the seeding lands in the scratch store.
    keys.Initialization();
}

void SandboxDirector::RestoreKeyStore() {
    if (keys_ == nullptr) return;
    // Only if nobody swapped again meanwhile.
    if (keys_->store() == scratch_.get()) keys_->SetStore(playersStore_);
    // Cleared so that OnDestroy followed by the destructor restores only once.
    keys_ = nullptr;
    playersStore_ = nullptr;
}

void SandboxDirector::OnEnable() {
    subscriptions_.Add(GetCurrentPlayerCredentialsEvent, this, &SandboxDirector::CurrentCharacter);
    subscriptions_.Add(DistanceDisplayUIEvent, this, &SandboxDirector::distanceDisplay);
}

void SandboxDirector::OnDisable() { subscriptions_.Clear(); }

void SandboxDirector::OnDestroy() { RestoreKeyStore(); }

void SandboxDirector::Start() {
    if (RandomTrackGeneration* generator = course.get()) generator->turnOnTrackParent();
    if (gameState != nullptr) gameState->SetGamePlayState();
    if (GameStartEvent != nullptr && GameStartEvent->HasSubscribers()) GameStartEvent->Raise();
}

void SandboxDirector::TurnBack() {
    if (CharcterTurnBackEvent != nullptr && CharcterTurnBackEvent->HasSubscribers())
        CharcterTurnBackEvent->Raise();
    // Set after the event, so its subscribers run before this flag changes here.
    if (gameState != nullptr) gameState->returning = true;
    for (const Ref<GameObject>& object : hiddenOnTurnBack) {
        if (GameObject* o = object.get()) o->SetActive(false);
    }
}

void SandboxDirector::distanceDisplay(int32_t value) {
    if (Text* text = distanceText.get()) text->text = fmt::format("{}M", value);
}

}  // namespace hh
