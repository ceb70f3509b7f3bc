#pragma once
// The daily course's table in the main menu: a BESTS button beside DAILY (T on the keyboard, Back on a
// controller) opens a panel over the menu listing the best haul of each of the last 30 days, newest
// first, in two columns of 15, with a close button (Esc or B close it too).
//
// While the panel shows, its keys are the only ones that act (a modal KeyboardShortcuts) and its dimmed
// backdrop catches every tap.

namespace hh {

class Assets;
class Button;
class DailyTableUI;
class GameObject;
class KeyboardShortcuts;
class Scene;
class Transform;

struct DailyTableScreenObjects {
    Button* open = nullptr;
    GameObject* dialogue = nullptr;  // hidden until the button is pressed
    Button* close = nullptr;
    DailyTableUI* table = nullptr;
};

// `menu` is the main menu's panel, which the button joins (and so hides with it during a run), at the
// bottom right above DAILY; `menuShortcuts` are the menu's keys, which get the one that opens it.
DailyTableScreenObjects BuildDailyTableScreen(Scene& scene, Assets& assets, Transform& menu,
                                              KeyboardShortcuts& menuShortcuts);

}  // namespace hh
