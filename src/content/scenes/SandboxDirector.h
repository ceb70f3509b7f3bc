#pragma once
// Stands in for the flow components in the developer scene, where there are no menus: it keeps the
// player's progress out of reach (the key store reads and writes an in-memory store, seeded as on a
// first launch, until the scene goes), answers which character plays, shows the course and starts the
// run on the first frame, turns the turn-back button into the turn-back channel (hiding that button and the
// throw buttons, as the run HUD does), and keeps the distance readout.

#include <memory>
#include <vector>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class GameKeysAsset;
class GameStatesAsset;
class MemoryPreferenceStore;
class PlayerCredentialsAsset;
class PreferenceStore;
class RandomTrackGeneration;
class Text;

class SandboxDirector : public Component {
  public:
    SandboxDirector();
    ~SandboxDirector() override;

    PlayerCredentialsAsset* character = nullptr;
    GameStatesAsset* gameState = nullptr;
    DelegateReturnPlayerCredentialsAsset* GetCurrentPlayerCredentialsEvent = nullptr;  // answered
    DelegateEventAsset* GameStartEvent = nullptr;                                      // raised on start
    DelegateEventAsset* CharcterTurnBackEvent = nullptr;                               // raised on turn back
    DelegateWithIntegerAsset* DistanceDisplayUIEvent = nullptr;                        // handled
    Ref<RandomTrackGeneration> course;  // shown on the first frame
    std::vector<Ref<GameObject>> hiddenOnTurnBack;
    Ref<Text> distanceText;

    // Swaps the key store for the in-memory one at once (the builder calls it before anything reads
    // the keys) and seeds it.
    void UseScratchKeyStore(GameKeysAsset& keys);

    [[nodiscard]] PlayerCredentialsAsset* CurrentCharacter() { return character; }
    void TurnBack();
    void distanceDisplay(int32_t value);

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void RestoreKeyStore();

    GameKeysAsset* keys_ = nullptr;
    PreferenceStore* playersStore_ = nullptr;
    std::unique_ptr<MemoryPreferenceStore> scratch_;

  private:
    Subscriptions subscriptions_;
};

}  // namespace hh
