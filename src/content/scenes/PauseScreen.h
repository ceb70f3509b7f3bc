#pragma once
// The pause of a run: a round pause button at the left of the run HUD's top bar (Esc and a
// controller's Start press it too), and the pause panel over everything, a dimmed screen with a card
// offering RESUME and QUIT TO MENU (Esc and Start resume). The PauseManager behind them also pauses
// when the window loses focus or is minimised, as the player's setting asks.
//
// While the panel shows, its keys are the only ones that act (a modal KeyboardShortcuts) and its dimmed
// backdrop catches every tap, so nothing under it can be pressed.

namespace hh {

class Assets;
class Button;
class GameObject;
class InputManager;
class PauseManager;
class Scene;
struct RunHud;

struct PauseScreenObjects {
    Button* pauseButton = nullptr;
    GameObject* dialogue = nullptr;  // the panel, hidden until a pause
    Button* resume = nullptr;
    Button* quit = nullptr;
    PauseManager* manager = nullptr;
};

PauseScreenObjects BuildPauseScreen(Scene& scene, Assets& assets, const RunHud& hud, InputManager& input);

}  // namespace hh
