#pragma once
// Keeps every character's save record in step with its character asset: on creation each record is
// loaded into its asset (or created from it), on destruction each is written back. Code that changes
// a character between those moments raises SaveCharacterCredentialsEvent with it, so the change is
// stored at once and survives the program being killed.
//
// A record's missing members take the character's authored values, and values outside what the
// character allows are brought to the nearest allowed one. A record that cannot be read at all is kept
// under a backup key (GameKeysAsset::ReplaceUnreadableCharacterCredentialSaveData), one message on
// stderr says so, and the character is reset and gets a fresh record.

#include <cstdint>
#include <string>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"

namespace hh {

class PlayersContainerAsset;
class PlayerCredentialsAsset;
class GameKeysAsset;

class CharacterDialogueManager : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        PlayersContainerAsset& playerContainer;
        GameKeysAsset& gameKeys;
        DelegateWithPlayerCredentialsAsset& SaveCharacterCredentialsEvent;
    };
    explicit CharacterDialogueManager(const Links& links) : links(links) {}

    const Links links;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Stores a new record holding the character's current values.
    void Create(PlayerCredentialsAsset* p);
    // Brings the character's record up to date; a character without a record is left alone.
    void Save(PlayerCredentialsAsset* p);

  private:
    void Load(PlayerCredentialsAsset& p);
    static void ReportUnreadable(int32_t id, const std::string& why, const std::string& kept,
                                 const char* outcome);

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
