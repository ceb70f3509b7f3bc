#include "content/models/SandboxScenery.h"

#include "content/GameLayers.h"
#include "content/models/Shapes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace hh {

namespace {

void AddTree(Scene& scene, GameObject& parent, glm::vec3 foot, float size, glm::vec4 crown,
             const SandboxScenerySettings& s) {
    GameObject& tree = scene.CreateGameObject("Tree", &parent.transform());
    tree.transform().SetLocalPosition(foot);
    AddShape(tree, PrimitiveShape::Cylinder, {0.22f * size, 0.9f * size, 0.22f * size}, s.trunk,
             {0.0f, 0.45f * size, 0.0f});
    AddShape(tree, PrimitiveShape::Sphere, glm::vec3(1.1f * size), crown, {0.0f, 1.25f * size, 0.0f});
}

}  // namespace

void SandboxScenery::Build(Scene& scene, const SandboxScenerySettings& s) {
    GameObject& scenery = scene.CreateGameObject("Scenery");
    // The meadow receives shadows; there is nothing below it to cast one on. It is solid ground, on the
    // course's layer: what falls off the course (hurdle pieces, thrown bottles, a failed run's coins)
    // lands on it, and the runner's rays take it for ground like the course itself.
    const float length = s.to - s.from;
    const glm::vec3 centre{0.0f, s.top - 0.25f, s.from + 0.5f * length};
    const glm::vec3 size{s.width, 0.5f, length};
    AddShape(scenery, PrimitiveShape::Box, size, s.meadow, centre).castShadows = false;
    scenery.layer = GameLayers::Default;
    auto& ground = scenery.AddComponent<BoxCollider>();
    ground.SetCenter(centre);
    ground.SetSize(size);

    // Two rows a side, staggered, the nearer row small and close, the farther one taller.
    const float edge = s.courseHalfWidth + s.clearing;
    for (int i = 0; s.from + 7.0f * static_cast<float>(i) < s.to; ++i) {
        const float z = s.from + 7.0f * static_cast<float>(i);
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const glm::vec4 crown = i % 3 == 0 ? s.crownAlt : s.crown;
        AddTree(scene, scenery, {side * (edge + static_cast<float>(i % 3) * 0.9f), s.top, z},
                0.9f + 0.25f * static_cast<float>(i % 4), crown, s);
        AddTree(scene, scenery, {-side * (edge + 4.5f + static_cast<float>(i % 4) * 1.1f), s.top, z + 3.5f},
                1.3f + 0.2f * static_cast<float>(i % 3), crown == s.crown ? s.crownAlt : s.crown, s);
    }
}

}  // namespace hh
