#pragma once
// Pausing a run. The pause button (with Esc and a controller's Start bound to it), and the window
// losing focus or being minimised while the player's auto-pause setting is on, stop game time and show
// the pause panel; Resume goes on exactly where the run stopped, Quit to menu leaves the run.
//
// Game time stops through the time scale, which is not the pause's alone: the tutorial holds it at 0
// while a hint shows. A pause remembers the scale it found and Resume gives that back, so a freeze that
// was on stays on and the pause never lifts one it did not set. Should another component change the
// scale while the pause holds it (a hint lifting its freeze), the pause keeps game time stopped and
// gives that newer value back instead.

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "run/InputManager.h"

namespace hh {

class GameKeysAsset;
class GameStatesAsset;

class PauseManager : public Component {
  public:
    // What the pause cannot work without, given when it is added.
    struct Links {
        GameStatesAsset& gameState;  // a run can be paused only in the gameplay state
        GameKeysAsset& gameKeys;     // the auto-pause setting
    };
    explicit PauseManager(const Links& links) : links(links) {}

    const Links links;
    // Whether losing focus or being minimised may pause at all (then as the auto-pause setting says).
    bool pauseOnFocusLoss = true;
    Ref<GameObject> PauseDialogue;   // the pause panel, shown while paused
    Ref<InputManager> inputManager;  // reloads the gameplay scene, as Retry does

    // Stops game time and shows the panel; nothing when already paused or not in a run.
    void Pause();
    // Hides the panel and gives the time scale back.
    void Resume();
    // Leaves the run through a fresh load of the gameplay scene, once however often it is pressed. The
    // panel stays and game time stays stopped until the scene is replaced, so that the abandoned run
    // cannot go on meanwhile (and bank coins or fail); then game time runs at its normal rate again,
    // since whoever held a freeze goes with the scene.
    void QuitToMenu();
    [[nodiscard]] bool IsPaused() const { return paused_; }

    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

  private:
    [[nodiscard]] bool AutoPause() const;
    void ShowDialogue(bool shown);

    bool paused_ = false;
    bool leaving_ = false;
    float resumeTimeScale_ = 1.0f;  // what Resume gives back
};

}  // namespace hh
