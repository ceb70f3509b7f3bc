#pragma once
// The main menu of the gameplay scene: the character carousel over the menu model, the stats rows
// with their upgrade buttons, the energy row with its refill timer, the Play button (or the shown
// character's buy button), the no-energy tooltip, and the components behind them (the run starter, the
// menu panel, the purchases and the key focus). Laid out on the 1080 x 1920 reference with two slots
// left for the shop button: bottom left beside Play, and top right beside the coin counter.

namespace hh {

class Assets;
class Button;
class Camera;
class Canvas;
class GameObject;
class MainMenuUI;
class ParticleSystem;
class Text;
class PlayerSelectionManager;
class RandomTrackGeneration;
class Scene;
class SmoothFollow;

struct MainMenuWiring {
    Camera* camera = nullptr;                // the run camera
    SmoothFollow* follow = nullptr;          // its follow component, pointed at the runner at the start
    Canvas* currencyCanvas = nullptr;        // moved to camera space during the run
    GameObject* startingPosition = nullptr;  // the course's CharacterStartingPosition
    RandomTrackGeneration* course = nullptr;
    GameObject* menuModel = nullptr;          // the character shown in the menu
    Text* walletText = nullptr;               // counted down on a purchase
    ParticleSystem* purchaseBurst = nullptr;  // on the pedestal
};

struct MainMenuObjects {
    PlayerSelectionManager* selection = nullptr;
    MainMenuUI* panel = nullptr;
    Button* play = nullptr;
    Button* next = nullptr;
    Button* previous = nullptr;
    GameObject* tooltip = nullptr;
    GameObject* dialogue = nullptr;  // every menu widget
};

MainMenuObjects BuildMainMenu(Scene& scene, Assets& assets, const MainMenuWiring& wiring);

}  // namespace hh
