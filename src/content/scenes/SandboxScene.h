#pragma once
// The developer scene "Sandbox": a runner already in the gameplay state on the gameplay course, with the
// run camera, the light and the run HUD (gauges, jump, turn-back and bottle buttons, frame rate). It is
// how the run is looked at and played before the menus exist; it is not the game's start, and it never
// writes the player's progress (the key store is swapped for an in-memory one while it is open).

namespace hh {

class Assets;
class Scene;

void BuildSandboxScene(Scene& scene, Assets& assets);

}  // namespace hh
