#pragma once
// Builds the start scene "Loading": the game's name over a sky-blue screen and a fill bar that runs
// while the gameplay scene loads behind it.

namespace hh {

class Assets;
class Scene;

void BuildLoadingScene(Scene& scene, Assets& assets);

}  // namespace hh
