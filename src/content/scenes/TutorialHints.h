#pragma once
// The first launch's lessons: two hint panels with a pointing hand and a short text, pulsing while they
// are up ("HOLD TO JUMP" over the jump button, "TURN BACK BEFORE YOU RUN OUT" over the turn-back
// button), and the tutorial that shows them and holds the game while one is up.

namespace hh {

class Assets;
class Button;
class GameObject;
class PlayerSelectionManager;
class Scene;
class TutorialManager;

struct TutorialWiring {
    GameObject* jumpButton = nullptr;
    GameObject* jumpParent = nullptr;  // the controls held back until the jump is learnt
    Button* playButton = nullptr;
    Button* retryButton = nullptr;  // a way out of the run, hidden during the first run
    PlayerSelectionManager* selection = nullptr;
    GameObject* menuDialogue = nullptr;  // hidden at once when the first run starts by itself
};

TutorialManager& BuildTutorial(Scene& scene, Assets& assets, const TutorialWiring& wiring);

}  // namespace hh
