#include "content/models/HurdleModels.h"

#include <array>
#include <cassert>
#include <string>

#include "content/GameLayers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace hh {

namespace {

struct Part {
    PrimitiveShape shape;
    glm::vec4 colour;
    glm::vec3 position;  // centre, relative to the hurdle's root
    glm::vec3 size;      // in the part's own frame
    glm::vec3 euler{0.0f};
};

struct Model {
    std::string_view name;
    glm::vec3 volume;  // trigger box, standing on the ground
    std::vector<Part> intact;
    std::vector<Part> pieces;  // fling order
};

constexpr PrimitiveShape kBox = PrimitiveShape::Box;
constexpr PrimitiveShape kCylinder = PrimitiveShape::Cylinder;
constexpr PrimitiveShape kSphere = PrimitiveShape::Sphere;
constexpr glm::vec3 kAlongX{0.0f, 0.0f, 90.0f};  // a cylinder lying across the track
constexpr float kPieceMass = 0.3f;

constexpr glm::vec4 kCrateWood{0.62f, 0.40f, 0.20f, 1.0f};
constexpr glm::vec4 kCrateBand{0.36f, 0.22f, 0.10f, 1.0f};
constexpr glm::vec4 kBark{0.36f, 0.23f, 0.12f, 1.0f};
constexpr glm::vec4 kHeartwood{0.88f, 0.74f, 0.48f, 1.0f};
constexpr glm::vec4 kBarrierRed{0.86f, 0.10f, 0.10f, 1.0f};
constexpr glm::vec4 kBarrierWhite{0.96f, 0.96f, 0.96f, 1.0f};
// The bale is wrapped in pink film, as silage bales are: a straw-gold bale read as coins from afar.
constexpr glm::vec4 kHay{0.82f, 0.42f, 0.56f, 1.0f};
constexpr glm::vec4 kTwine{0.95f, 0.92f, 0.90f, 1.0f};
constexpr glm::vec4 kRock{0.52f, 0.52f, 0.55f, 1.0f};
constexpr glm::vec4 kDarkRock{0.38f, 0.38f, 0.42f, 1.0f};
constexpr glm::vec4 kPicket{0.90f, 0.86f, 0.76f, 1.0f};
constexpr glm::vec4 kRail{0.40f, 0.28f, 0.18f, 1.0f};  // dark, so that it does not fade into dry ground
constexpr glm::vec4 kBarrel{0.16f, 0.36f, 0.78f, 1.0f};
constexpr glm::vec4 kHoop{0.30f, 0.30f, 0.33f, 1.0f};

// Five slats across x, from +x to -x, of a body `width` wide.
std::vector<Part> Slats(PrimitiveShape shape, glm::vec4 a, glm::vec4 b, float width, float y, glm::vec3 slat,
                        glm::vec3 euler = glm::vec3(0.0f)) {
    std::vector<Part> out;
    const float step = width / 5.0f;
    for (int i = 0; i < 5; ++i) {
        const float x = width / 2.0f - step * (static_cast<float>(i) + 0.5f);
        out.push_back({shape, i % 2 == 0 ? a : b, {x, y, 0.0f}, slat, euler});
    }
    return out;
}

const std::vector<Model>& Models() {
    static const std::vector<Model> models = [] {
        std::vector<Model> m;

        // A low wooden crate; breaks into five slats.
        m.push_back({"crate",
                     {0.8f, 0.2f, 0.3f},
                     {{kBox, kCrateWood, {0.0f, 0.1f, 0.0f}, {0.8f, 0.2f, 0.3f}},
                      {kBox, kCrateBand, {0.25f, 0.1f, 0.0f}, {0.05f, 0.21f, 0.31f}},
                      {kBox, kCrateBand, {-0.25f, 0.1f, 0.0f}, {0.05f, 0.21f, 0.31f}}},
                     Slats(kBox, kCrateWood, kCrateBand, 0.8f, 0.1f, {0.15f, 0.2f, 0.3f})});

        // A fallen log lying across the track; breaks into five chunks.
        m.push_back({"log",
                     {0.9f, 0.2f, 0.22f},
                     {{kCylinder, kBark, {0.0f, 0.1f, 0.0f}, {0.2f, 0.9f, 0.2f}, kAlongX},
                      {kCylinder, kHeartwood, {0.451f, 0.1f, 0.0f}, {0.16f, 0.01f, 0.16f}, kAlongX},
                      {kCylinder, kHeartwood, {-0.451f, 0.1f, 0.0f}, {0.16f, 0.01f, 0.16f}, kAlongX}},
                     Slats(kCylinder, kBark, kHeartwood, 0.9f, 0.1f, {0.2f, 0.17f, 0.2f}, kAlongX)});

        // A striped road barrier: a bar on two posts; the posts and the five bar stripes fly apart.
        {
            Model barrier{"barrier", {0.85f, 0.25f, 0.1f}, {}, {}};
            const Part rightPost{kBox, kBarrierWhite, {0.4f, 0.125f, 0.0f}, {0.05f, 0.25f, 0.05f}};
            const Part leftPost{kBox, kBarrierWhite, {-0.4f, 0.125f, 0.0f}, {0.05f, 0.25f, 0.05f}};
            const std::vector<Part> stripes =
                Slats(kBox, kBarrierRed, kBarrierWhite, 0.75f, 0.2f, {0.15f, 0.07f, 0.04f});
            barrier.intact = {rightPost, leftPost};
            barrier.intact.insert(barrier.intact.end(), stripes.begin(), stripes.end());
            barrier.pieces = {rightPost,  stripes[0], stripes[1], stripes[2],
                              stripes[3], stripes[4], leftPost};
            m.push_back(barrier);
        }

        // A wrapped hay bale tied with two strings; falls apart into six lumps.
        {
            Model hay{"hay",
                      {0.9f, 0.22f, 0.35f},
                      {{kBox, kHay, {0.0f, 0.11f, 0.0f}, {0.9f, 0.22f, 0.35f}},
                       {kBox, kTwine, {0.2f, 0.11f, 0.0f}, {0.02f, 0.225f, 0.355f}},
                       {kBox, kTwine, {-0.2f, 0.11f, 0.0f}, {0.02f, 0.225f, 0.355f}}},
                      {}};
            for (float x : {0.3f, 0.0f, -0.3f}) {
                for (float y : {0.165f, 0.055f})
                    hay.pieces.push_back({kBox, kHay, {x, y, 0.0f}, {0.3f, 0.11f, 0.35f}});
            }
            m.push_back(hay);
        }

        // A heap of round stones; the stones roll apart.
        {
            const std::vector<Part> stones = {
                {kSphere, kRock, {0.27f, 0.1f, 0.0f}, glm::vec3(0.2f)},
                {kSphere, kDarkRock, {0.13f, 0.06f, 0.08f}, glm::vec3(0.12f)},
                {kSphere, kRock, {0.0f, 0.11f, 0.02f}, glm::vec3(0.22f)},
                {kSphere, kDarkRock, {-0.13f, 0.06f, -0.08f}, glm::vec3(0.12f)},
                {kSphere, kRock, {-0.27f, 0.09f, -0.02f}, glm::vec3(0.18f)},
            };
            m.push_back({"rocks", {0.75f, 0.22f, 0.3f}, stones, stones});
        }

        // A picket fence, too tall for a base jump: four pickets on two rails.
        {
            Model fence{"fence", {0.9f, 0.4f, 0.1f}, {}, {}};
            std::array<Part, 4> pickets{};
            const std::array<float, 4> xs = {0.36f, 0.12f, -0.12f, -0.36f};
            for (size_t i = 0; i < 4; ++i)
                pickets[i] = {kBox, kPicket, {xs[i], 0.2f, 0.0f}, {0.08f, 0.4f, 0.03f}};
            const Part upper{kBox, kRail, {0.0f, 0.3f, -0.03f}, {0.9f, 0.05f, 0.03f}};
            const Part lower{kBox, kRail, {0.0f, 0.12f, -0.03f}, {0.9f, 0.05f, 0.03f}};
            fence.intact = {pickets[0], pickets[1], pickets[2], pickets[3], upper, lower};
            fence.pieces = {pickets[0], pickets[1], upper, lower, pickets[2], pickets[3]};
            m.push_back(fence);
        }

        // Two banded barrels, the tallest hurdle; each bursts into two halves and its lid.
        {
            Model barrels{"barrels", {0.75f, 0.5f, 0.35f}, {}, {}};
            for (float x : {0.2f, -0.2f}) {
                barrels.intact.push_back({kCylinder, kBarrel, {x, 0.25f, 0.0f}, {0.35f, 0.5f, 0.35f}});
                barrels.intact.push_back({kCylinder, kHoop, {x, 0.1f, 0.0f}, {0.36f, 0.03f, 0.36f}});
                barrels.intact.push_back({kCylinder, kHoop, {x, 0.4f, 0.0f}, {0.36f, 0.03f, 0.36f}});
            }
            for (float x : {0.2f, -0.2f}) {
                barrels.pieces.push_back({kCylinder, kBarrel, {x, 0.375f, 0.0f}, {0.35f, 0.25f, 0.35f}});
                barrels.pieces.push_back({kCylinder, kBarrel, {x, 0.125f, 0.0f}, {0.35f, 0.25f, 0.35f}});
                barrels.pieces.push_back({kCylinder, kHoop, {x, 0.515f, 0.0f}, {0.3f, 0.03f, 0.3f}});
            }
            m.push_back(barrels);
        }
        return m;
    }();
    return models;
}

const Model* Find(std::string_view name) {
    for (const Model& model : Models()) {
        if (model.name == name) return &model;
    }
    return nullptr;
}

GameObject& AddPart(GameObject& parent, const std::string& name, const Part& part) {
    GameObject& object = parent.CreateChild(name);
    object.transform().SetLocalPosition(part.position);
    object.transform().SetLocalEulerAngles(part.euler);
    auto& mesh = object.AddComponent<MeshRenderer>();
    mesh.shape = part.shape;
    mesh.color = part.colour;
    mesh.size = part.size;
    return object;
}

}  // namespace

