#pragma once
// The settings of the main menu: a gear button in the menu's top-right corner opens a panel over the
// menu with three toggles, sound, vibration and pausing when the window loses focus, each showing ON or
// OFF, and a close button (Esc closes it too). The SettingsManager behind them stores the choices and
// applies them at once, and applies the stored ones when the scene wakes.
//
// While the panel shows, its keys are the only ones that act (a modal KeyboardShortcuts, so that Enter
// does not start a run under it) and its dimmed backdrop catches every tap.

namespace hh {

class Assets;
class Button;
class GameObject;
class Scene;
class SettingsManager;
class Transform;

struct SettingsScreenObjects {
    Button* gear = nullptr;
    GameObject* dialogue = nullptr;  // the panel, hidden until the gear is pressed
    Button* sound = nullptr;
    Button* vibration = nullptr;
    Button* autoPause = nullptr;
    Button* ghost = nullptr;
    Button* close = nullptr;
    SettingsManager* manager = nullptr;
};

// `menu` is the main menu's panel, which the gear joins (and so hides with it during a run).
SettingsScreenObjects BuildSettingsScreen(Scene& scene, Assets& assets, Transform& menu);

}  // namespace hh
