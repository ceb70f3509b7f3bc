#pragma once
// Builds the gameplay scene ("GamePlay") from the shared assets: the key store and save records, the
// run's scene components, the course and the run HUD (hidden until a run starts).

#include "core/ChannelTypes.h"

namespace hh {

class Assets;
class GameObject;
class InputManager;
class RunCameraFraming;
class Scene;
class SmoothFollow;
class SpeedBoastManager;

struct GamePlaySceneSettings {
    bool showFrameRate = false;  // the frame-rate readout in the run HUD
};

void BuildGamePlayScene(Scene& scene, Assets& assets, const GamePlaySceneSettings& settings = {});

// The jump input and the speed boost, wired to their channels by name; shared by the scenes that run.
InputManager& AddInputManager(Scene& scene, Assets& assets);
SpeedBoastManager& AddSpeedBoastManager(Scene& scene, Assets& assets,
                                        DelegateReturnPlayerCredentialsAsset& currentCharacter);
// The run camera's framing over its follow: the pile sizes, the way home and the dance.
RunCameraFraming& AddRunCameraFraming(GameObject& cameraObject, SmoothFollow& follow, Assets& assets);

}  // namespace hh