bool HurdleModels::Has(std::string_view model) { return Find(model) != nullptr; }

std::vector<std::string_view> HurdleModels::Names() {
    std::vector<std::string_view> names;
    for (const Model& model : Models()) names.push_back(model.name);
    return names;
}

HurdleModelParts HurdleModels::Build(std::string_view model, GameObject& root) {
    const Model* found = Find(model);
    assert(found && "unknown hurdle model");
    HurdleModelParts parts;
    if (found == nullptr) return parts;

    auto& volume = root.AddComponent<BoxCollider>();
    volume.SetIsTrigger(true);
    volume.SetCenter({0.0f, found->volume.y / 2.0f, 0.0f});
    volume.SetSize(found->volume);

    GameObject& intact = root.CreateChild("Intact");
    for (size_t i = 0; i < found->intact.size(); ++i)
        AddPart(intact, "Part" + std::to_string(i), found->intact[i]);

    // The runner's bones are kinematic while it runs: a foot swinging down onto a piece pressed it
    // into the ground and pushed it along in front of the runner. Pieces and the runner never touch.
    Physics::IgnoreLayerCollision(GameLayers::Pieces, GameLayers::Player);

    // Inactive before its pieces get their bodies, so that nothing of them enters the world yet.
    GameObject& broken = root.CreateChild("Broken");
    broken.SetActive(false);
    for (size_t i = 0; i < found->pieces.size(); ++i) {
        GameObject& piece = AddPart(broken, "Piece" + std::to_string(i), found->pieces[i]);
        piece.layer = GameLayers::Pieces;  // flung pieces must not stop the runner
        auto& box = piece.AddComponent<BoxCollider>();
        box.SetSize(found->pieces[i].size);
        auto& body = piece.AddComponent<Rigidbody>();
        body.SetMass(kPieceMass);
        parts.pieces.emplace_back(&body);
    }
    parts.intact = &intact;
    parts.broken = &broken;
    return parts;
}

}  // namespace hh
