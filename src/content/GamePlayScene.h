#pragma once
// Builds the gameplay scene ("GamePlay") from the shared assets.

namespace hh {

class Assets;
class Scene;

void BuildGamePlayScene(Scene& scene, Assets& assets);

}  // namespace hh
