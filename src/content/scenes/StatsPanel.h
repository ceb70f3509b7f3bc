#pragma once
// The main menu's stats panel: one row per upgradable stat (speed, stamina, carry capacity, jump), each
// with its icon and name, the shown character's percentage and fill bar, the next upgrade's price with
// a coin or the max marker in its place, and an upgrade button whose look says whether the wallet
// covers the price. Behind it: the purchase component that the upgrade buttons and the character's buy
// button call, and the key focus that walks the menu's buttons.
//
// Built in two steps so that the rows sit in the menu's drawing order before the tooltip, while the
// menu panel component they feed is made last.

namespace hh {

class Assets;
class Button;
class CharacterUpgradeStatsManager;
class FocusRing;
class GameObject;
class Image;
class KeyboardShortcuts;
class PurchaseCelebration;
class MainMenuUI;
class Scene;
class Text;
class Transform;

struct StatsPanelRow {
    Text* percent = nullptr;
    Image* fill = nullptr;
    Text* price = nullptr;
    GameObject* max = nullptr;
    Button* upgrade = nullptr;
    Image* upgradeImage = nullptr;
};

struct StatsPanel {
    GameObject* root = nullptr;
    StatsPanelRow speed;
    StatsPanelRow stamina;
    StatsPanelRow strength;  // carry capacity
    StatsPanelRow jump;
};

// The panel's height on the 1080 x 1920 reference, and where its bottom edge sits above the screen's.
inline constexpr float kStatsPanelHeight = 520.0f;

// Builds the rows under `parent` (the menu dialogue), their bottom edge `bottom` canvas units above the
// bottom of the screen.
StatsPanel BuildStatsPanel(Scene& scene, Transform& parent, float bottom);

struct StatsPanelWiring {
    MainMenuUI* panel = nullptr;  // its row fields are filled in
    Button* play = nullptr;
    Button* buy = nullptr;  // the shown character's buy button
    KeyboardShortcuts* shortcuts = nullptr;
    PurchaseCelebration* celebration = nullptr;  // wrapped round every purchase press
};

struct StatsPanelLogic {
    CharacterUpgradeStatsManager* upgrades = nullptr;
    FocusRing* focus = nullptr;
};

// Wires the rows into the menu panel, adds the purchase component on the upgrade and buy buttons, and
// the key focus over the upgrade buttons and Play or Buy (Enter presses Play until an arrow moves it).
StatsPanelLogic WireStatsPanel(Scene& scene, Assets& assets, const StatsPanel& stats,
                               const StatsPanelWiring& wiring);

}  // namespace hh
