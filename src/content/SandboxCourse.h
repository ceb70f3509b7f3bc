#pragma once
// A long fixed course for the developer scene, until the generated course is there to put in its
// place: one straight line along +z at x = 0 of flat stretches, ramps up and down, mud, hurdles of every
// kind (low ones first) and rows and arcs of coins, with grass verges and trees beside it.
//
// Ground pieces are slabs whose top is the running surface, on the course's physics layer; mud slabs are
// tagged "Mud". The course starts a few units behind the origin, where the runner stands.

#include <glm/glm.hpp>
#include <vector>

namespace hh {

class GameObject;
class Scene;
struct RunTemplates;

struct SandboxCourseSettings {
    float width = 3.0f;
    float thickness = 0.5f;
    float vergeWidth = 16.0f;
    int laps = 10;  // repeats of the stretch pattern (about 70 units each)
    glm::vec4 lane{0.86f, 0.70f, 0.48f, 1.0f};
    glm::vec4 laneAlt{0.82f, 0.66f, 0.44f, 1.0f};
    glm::vec4 mud{0.38f, 0.26f, 0.15f, 1.0f};
    glm::vec4 grass{0.44f, 0.72f, 0.36f, 1.0f};
    glm::vec4 grassAlt{0.40f, 0.68f, 0.33f, 1.0f};
    glm::vec4 kerb{0.96f, 0.96f, 0.93f, 1.0f};
    glm::vec4 trunk{0.48f, 0.33f, 0.20f, 1.0f};
    glm::vec4 crown{0.27f, 0.58f, 0.30f, 1.0f};
};

class SandboxCourse {
  public:
    SandboxCourse(Scene& scene, const RunTemplates& templates, SandboxCourseSettings settings = {});

    void Build();

    [[nodiscard]] const std::vector<GameObject*>& slabs() const { return slabs_; }
    [[nodiscard]] const std::vector<GameObject*>& coins() const { return coins_; }
    [[nodiscard]] const std::vector<GameObject*>& hurdles() const { return hurdles_; }
    [[nodiscard]] glm::vec3 end() const { return end_; }

  private:
    GameObject& AddSlab(float degrees, float length, bool mud = false);
    void AddFlat(float length) { (void)AddSlab(0.0f, length); }
    // Coins every `spacing` units from `from` to `to` units ahead of the current end, raised by `arc`
    // in the middle of the row.
    void AddCoins(float from, float to, float spacing = 1.0f, float arc = 0.0f);
    void AddHurdle(size_t kind, float ahead);
    void AddTree(glm::vec3 foot, float size);
    // Height of the course's surface at `z`.
    [[nodiscard]] float SurfaceAt(float z) const;

    Scene& scene_;
    const RunTemplates& templates_;
    SandboxCourseSettings settings_;
    glm::vec3 end_{0.0f, 0.0f, -6.0f};
    int pieces_ = 0;
    std::vector<GameObject*> slabs_;
    std::vector<GameObject*> coins_;
    std::vector<GameObject*> hurdles_;
    std::vector<glm::vec2> profile_;  // (z, y) of every slab's ends, in course order
};

}  // namespace hh
