#pragma once
// Keeps every character's save record in step with its character asset: on creation each record is
// loaded into its asset (or created from it), on destruction each is written back. Code that changes
// a character between those moments raises SaveCharacterCredentialsEvent with it, so the change is
// stored at once and survives the program being killed.
//
// A record whose text is not a sound record is not applied (the character keeps its values) and is
// rewritten whole on the next save.

#include "platform/scene/Component.h"

namespace hh {

class PlayersContainerAsset;
class PlayerCredentialsAsset;
class GameKeysAsset;
class DelegateWithPlayerCredentialsAsset;

class CharacterDialogueManager : public Component {
  public:
    PlayersContainerAsset* playerContainer = nullptr;
    GameKeysAsset* gameKeys = nullptr;
    DelegateWithPlayerCredentialsAsset* SaveCharacterCredentialsEvent = nullptr;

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
};

}  // namespace hh
