#pragma once
// The in-run HUD shared by the gameplay scene and the developer scene, laid out on the 1080 x 1920
// reference: the stamina and weight gauges with the distance and frame-rate readouts in a panel at the
// top (the stamina gauge with the point-of-no-return marker), the four bottle buttons in one group above the
// turn-back and jump buttons at the bottom.
//
// The builder also adds the HUD's own logic: the gauge relay and drawer (PlayerCredentialsManager,
// PlayerCredentialsUIManager), with the bottle buttons bound to its bottle actions, and the keyboard
// shortcuts (Space jump, Backspace turn back, 1-4 bottles) acting through the same buttons. The jump
// and turn-back buttons are left to the scene, which knows what runs the jump and the turn back.

namespace hh {

class Assets;
class Button;
class GameObject;
class Image;
class KeyboardShortcuts;
class PlayerCredentialsManager;
class PlayerCredentialsUIManager;
class PointOfNoReturnMarker;
class RectTransform;
class Scene;
class Text;

struct RunHudSettings {
    // Height kept free across the top of the screen, above the gauge panel, for the pause button and
    // the coin counter at its centre; `RunHud::topBar` covers it.
    float topBarHeight = 0.0f;
    // A line at the bottom naming the keyboard shortcuts.
    bool keyHint = false;
    // The frame-rate readout under the distance, for developers (`--show-fps`).
    bool showFrameRate = false;
};

// The pieces of a built HUD, for the scene to wire. Everything visible lives under `gamePlayDialogue`.
struct RunHud {
    GameObject& canvas;            // the screen canvas and its scaler; carries the keyboard shortcuts
    GameObject& gamePlayDialogue;  // the in-run HUD panel
    RectTransform& topBar;
    Image& staminaFill;
    Image& weightFill;
    Text& distanceText;
    Text& frameRateText;  // shown, and counting, only with `showFrameRate`
    Button& CharacterTurnBackBtn;
    GameObject& JumpParent;  // the controls besides the jump button: turn back and the bottle buttons
    Button& JumpButton;
    GameObject& beltButtonsParent;  // the group of bottle buttons
    Button& drinkStaminaBottleButton;
    Button& throwStaminaBottleButton;
    Button& drinkBoastBottleButton;
    Button& throwBoastBottleButton;
    PlayerCredentialsManager& credentials;   // relays the gauges; the bottle buttons' target
    PlayerCredentialsUIManager& gauges;      // also the weight gauge's slow-down and the hurdle flash
    PointOfNoReturnMarker& pointOfNoReturn;  // the marker on the stamina gauge and its heartbeat
    GameObject& drinkPrompt;                 // over the stamina drink button
    KeyboardShortcuts& shortcuts;
};

RunHud BuildRunHud(Scene& scene, Assets& assets, const RunHudSettings& settings = {});

}  // namespace hh
