/*
 * Keeps one selection, held as index and currentPlayerCredentials, and turns it into a running
 * character. Paging updates both, then pushes the new character to the menu model, the arrows and
 * the UI channel. Play checks energy, clones the character, raises the pre-start channel and
 * leaves the start channel to a coroutine. Other components reach the selection through the
 * channels answered here, which work only after OnEnable has subscribed.
 */
#include "flow/PlayerSelectionManager.h"

#include <algorithm>
#include <limits>

#include "character/PlayerCredentialsAsset.h"
#include "character/PlayersContainerAsset.h"
#include "character/UniqueIdentityAsset.h"
#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "core/SoundDataAsset.h"
#include "menu/ShopUIManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "presentation/SmoothFollow.h"
#include "run/CharacterBody.h"
#include "run/CharacterBottleManager.h"
#include "run/CharacterDisplay.h"
#include "run/CharacterEventReferencesHandler.h"
#include "track/RandomTrackGeneration.h"

namespace hh {

void PlayerSelectionManager::Awake() {
    // One energy handler per character, so that every energy timer runs from the main menu on.
    Scene& scene = gameObject().scene();
    // Null entries are tolerated in the list, here and wherever else it is read, so an index may
    // point at an empty slot.
    for (const PlayerCredentialsAsset* character : links.PlayersContainer.players) {
        if (character != nullptr && character->characterEnergyHandlerTemplate != nullptr)
            scene.Instantiate(*character->characterEnergyHandlerTemplate);
    }
    // Comes before the arrows are drawn, because they are judged from the index restored here.
    RestoreLastPlayed();
    ShowArrows();
}

void PlayerSelectionManager::RestoreLastPlayed() {
    // When no entry carries this Id, the loop ends without touching index,
    // currentPlayerCredentials or the model.
    const int32_t id = links.gameKeys.GetLastPlayedCharacter();
    const auto& players = links.PlayersContainer.players;
    for (size_t i = 0; i < players.size(); ++i) {
        PlayerCredentialsAsset* character = players[i];
        if (character == nullptr || character->characterIdentity == nullptr) continue;
        if (character->characterIdentity->Id != id) continue;
        // Only the state: the panels draw it in their Start, after every component is awake.
        index = static_cast<int32_t>(i);
        // Set together with index, since createCharacter clones by index while the energy check
        // reads the credentials; the two must name the same character.
        currentPlayerCredentials = character;
        if (SkinnedMeshRenderer* mesh = simpleCharacterFbx.get(); mesh != nullptr)
            mesh->SetSharedMaterial(character->characterSkinMaterial);
        setMainMenuPlayerFbxObject();
        return;
    }
}

void PlayerSelectionManager::OnEnable() {
    // Subscribed once for the component's life: a second activation must not add the handlers again.
    if (!subscriptions_.FirstTime()) return;
    subscriptions_.Add(&links.getMeCurrentSelectedPlayerEvent, this,
                       &PlayerSelectionManager::getMeCurrentSelectedPlayer);
    subscriptions_.Add(&links.PlayerHasEnergyEvent, this, &PlayerSelectionManager::IsPlayerHasEnergy);
    subscriptions_.Add(&links.GetCurrentPlayerCredentialsEvent, this,
                       &PlayerSelectionManager::getCurrentPlayerCredentials);
    subscriptions_.Add(&links.PlayerSetPlayerEvent, this, &PlayerSelectionManager::SetPlayer);
}

// Without a selection the answer is 0, the same as for a character whose energy has run out.
int32_t PlayerSelectionManager::IsPlayerHasEnergy() const {
    return currentPlayerCredentials != nullptr && currentPlayerCredentials->playerCredentials.Energy > 0 ? 1
                                                                                                         : 0;
}

void PlayerSelectionManager::SetPlayer(PlayerCredentialsAsset* /*credentials*/, GameObject* /*object*/) {}

// Gives -1 for an empty list, which ShowCharacter and createCharacter take as nothing to show or
// clone. The cast comes before the subtraction, so a size of 0 cannot wrap round as an unsigned
// number.
int32_t PlayerSelectionManager::LastIndex() const {
    return static_cast<int32_t>(links.PlayersContainer.players.size()) - 1;
}

// May pass an index one beyond the end; ShowCharacter brings it back into range.
void PlayerSelectionManager::Next() { ShowCharacter(index + 1); }

void PlayerSelectionManager::Previous() { ShowCharacter(index - 1); }

void PlayerSelectionManager::ShowCharacter(int32_t newIndex) {
    const int32_t last = LastIndex();
    // Must precede the clamp, whose upper bound may not lie below its lower one.
    if (last < 0) return;  // no characters to show
    // A press beyond either end stays on the end character, and still shows it and clicks.
    index = std::clamp(newIndex, 0, last);
    ShowArrows();

    PlayerCredentialsAsset* shown = links.PlayersContainer.players[static_cast<size_t>(index)];
    if (SkinnedMeshRenderer* mesh = simpleCharacterFbx.get(); mesh != nullptr && shown != nullptr)
        mesh->SetSharedMaterial(shown->characterSkinMaterial);
    // Assigned even when the slot is null, so the selection never lags behind the index. The model
    // update below copies this field and has to come after it.
    currentPlayerCredentials = shown;
    links.updatePlayerCredentials_UI_Event.Raise(shown);
    if (currentPlayerCredentials != nullptr) currentPlayerCredentials->Reset();
    setMainMenuPlayerFbxObject();
    if (currentPlayerCredentials != nullptr) currentPlayerCredentials->Reset();
    links.soundData.PlayClickSound(AS.get());
}

// With three characters, index 0 gives an unavailable Previous and an available Next, and index 2
// the reverse. In an empty list last is -1, so index 0 fails both tests.
void PlayerSelectionManager::ShowArrows() {
    // The look is decided on arrival, so an end arrow never looks available when it leads nowhere.
    const int32_t last = LastIndex();
    ShopUIManager::AdjustSprite(PreviousArrowImage.get(),
                                index > 0 ? ArrowAvailableSprite : ArrowUnAvailableSprite);
    ShopUIManager::AdjustSprite(NextArrowImage.get(),
                                index < last ? ArrowAvailableSprite : ArrowUnAvailableSprite);
}

// Works down a chain and stops at the first component missing from the model: without a
// CharacterDisplay, neither the body nor the bottle manager is pointed at the new character.
void PlayerSelectionManager::setMainMenuPlayerFbxObject() {
    GameObject* model = MainMenuPlayerFbxObject.get();
    if (model == nullptr) return;
    auto* display = model->GetComponent<CharacterDisplay>();
    if (display == nullptr) return;
    display->playerCredentialsAsset = currentPlayerCredentials;
    auto* body = model->GetComponent<CharacterBody>();
    if (body == nullptr) return;
    body->playerCredentialsAsset = currentPlayerCredentials;
    auto* bottles = model->GetComponent<CharacterBottleManager>();
    if (bottles == nullptr) return;
    bottles->playerCredentials = currentPlayerCredentials;
}

void PlayerSelectionManager::CallGameStartEvent(Button* button) {
    btnReferance = button;
    ready = true;
    if (ready) {
        ready = false;
        CallGameStartFunc(btnReferance.get());
    }
}

void PlayerSelectionManager::CallGameStartFunc(Button* button) {
    // Asked through the channel that this component itself answers with currentPlayerCredentials.
    PlayerCredentialsAsset* selected = links.GetCurrentPlayerCredentialsEvent.Ask();
    // Without a selected character there is nothing to start.
    if (selected == nullptr) return;
    energyCount = selected->playerCredentials.Energy;
    // Refused before anything is cloned, stored or disabled, so the player can page on or press
    // Play again.
    if (energyCount <= 0) {
        if (GameObject* tip = ToolTipEnergyNotAvailable.get()) tip->SetActive(true);
        return;
    }

    // Done before the pre-start channel is raised, so that its handlers can already ask for the
    // run's character object.
    createCharacter();
    // Stored only once a run is accepted; merely paging to a character does not change which one
    // the menu opens on next time.
    if (selected->characterIdentity != nullptr)
        links.gameKeys.SetLastPlayedCharacter(selected->characterIdentity->Id);
    if (currentPlayerCredentials != nullptr) currentPlayerCredentials->Reset();
    if (RandomTrackGeneration* track = randomTrackGeneration.get()) track->turnOnTrackParent();
    // Disabled at once, because the start channel is still 0.6 s away and another press in that
    // time would clone a second character.
    if (button != nullptr) button->interactable = false;
    // The selected character's energy handler spends one unit here.
    links.Pre_GameStartEvent.Raise();
    // Drops a start still waiting, so that the start channel is raised and the run counted once.
    StopCoroutine(gameStart_);
    gameStart_ = StartCoroutine(GameStartRoutine(kGameStartDelay));
    links.EnergyFillBarWithAnimation_UI_Event.Raise(kEnergyBarAnimationTime);
    if (GameObject* runner = currentSelectedPlayer.get()) {
        if (auto* body = runner->GetComponent<CharacterBody>()) body->TurnOffOnMeshes(true);
    }
    // Set without waiting for the coroutine, so the state already reads gameplay during the delay
    // before the start channel is raised.
    links.gameState.SetGamePlayState();
}

void PlayerSelectionManager::createCharacter() {
    const int32_t last = LastIndex();
    if (index < 0 || index > last) return;
    const PlayerCredentialsAsset* character = links.PlayersContainer.players[static_cast<size_t>(index)];
    if (character == nullptr || character->template_ == nullptr) return;

    Scene& scene = gameObject().scene();
    // Placed before it wakes, so that its components start where the run begins.
    scene.BeginBatch();
    GameObject& clone = scene.Instantiate(*character->template_);
    Transform& t = clone.transform();
    Transform* place = nullptr;
    // The clone goes under the marker's parent, not the marker itself, so the marker's own offset
    // has no effect. Without a marker, place stays null and the clone lands at the world origin.
    if (GameObject* start = CharacterStartingPosition.get()) place = start->transform().parent();
    t.SetParent(place, false);
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalEulerAngles(glm::vec3(0.0f));
    // Detaching with the world pose kept leaves the clone where the parent stands but no longer
    // tied to it. For a parent at x = 3 with scale 2, the clone stays at x = 3.
    t.SetParent(nullptr, true);
    // Comes after detaching, which would otherwise carry the old parent's scale over; in that
    // example the clone ends at scale 1, not 2.
    t.SetLocalScale(glm::vec3(1.0f));
    scene.EndBatch();
    currentSelectedPlayer = clone;

    if (auto* refs = clone.GetComponent<CharacterEventReferencesHandler>()) {
        // Gives the camera the clone's own camObject to follow, so it has to be set again for each
        // new clone.
        if (SmoothFollow* follow = smoothFollow.get()) follow->targetPosition = refs->camObject;
    }
}

// Everything here happens after the delay, so a start that is stopped while waiting raises
// nothing, leaves the canvas alone and is not counted.
Task PlayerSelectionManager::GameStartRoutine(float time) {
    co_await WaitForSeconds(time);
    links.GameStartEvent.Raise();
    if (Canvas* canvas = CurrencyCanvas.get()) {
        // In this mode the canvas is drawn by a camera at a set distance, so the camera and plane
        // distance below belong with it.
        canvas->renderMode = CanvasRenderMode::ScreenSpaceCamera;
        canvas->worldCamera = cam;
        canvas->planeDistance = kCurrencyCanvasPlaneDistance;
    }
    // Saturates: a count edited up to the top of its range stays there rather than wrapping.
    const int32_t count = links.gameKeys.GetStartGamePlayCount();
    links.gameKeys.SetStartGamePlayCount(count < std::numeric_limits<int32_t>::max() ? count + 1 : count);
}

}  // namespace hh
