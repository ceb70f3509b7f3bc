#pragma once
// The main menu's character carousel and the Play button's target.
//
// It keeps the index of the character on show, answers which character is selected and which
// character object is in the run, and starts a run: the selected character must have energy; its
// object is cloned where the run begins, the camera is handed its target, the course is shown, the
// pre-start channel fires at once and the start channel 0.6 s of game time later, and the game state
// turns to gameplay at once.
//
// The arrows always show whether paging that way leads anywhere: the Previous arrow is unavailable
// on the first character, the Next arrow on the last, and both when there is only one.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "core/Subscription.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace hh {

class AudioSource;
class Button;
class Camera;
class Canvas;
class GameKeysAsset;
class GameStatesAsset;
class Image;
class PlayerCredentialsAsset;
class PlayersContainerAsset;
class RandomTrackGeneration;
class SkinnedMeshRenderer;
class SmoothFollow;
class SoundDataAsset;
struct Sprite;

class PlayerSelectionManager : public Component {
  public:
    // What it cannot work without, given when it is added.
    struct Links {
        DelegateEventThatReturnObjectAsset& getMeCurrentSelectedPlayerEvent;  // answered
        DelegateEventAsset& GameStartEvent;
        DelegateEventAsset& Pre_GameStartEvent;
        DelegateReturnIntegerAsset& PlayerHasEnergyEvent;                        // answered
        DelegateReturnPlayerCredentialsAsset& GetCurrentPlayerCredentialsEvent;  // answered
        DelegateWithPlayerCredentialsAndObjectAsset& PlayerSetPlayerEvent;       // handled
        PlayersContainerAsset& PlayersContainer;
        DelegateWithPlayerCredentialsAsset& updatePlayerCredentials_UI_Event;
        DelegateWithTimeEventAsset& EnergyFillBarWithAnimation_UI_Event;
        GameKeysAsset& gameKeys;
        SoundDataAsset& soundData;
        GameStatesAsset& gameState;
    };
    explicit PlayerSelectionManager(const Links& links) : links(links) {}

    const Links links;
    static constexpr float kGameStartDelay = 0.6f;                // seconds from Play to the run
    static constexpr float kEnergyBarAnimationTime = 0.4f;        // seconds
    static constexpr float kCurrencyCanvasPlaneDistance = 10.0f;  // in front of `cam` during a run

    Ref<Image> NextArrowImage;
    const Sprite* ArrowAvailableSprite = nullptr;
    const Sprite* ArrowUnAvailableSprite = nullptr;
    Ref<Image> PreviousArrowImage;
    Ref<GameObject>
        MainMenuPlayerFbxObject;  // carries a CharacterDisplay, CharacterBody, CharacterBottleManager
    Ref<GameObject> currentSelectedPlayer;  // the run's character object; empty until a run starts
    PlayerCredentialsAsset* currentPlayerCredentials = nullptr;
    Ref<SkinnedMeshRenderer> simpleCharacterFbx;
    Ref<GameObject> CharacterStartingPosition;  // its parent is where a run's character is placed
    Ref<SmoothFollow> smoothFollow;
    Ref<GameObject> ToolTipEnergyNotAvailable;
    Ref<Canvas> CurrencyCanvas;
    Ref<Camera> cam;
    Ref<RandomTrackGeneration> randomTrackGeneration;
    Ref<AudioSource> AS;
    int32_t index = 0;
    bool ready = false;
    Ref<Button> btnReferance;
    int32_t energyCount = 0;

    // Bound to the arrows. Paging shows locked characters too.
    void Next();
    void Previous();
    // Points the main menu model's display, body and bottle manager at the selected character.
    void setMainMenuPlayerFbxObject();

    // Bound to the Play button (and pressed by the tutorial).
    void CallGameStartEvent(Button* button);
    // The start of a run proper; `button` is made non-interactable once the run is accepted.
    void CallGameStartFunc(Button* button);
    void SetCurrentSelectedPlayer(GameObject* object) { currentSelectedPlayer = object; }

    [[nodiscard]] GameObject* getMeCurrentSelectedPlayer() const { return currentSelectedPlayer.get(); }
    // 1 when the selected character has energy left, else 0.
    [[nodiscard]] int32_t IsPlayerHasEnergy() const;
    [[nodiscard]] PlayerCredentialsAsset* getCurrentPlayerCredentials() const {
        return currentPlayerCredentials;
    }
    // Takes no action.
    void SetPlayer(PlayerCredentialsAsset* credentials, GameObject* object);

    void Awake() override;
    void OnEnable() override;

  private:
    [[nodiscard]] int32_t LastIndex() const;
    // Moves to `newIndex` (kept within the list) and shows that character.
    void ShowCharacter(int32_t newIndex);
    void ShowArrows();
    // Opens on the character whose run started last (stored by Id), when it is still in the list.
    void RestoreLastPlayed();
    void createCharacter();
    Task GameStartRoutine(float time);

    TaskHandle gameStart_;
    Subscriptions subscriptions_;
};

}  // namespace hh
