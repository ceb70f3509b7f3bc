#include "persistence/CharacterDialogueManager.h"

#include <optional>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/DelegateWithPlayerCredentialsAsset.h"
#include "persistence/CharacterCredentialSaveData.h"
#include "persistence/GameKeysAsset.h"

namespace hh {

void CharacterDialogueManager::Awake() {
    if (playerContainer == nullptr || gameKeys == nullptr) return;
    for (PlayerCredentialsAsset* p : playerContainer->players) {
        if (p == nullptr || p->characterIdentity == nullptr) continue;
        if (gameKeys->HasKeyCharacterCredentialSaveData(p->characterIdentity->Id)) {
            Load(*p);
        } else {
            Create(p);
        }
    }
}

void CharacterDialogueManager::Load(PlayerCredentialsAsset& p) {
    const std::optional<CharacterCredentialSaveData> record =
        gameKeys->GetCharacterCredentialSaveData(p.characterIdentity->Id);
    if (record) p.SaveDataCredential(*record);
}

void CharacterDialogueManager::OnEnable() {
    if (SaveCharacterCredentialsEvent != nullptr) {
        SaveCharacterCredentialsEvent->Subscribe(this, &CharacterDialogueManager::Save);
    }
}

void CharacterDialogueManager::OnDisable() {
    if (SaveCharacterCredentialsEvent != nullptr) {
        SaveCharacterCredentialsEvent->Unsubscribe(this, &CharacterDialogueManager::Save);
    }
}

void CharacterDialogueManager::OnDestroy() {
    if (playerContainer == nullptr) return;
    for (PlayerCredentialsAsset* p : playerContainer->players) Save(p);
}

void CharacterDialogueManager::Create(PlayerCredentialsAsset* p) {
    if (p == nullptr || p->characterIdentity == nullptr || gameKeys == nullptr) return;
    CharacterCredentialSaveData record;
    record.SaveData(*p);
    gameKeys->SetCharacterCredentialSaveData(p->characterIdentity->Id, record);
}

void CharacterDialogueManager::Save(PlayerCredentialsAsset* p) {
    if (p == nullptr || p->characterIdentity == nullptr || gameKeys == nullptr) return;
    const int32_t id = p->characterIdentity->Id;
    if (!gameKeys->HasKeyCharacterCredentialSaveData(id)) return;
    // An unreadable record is replaced by a fresh one rather than left broken.
    CharacterCredentialSaveData record =
        gameKeys->GetCharacterCredentialSaveData(id).value_or(CharacterCredentialSaveData{});
    record.SaveData(*p);
    gameKeys->SetCharacterCredentialSaveData(id, record);
}

}  // namespace hh
