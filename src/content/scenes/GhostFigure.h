#pragma once
// The ghost of the day's best run: a translucent figure beside the runner with its pile's column, and
// the marker where it turned back, wired to the GhostRun that moves them.

namespace hh {

class Assets;
class GhostRun;
class Scene;

GhostRun& BuildGhost(Scene& scene, Assets& assets);

}  // namespace hh
