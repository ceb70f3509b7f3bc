#pragma once
// Builds the gameplay scene ("GamePlay") from the shared assets: the key store and save records, the
// run's scene components, the course and the run HUD (hidden until a run starts).

namespace hh {

class Assets;
class DelegateReturnPlayerCredentialsAsset;
class InputManager;
class Scene;
class SpeedBoastManager;

void BuildGamePlayScene(Scene& scene, Assets& assets);

// The jump input and the speed boost, wired to their channels by name; shared by the scenes that run.
InputManager& AddInputManager(Scene& scene, Assets& assets);
SpeedBoastManager& AddSpeedBoastManager(Scene& scene, Assets& assets,
                                        DelegateReturnPlayerCredentialsAsset* currentCharacter);

}  // namespace hh
