#pragma once
// The two pop-ups that end a run, with the components that raise them after their delays, the win and
// lose sounds and the run's figures: "HOME SAFE" shows what this run banked and the wallet,
// "OUT OF STAMINA" how many coins were lost. Each carries a Retry button that reloads the gameplay
// scene, which brings the main menu back.

namespace hh {

class Assets;
class Button;
class GameObject;
class InputManager;
class Scene;

struct OutcomePopUpObjects {
    GameObject* completion = nullptr;
    GameObject* failure = nullptr;
    Button* completionRetry = nullptr;
    Button* failureRetry = nullptr;
};

OutcomePopUpObjects BuildOutcomePopUps(Scene& scene, Assets& assets, InputManager& input);

}  // namespace hh
