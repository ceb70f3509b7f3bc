/*
 * Lays the course piece by piece from a moving end point. AddSlab starts at that point and moves
 * it to the slab's far edge, while coins and hurdles are measured from it and leave it alone, so
 * they are placed before the slab they stand on. The slabs also record a height profile, which
 * SurfaceAt reads to set the trees on the ground; the trees therefore come last.
 */
#include "content/SandboxCourse.h"

#include <cmath>
#include <string>

#include "content/GameLayers.h"
#include "content/RunTemplates.h"
#include "core/Tags.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace hh {

namespace {

MeshRenderer& AddMesh(GameObject& object, PrimitiveShape shape, glm::vec3 offset, glm::vec3 size,
                      glm::vec4 colour) {
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.offset = offset;
    mesh.size = size;
    mesh.color = colour;
    return mesh;
}

}  // namespace

SandboxCourse::SandboxCourse(Scene& scene, const RunTemplates& templates, SandboxCourseSettings settings)
    : scene_(scene), templates_(templates), settings_(settings) {}

// Positive degrees climb: a slab of 15 degrees and length 6 moves the end about 5.80 forward and
// 1.55 up. Length is measured along the slope.
GameObject& SandboxCourse::AddSlab(float degrees, float length, bool mud) {
    const float a = glm::radians(degrees);
    const glm::vec3 along{0.0f, std::sin(a), std::cos(a)};
    const glm::vec3 normal{0.0f, std::cos(a), -std::sin(a)};
    const float t = settings_.thickness;
    GameObject& slab = scene_.CreateGameObject(mud ? "Mud" : "Ground");
    if (mud) slab.tag = std::string(Tags::Mud);
    slab.layer = GameLayers::Default;
    // The end point lies on the upper surface, so the box's centre is half a length along the
    // slope and half a thickness below it.
    slab.transform().SetPosition(end_ + along * (length * 0.5f) - normal * (t * 0.5f));
    // Negated because a positive turn about x tips +z downwards.
    slab.transform().SetEulerAngles({-degrees, 0.0f, 0.0f});
    slab.AddComponent<BoxCollider>().SetSize({settings_.width, t, length});

    // Mud counts too: it keeps its own lane colour, but its grass follows the alternation.
    const bool alt = (pieces_++ % 2) != 0;
    const glm::vec4 lane = mud ? settings_.mud : (alt ? settings_.laneAlt : settings_.lane);
    // Meshes run a little past the slab's ends so that tilted pieces meet without a gap.
    const float overlap = degrees != 0.0f ? 0.04f : 0.0f;
    // The ground receives shadows; nothing lies below it for it to cast one on.
    AddMesh(slab, PrimitiveShape::Box, {0.0f, 0.0f, 0.0f}, {settings_.width, t, length + overlap}, lane)
        .castShadows = false;
    // Puts the verge's inner edge on the lane's edge: with a lane of 4 and a verge of 6 the centre
    // is at 5, and the inner edge at 2.
    const float vergeX = 0.5f * (settings_.width + settings_.vergeWidth);
    const glm::vec4 grass = alt ? settings_.grassAlt : settings_.grass;
    // Verges and kerbs get meshes but no collider; the box that carries the runner is only as wide
    // as the lane.
    for (float side : {-1.0f, 1.0f}) {
        GameObject& verge = slab.CreateChild("Verge");
        AddMesh(verge, PrimitiveShape::Box, {side * vergeX, -0.03f, 0.0f},
                {settings_.vergeWidth, t, length + overlap}, grass)
            .castShadows = false;
        GameObject& kerb = slab.CreateChild("Kerb");
        AddMesh(kerb, PrimitiveShape::Box, {side * (0.5f * settings_.width + 0.06f), 0.5f * t + 0.04f, 0.0f},
                {0.12f, 0.08f, length + overlap}, settings_.kerb)
            .castShadows = false;
    }
    slabs_.push_back(&slab);
    // The first slab adds its start as well, so n slabs give n + 1 points, each holding z in x and
    // height in y.
    if (profile_.empty()) profile_.emplace_back(end_.z, end_.y);
    end_ += along * length;
    profile_.emplace_back(end_.z, end_.y);
    return slab;
}

void SandboxCourse::AddCoins(float from, float to, float spacing, float arc) {
    if (templates_.coin == nullptr) return;
    // The small tolerance keeps the last coin when repeated adding lands just past the end: 2 to 8
    // by 1.5 gives five coins. The spacing must be above zero or the loop would not end.
    for (float d = from; d <= to + 1e-3f; d += spacing) {
        const float middle = 0.5f * (from + to);
        const float half = std::max(0.5f * (to - from), 1e-3f);
        // A parabola, zero at both ends and full in the middle. For 2 to 8 with an arc of 0.6, the
        // coin at 5 rises by 0.6 and the one at 3.5 by 0.6 * 0.75 = 0.45. The lower bound on half
        // avoids dividing by zero for a single coin.
        const float lift = arc * std::max(0.0f, 1.0f - std::pow((d - middle) / half, 2.0f));
        GameObject& coin = scene_.Instantiate(*templates_.coin);
        coin.transform().SetPosition(end_ + glm::vec3(0.0f, 0.45f + lift, d));
        coins_.push_back(&coin);
    }
}

