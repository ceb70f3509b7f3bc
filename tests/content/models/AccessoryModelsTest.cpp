// The accessory looks: every recipe builds, fits the character, pairs mirror and belts carry slots.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "content/models/AccessoryModels.h"
#include "platform/app/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

// Builds accessory models from their part and name in a live scene and checks their size, colours,
// mirroring, belt slots and pictures. The looping tests take their names from
// AccessoryModels::Names, so a newly listed model is tested without being named here. Build turns
// a name into a prefab and then into an object in the fixture's scene, which the tests measure.
// This list holds both sides of each pair, since each side builds its own model.
constexpr AccessoryPart kParts[] = {
    AccessoryPart::Hat,        AccessoryPart::Backpack,  AccessoryPart::RightShoe, AccessoryPart::LeftShoe,
    AccessoryPart::RightGlove, AccessoryPart::LeftGlove, AccessoryPart::Belt};

class AccessoryModelsTest : public ::testing::Test {
  protected:
    GameObject& Build(AccessoryPart part, std::string_view name) {
        const std::optional<Prefab> prefab = AccessoryModels::Make(part, name);
        EXPECT_TRUE(prefab.has_value()) << name;
        return scene.Instantiate(*prefab);
    }
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
};

TEST_F(AccessoryModelsTest, EveryModelIsVisibleAndSizedForACharacterOneUnitTall) {
    for (AccessoryPart part : kParts) {
        const std::vector<std::string_view> names = AccessoryModels::Names(part);
        EXPECT_EQ(names.size(), 4u);
        // Holds one colour list per model. Two models with the same colours merge into one entry,
        // so three entries for four names would show that two look alike.
        std::set<std::vector<std::tuple<float, float, float>>> looks;
        for (std::string_view name : names) {
            GameObject& model = Build(part, name);
            const std::vector<MeshRenderer*> meshes = model.GetComponentsInChildren<MeshRenderer>();
            ASSERT_FALSE(meshes.empty()) << name;
            std::vector<std::tuple<float, float, float>> colours;
            for (const MeshRenderer* mesh : meshes) {
                // Every corner of every part stays within a hand's breadth or so of the anchor.
                for (int corner = 0; corner < 8; ++corner) {
                    const glm::vec3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f,
                                         corner & 4 ? 1.0f : -1.0f};
                    // The test never moves the model, so scene coordinates serve as distances from
                    // its anchor. Taking absolute values lets one comparison cover both sides of
                    // each axis: a corner at x = -0.35 becomes 0.35 and fails the 0.3 limit.
                    const glm::vec3 p =
                        glm::abs(mesh->transform().TransformPoint(mesh->offset + 0.5f * sign * mesh->size));
                    EXPECT_LE(std::max({p.x, p.y, p.z}), 0.3f) << name << " " << mesh->gameObject().name;
                }
                colours.emplace_back(mesh->color.x, mesh->color.y, mesh->color.z);
            }
            // Sorting makes the order of the parts irrelevant, so the same colours on reordered
            // parts still count as one look.
            std::sort(colours.begin(), colours.end());
            looks.insert(colours);
        }
        EXPECT_EQ(looks.size(), names.size()) << "models of one kind look different";
    }
}

TEST_F(AccessoryModelsTest, LeftAndRightOfAPairAreMirrorImages) {
    for (auto [right, left] : {std::pair{AccessoryPart::RightShoe, AccessoryPart::LeftShoe},
                               std::pair{AccessoryPart::RightGlove, AccessoryPart::LeftGlove}}) {
        for (std::string_view name : AccessoryModels::Names(right)) {
            GameObject& r = Build(right, name);
            GameObject& l = Build(left, name);
            EXPECT_NE(r.name, l.name);
            // One count drives the index into both models below, so a mismatch has to end the test
            // here.
            ASSERT_EQ(r.transform().childCount(), l.transform().childCount());
            for (size_t i = 0; i < r.transform().childCount(); ++i) {
                const glm::vec3 a = r.transform().GetChild(i).localPosition();
                const glm::vec3 b = l.transform().GetChild(i).localPosition();
                // The comparison is exact, with no tolerance: negating a float changes its sign
                // without rounding. A right part at (0.05, 0.02, 0.1) needs its left twin, at the
                // same child index, at (-0.05, 0.02, 0.1).
                EXPECT_EQ(a, glm::vec3(-b.x, b.y, b.z)) << name << " part " << i;
            }
        }
    }
}

TEST_F(AccessoryModelsTest, EveryBeltHasItsBottleSlots) {
    for (std::string_view name : AccessoryModels::Names(AccessoryPart::Belt)) {
        GameObject& belt = Build(AccessoryPart::Belt, name);
        for (int i = 0; i < AccessoryModels::kBeltStaminaSlots; ++i) {
            // Slots are found by name and counted from zero, so raising a slot constant demands
            // another numbered child on every belt.
            EXPECT_NE(belt.transform().Find("StaminaSlot" + std::to_string(i)), nullptr) << name;
        }
        for (int i = 0; i < AccessoryModels::kBeltBoastSlots; ++i) {
            EXPECT_NE(belt.transform().Find("BoastSlot" + std::to_string(i)), nullptr) << name;
        }
    }
}

TEST_F(AccessoryModelsTest, EveryModelHasItsOwnPictureNamedAfterIt) {
    std::set<const Sprite*> pictures;
    size_t models = 0;
    // Left sides are left out because they share the right side's picture; counting them would
    // raise models without adding a picture, and the final comparison would fail.
    for (AccessoryPart part : {AccessoryPart::Hat, AccessoryPart::Backpack, AccessoryPart::RightShoe,
                               AccessoryPart::RightGlove, AccessoryPart::Belt}) {
        for (std::string_view name : AccessoryModels::Names(part)) {
            const Sprite* picture = AccessoryModels::Picture(part, name);
            ASSERT_NE(picture, nullptr) << name;
            EXPECT_EQ(picture->name, name);
            EXPECT_EQ(picture, Sprites::Find(name));
            pictures.insert(picture);
            ++models;
        }
    }
    EXPECT_EQ(pictures.size(), models);
    // A pair's two sides share the one picture; another kind's model has none.
    EXPECT_EQ(AccessoryModels::Picture(AccessoryPart::LeftShoe, "Winged"),
              AccessoryModels::Picture(AccessoryPart::RightShoe, "Winged"));
    EXPECT_EQ(AccessoryModels::Picture(AccessoryPart::Hat, "Sneaker"), nullptr);
    EXPECT_EQ(AccessoryModels::Picture(AccessoryPart::Belt, ""), nullptr);
}

TEST_F(AccessoryModelsTest, NamesBelongToOneKind) {
    EXPECT_TRUE(AccessoryModels::Make(AccessoryPart::Hat, "Cap"));
    EXPECT_FALSE(AccessoryModels::Make(AccessoryPart::Hat, "Sneaker"));
    EXPECT_FALSE(AccessoryModels::Make(AccessoryPart::LeftGlove, "cap"));
    EXPECT_FALSE(AccessoryModels::Make(AccessoryPart::Belt, ""));
}

}  // namespace
}  // namespace hh
