#pragma once
// The coin counter at the top of the screen, on the menu and during the run: a coin and the wallet in
// display form, the components that refresh it, and the point near the run camera that the carried
// coins fly into after a completed run.

namespace hh {

class Assets;
class Camera;
class Canvas;
class Text;
class Scene;

struct CoinCounterObjects {
    Canvas* canvas = nullptr;  // moved to camera space when a run starts
    Text* coinText = nullptr;  // the wallet's figures
};

CoinCounterObjects BuildCoinCounter(Scene& scene, Assets& assets, Camera& camera);

}  // namespace hh
