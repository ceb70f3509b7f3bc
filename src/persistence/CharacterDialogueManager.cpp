/*
 * Awake goes through the players and loads each stored record into its character, or creates a
 * record when there is none. While the component is enabled the save event leads to Save, and
 * OnDestroy runs Save once more for the whole list. Load and Save deal with unreadable text in the
 * same way: the store puts a good record in its place and ReportUnreadable prints what became of
 * the old text. Players that are null or have no identity are skipped.
 */
#include "persistence/CharacterDialogueManager.h"

#include <fmt/format.h>

#include <cstdio>
#include <optional>
#include <string>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/Channel.h"
#include "persistence/CharacterCredentialSaveData.h"
#include "persistence/GameKeysAsset.h"

namespace hh {

void CharacterDialogueManager::Awake() {
    for (PlayerCredentialsAsset* p : links.playerContainer.players) {
        if (p == nullptr || p->characterIdentity == nullptr) continue;
        if (links.gameKeys.HasKeyCharacterCredentialSaveData(p->characterIdentity->Id)) {
            Load(*p);
        } else {
            Create(p);
        }
    }
}

// The caller must have checked that characterIdentity is not null, as Awake does.
void CharacterDialogueManager::Load(PlayerCredentialsAsset& p) {
    const int32_t id = p.characterIdentity->Id;
    std::string why;
    std::optional<CharacterCredentialSaveData> record =
        links.gameKeys.GetCharacterCredentialSaveData(id, CharacterCredentialSaveData::Authored(p), &why);
    if (!record) {
        // Kept for whoever wants to look into it; the character starts over rather than with half of it.
        const std::string kept = links.gameKeys.ReplaceUnreadableCharacterCredentialSaveData(
            id, CharacterCredentialSaveData::Authored(p));
        ReportUnreadable(id, why, kept, "the character starts from its first values");
        // The store already holds the authored record by now; the live character needs its own
        // reset because this path returns before ApplyTo.
        p.ResetEveryThing();
        return;
    }
    record->KeepWithinRange(p);
    record->ApplyTo(p);
}

void CharacterDialogueManager::ReportUnreadable(int32_t id, const std::string& why, const std::string& kept,
                                                const char* outcome) {
    if (kept.empty()) {
        fmt::print(stderr,
                   "The save record of character {} was unreadable ({}); it could not be kept, and {}.\n", id,
                   why, outcome);
        return;
    }
    fmt::print(stderr, "The save record of character {} was unreadable ({}); it was kept as \"{}\" and {}.\n",
               id, why, kept, outcome);
}

void CharacterDialogueManager::OnEnable() {
    subscriptions_.Add(&links.SaveCharacterCredentialsEvent, this, &CharacterDialogueManager::Save);
}

// Pairs with the Add in OnEnable, so that enabling the component again does not leave Save
// subscribed twice.
void CharacterDialogueManager::OnDisable() { subscriptions_.Clear(); }

void CharacterDialogueManager::OnDestroy() {
    for (PlayerCredentialsAsset* p : links.playerContainer.players) Save(p);
}

void CharacterDialogueManager::Create(PlayerCredentialsAsset* p) {
    if (p == nullptr || p->characterIdentity == nullptr) return;
    // SaveData does not touch the identity members, so a new record carries their default of -1.
    CharacterCredentialSaveData record;
    record.SaveData(*p);
    links.gameKeys.SetCharacterCredentialSaveData(p->characterIdentity->Id, record);
}

void CharacterDialogueManager::Save(PlayerCredentialsAsset* p) {
    if (p == nullptr || p->characterIdentity == nullptr) return;
    const int32_t id = p->characterIdentity->Id;
    // Save updates records but does not make them: if a key is removed while the game runs, the
    // pass in OnDestroy will not bring it back.
    if (!links.gameKeys.HasKeyCharacterCredentialSaveData(id)) return;
    std::string why;
    // The stored record is read back first so that the identity members, which SaveData leaves
    // alone, keep their stored values.
    const std::optional<CharacterCredentialSaveData> stored =
        links.gameKeys.GetCharacterCredentialSaveData(id, {}, &why);
    CharacterCredentialSaveData record = stored.value_or(CharacterCredentialSaveData{});
    record.SaveData(*p);
    if (stored) {
        links.gameKeys.SetCharacterCredentialSaveData(id, record);
        return;
    }
    // Broken while the game ran: the character's values are sound, the stored text is kept aside.
    const std::string kept = links.gameKeys.ReplaceUnreadableCharacterCredentialSaveData(id, record);
    ReportUnreadable(id, why, kept, "the character's current values were stored in its place");
}

}  // namespace hh
