#pragma once
// What the developer scene shows around the course: a wide meadow a little below the running surface,
// so that the course's own ground stands out as a low causeway, and rows of trees on both sides. The
// course runs along +z at x = 0 and comes back to the level it starts at after every segment, so the
// scenery is laid out once, far enough ahead for a whole run. The meadow is solid ground.

#include <glm/glm.hpp>

namespace hh {

class Scene;

struct SandboxScenerySettings {
    float from = -40.0f;  // z where the meadow starts
    float to = 700.0f;    // and ends
    float width = 90.0f;
    float top = -0.3f;      // the meadow's surface
    float clearing = 2.2f;  // trees stand at least this far from the course's edge
    float courseHalfWidth = 1.5f;
    float seenWidth = 400.0f;   // of the meadow's look, wider than its solid ground
    float seenBeyond = 150.0f;  // how far the look reaches past either end
    float bandLength = 5.0f;    // of a mown band along z
    glm::vec4 meadow{0.60f, 0.66f, 0.30f, 1.0f};
    glm::vec4 meadowBand{0.66f, 0.72f, 0.34f, 1.0f};
    glm::vec4 trunk{0.48f, 0.33f, 0.20f, 1.0f};
    glm::vec4 crown{0.25f, 0.55f, 0.28f, 1.0f};
    glm::vec4 crownAlt{0.33f, 0.62f, 0.30f, 1.0f};
};

class SandboxScenery {
  public:
    SandboxScenery() = delete;

    static void Build(Scene& scene, const SandboxScenerySettings& settings = {});
};

}  // namespace hh
