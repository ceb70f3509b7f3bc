/*
 * Builds the run's pause button and its pause panel, and joins both to one PauseManager. The HUD
 * has to be built first, because the button becomes a child of its top bar and its Escape and
 * Start bindings go into the HUD's own shortcuts. The panel has a separate set of shortcuts for
 * resuming. Presses on the three buttons end in the manager's Pause, Resume and QuitToMenu, and
 * the caller gets pointers to the pieces.
 */
#include "content/scenes/PauseScreen.h"

#include "content/scenes/RunHud.h"
#include "content/scenes/UiKit.h"
#include "core/Assets.h"
#include "core/GameStatesAsset.h"
#include "flow/PauseManager.h"
#include "persistence/GameKeysAsset.h"
#include "platform/input/KeyboardShortcuts.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "run/InputManager.h"

namespace hh {

namespace {
constexpr glm::vec4 kHeader{0.12f, 0.36f, 0.78f, 1.0f};
constexpr glm::vec4 kQuit{0.72f, 0.16f, 0.14f, 1.0f};
// Over the HUD, the coin counter, the pop-ups and the tutorial's hints.
constexpr int kPauseSortingOrder = 6;
}  // namespace

PauseScreenObjects BuildPauseScreen(Scene& scene, Assets& assets, const RunHud& hud, InputManager& input) {
    PauseScreenObjects out;

    // The pause button, on the left of the top bar.
    GameObject& pauseObject = UiObject(scene, "PauseButton", hud.topBar, {0.0f, 0.5f}, {0.0f, 0.5f},
                                       {40.0f, -8.0f}, {130.0f, 130.0f});
    AddImage(pauseObject, SpriteId::Circle, Palette::kPanel);
    GameObject& pauseIcon = UiObject(scene, "Icon", pauseObject.transform(), {0.5f, 0.5f}, {0.5f, 0.5f},
                                     {0.0f, 0.0f}, {96.0f, 96.0f});
    // The icon covers the middle of the disc, so it must not take the tap meant for the button
    // underneath.
    AddImage(pauseIcon, SpriteId::Pause, Palette::kLabel).raycastTarget = false;
    Button& pause = pauseObject.AddComponent<Button>();
    hud.shortcuts.Add(Key::Escape, pause).padButton = PadButton::Start;

    // The panel: a dimmed screen that catches stray taps, and the card.
    const ModalCard panel =
        AddModalCard(scene, "Pause", kPauseSortingOrder, {820.0f, 720.0f}, 740.0f, kHeader, "PAUSED");
    GameObject& dialogue = *panel.dialogue;
    GameObject& card = *panel.card;

    Button& resume = AddLabelButton(scene, card.transform(), "ResumeButton", {0.5f, 1.0f}, {0.0f, -240.0f},
                                    {580.0f, 170.0f}, Palette::kPlay, "RESUME", 80.0f);
    // The two offsets are 200 apart, more than either button's height (170 and 150), so the
    // buttons don't overlap.
    Button& quit = AddLabelButton(scene, card.transform(), "QuitButton", {0.5f, 1.0f}, {0.0f, -440.0f},
                                  {580.0f, 150.0f}, kQuit, "QUIT TO MENU", 60.0f);
    GameObject& note = UiObject(scene, "QuitNote", card.transform(), {0.5f, 0.0f}, {0.5f, 0.0f},
                                {0.0f, 70.0f}, {760.0f, 50.0f});
    AddText(note, "Quitting loses the coins you carry", 36.0f, Palette::kLabel, false);
    (void)AddKeyHint(scene, card.transform(), "KeyHint", {0.5f, 0.0f}, {0.0f, 6.0f}, 500.0f, "Esc to resume");

    auto& shortcuts = dialogue.AddComponent<KeyboardShortcuts>();
    // Escape and Start are bound on the HUD as well, to pause; modal keeps those bindings quiet
    // while the panel shows, so one press can't reach both.
    shortcuts.modal = true;
    shortcuts.Add(Key::Escape, resume).padButton = PadButton::Start;
    // B turns the runner back on the HUD, but resumes here.
    shortcuts.Add(Key::Enter, resume).padButton = PadButton::B;
    dialogue.SetActive(false);

    // The manager gets an object of its own, outside the panel, so that hiding the panel doesn't
    // deactivate it too.
    auto& manager = scene.CreateGameObject("PauseManager")
                        .AddComponent<PauseManager>(PauseManager::Links{
                            .gameState = assets.single<GameStatesAsset>(),
                            .gameKeys = assets.single<GameKeysAsset>(),
                        });
    manager.PauseDialogue = &dialogue;
    manager.inputManager = &input;
    (void)AddUiCues(*panel.canvas, assets, {&pause, &resume, &quit}, panel.motion);
    pause.onClick.AddListener(manager, &PauseManager::Pause);
    resume.onClick.AddListener(manager, &PauseManager::Resume);
    quit.onClick.AddListener(manager, &PauseManager::QuitToMenu);

    // These pointers don't own anything: the objects belong to the scene, so they mustn't be used
    // after it is gone.
    out.pauseButton = &pause;
    out.dialogue = &dialogue;
    out.resume = &resume;
    out.quit = &quit;
    out.manager = &manager;
    return out;
}

}  // namespace hh