void SandboxCourse::AddHurdle(size_t kind, float ahead) {
    if (templates_.hurdles.empty()) return;
    // Wraps round, so an index past the last kind is allowed; the empty list has to be ruled out
    // first.
    const Prefab* prefab = templates_.hurdles[kind % templates_.hurdles.size()];
    if (prefab == nullptr) return;
    GameObject& hurdle = scene_.Instantiate(*prefab);
    hurdle.transform().SetPosition(end_ + glm::vec3(0.0f, 0.0f, ahead));
    hurdles_.push_back(&hurdle);
}

void SandboxCourse::AddTree(glm::vec3 foot, float size) {
    GameObject& tree = scene_.CreateGameObject("Tree");
    tree.transform().SetPosition(foot);
    AddMesh(tree, PrimitiveShape::Cylinder, {0.0f, 0.45f * size, 0.0f},
            {0.22f * size, 0.9f * size, 0.22f * size}, settings_.trunk);
    AddMesh(tree, PrimitiveShape::Sphere, {0.0f, 1.25f * size, 0.0f}, glm::vec3(1.1f * size),
            settings_.crown);
}

// Interpolates between neighbouring points and holds the end heights outside them. It relies on z
// rising from point to point, which holds for slopes below 90 degrees. Halfway up the slab from
// (0, 0) to (5.80, 1.55) the result is about 0.78.
float SandboxCourse::SurfaceAt(float z) const {
    if (profile_.empty()) return end_.y;
    if (z <= profile_.front().x) return profile_.front().y;
    for (size_t i = 1; i < profile_.size(); ++i) {
        const glm::vec2 a = profile_[i - 1];
        const glm::vec2 b = profile_[i];
        if (z <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (z - a.x) / (b.x - a.x) : b.y;
    }
    return profile_.back().y;
}

void SandboxCourse::Build() {
    // The start: a run-up behind the runner, then a first row of coins.
    AddFlat(6.0f);
    AddCoins(3.0f, 8.0f);
    AddFlat(12.0f);
    const size_t kinds = templates_.hurdles.size();
    // A lap's climbs and descents cancel out, so it ends at the height it began, about 75.4
    // further on.
    for (int lap = 0; lap < settings_.laps; ++lap) {
        // Low hurdles first, then every kind in turn.
        const size_t first = lap < 2 ? static_cast<size_t>(lap) * 2 : static_cast<size_t>(lap);
        AddCoins(1.0f, 5.0f, 1.0f, 0.5f);
        // For laps 0 to 3 the first kind is 0, 2, 2, 3. The hurdle stands at 3, under the peak of
        // the coin arc from 1 to 5.
        AddHurdle(first, 3.0f);
        AddFlat(10.0f);
        (void)AddSlab(15.0f, 6.0f);
        AddCoins(1.0f, 5.0f);
        AddFlat(6.0f);
        (void)AddSlab(-15.0f, 6.0f);
        AddCoins(1.0f, 7.0f);
        AddFlat(8.0f);
        (void)AddSlab(0.0f, 8.0f, true);
        AddCoins(2.0f, 8.0f, 1.5f, 0.6f);
        AddHurdle(kinds > 0 ? (first + 1) % kinds : 0, 5.0f);
        AddFlat(12.0f);
        AddFlat(10.0f);
        (void)AddSlab(10.0f, 5.0f);
        (void)AddSlab(-10.0f, 5.0f);
    }
    AddFlat(20.0f);

    // Trees on both verges, staggered, standing on the verge beside them.
    const float length = end_.z + 6.0f;
    for (int i = 0; i * 7.0f < length; ++i) {
        const float z = -4.0f + static_cast<float>(i) * 7.0f;
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        const float x = side * (0.5f * settings_.width + 2.2f + static_cast<float>(i % 3) * 0.9f);
        // The verge's top is 0.03 below the lane, so on level ground the trunk sinks 0.02 into it.
        AddTree({x, SurfaceAt(z) - 0.05f, z}, 0.9f + 0.25f * static_cast<float>(i % 4));
        // A second, farther row on the other side.
        const float far = -side * (0.5f * settings_.width + 6.5f + static_cast<float>(i % 4) * 1.1f);
        AddTree({far, SurfaceAt(z + 3.5f) - 0.05f, z + 3.5f}, 1.3f + 0.2f * static_cast<float>(i % 3));
    }
}

}  // namespace hh
