// The game's palette as players with the two common red-green deficiencies see it: a hazard on the
// course (every colour of every hurdle model, and mud) never reads as a coin, nor vanishes into the
// course's ground; coins stand out on the ground; the two HUD gauges stay apart; a bottle lying on the
// track does not pass for a coin. The colours are read from the built templates, the content's ground
// and the HUD, not copied here.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/data/CourseData.h"
#include "content/models/SandboxScenery.h"
#include "content/prefabs/CoursePrefabs.h"
#include "content/prefabs/RunTemplates.h"
#include "content/scenes/RunHud.h"
#include "core/Assets.h"
#include "game/Game.h"
#include "platform/app/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "run/HurdleInfo.h"
#include "support/ColourVision.h"

namespace hh {
namespace {

using testing::ColourVision;

struct Named {
    std::string name;
    glm::vec3 colour;
};

class PaletteColourVisionTest : public ::testing::Test {
  protected:
    PaletteColourVisionTest() {
        std::string error;
        EXPECT_TRUE(PrepareGameAssets(assets, HH_CONTENT_DIR, error)) << error;
    }

    // Every mesh colour under a clone of `prefab`, or under its child `part` when given.
    std::vector<Named> Colours(const Prefab& prefab, const std::string& label, const char* part = nullptr) {
        GameObject& clone = scene.Instantiate(prefab);
        const GameObject* root = &clone;
        if (part != nullptr) {
            const Transform* found = clone.transform().Find(part);
            EXPECT_NE(found, nullptr) << label << " has no " << part;
            if (found == nullptr) return {};
            root = &found->gameObject();
        }
        std::vector<Named> out;
        for (const MeshRenderer* mesh : root->GetComponentsInChildren<MeshRenderer>(true))
            out.push_back({fmt::format("{} {}", label, mesh->gameObject().name), glm::vec3(mesh->color)});
        return out;
    }
    std::vector<Named> Hazards() {
        std::vector<Named> out;
        const auto& hurdles = assets.single<RunTemplates>().hurdles;
        for (size_t i = 0; i < hurdles.size(); ++i) {
            for (const Named& c : Colours(*hurdles[i], fmt::format("hurdle {}", i + 1), "Intact"))
                out.push_back(c);
        }
        out.push_back({"mud", glm::vec3(CourseLook{}.mudColour)});
        return out;
    }
    std::vector<Named> Ground() {
        std::vector<Named> out;
        const auto& slots = assets.single<CourseData>().slots;
        for (size_t i = 0; i < slots.size(); ++i)
            out.push_back({fmt::format("ground of slot {}", i + 1), glm::vec3(slots[i].colour)});
        out.push_back({"meadow", glm::vec3(SandboxScenerySettings{}.meadow)});
        return out;
    }
    glm::vec3 Coin() {
        const std::vector<Named> coin = Colours(*assets.single<RunTemplates>().coin, "coin");
        EXPECT_EQ(coin.size(), 1u);
        return coin.empty() ? glm::vec3(0.0f) : coin.front().colour;
    }

    // Every pair of `a` and `b` at least `least` apart for every viewer.
    static void ExpectApart(const std::vector<Named>& a, const std::vector<Named>& b, float least) {
        for (const ColourVision* vision : ColourVision::All()) {
            for (const Named& x : a) {
                for (const Named& y : b) {
                    const float seen = vision->Distance(x.colour, y.colour);
                    EXPECT_GE(seen, least)
                        << x.name << " and " << y.name << " with " << vision->name << ": " << seen;
                }
            }
        }
    }

    Assets assets;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Palette");
};

TEST(ColourVisionTest, TheSimulationsKeepGreysAndBlueAndFoldRedOntoGreen) {
    struct Case {
        const char* what;
        glm::vec3 a, b;
        const ColourVision* vision;
        float lowest, highest;  // the distance seen, as a share of what normal vision sees
    };
    const glm::vec3 red{0.85f, 0.15f, 0.15f}, green{0.25f, 0.6f, 0.15f}, blue{0.15f, 0.3f, 0.9f};
    const Case cases[] = {
        {"red and green, protanopia", red, green, &ColourVision::Protanopia, 0.0f, 0.35f},
        {"red and green, deuteranopia", red, green, &ColourVision::Deuteranopia, 0.0f, 0.1f},
        {"blue and red, protanopia", blue, red, &ColourVision::Protanopia, 0.75f, 1.2f},
        {"blue and green, deuteranopia", blue, green, &ColourVision::Deuteranopia, 0.75f, 1.2f},
    };
    for (const Case& c : cases) {
        const float share = c.vision->Distance(c.a, c.b) / ColourVision::Normal.Distance(c.a, c.b);
        EXPECT_GE(share, c.lowest) << c.what;
        EXPECT_LE(share, c.highest) << c.what;
    }
    for (const ColourVision* vision : ColourVision::All()) {
        for (const float grey : {0.0f, 0.5f, 1.0f}) {
            const glm::vec3 seen = vision->Seen(glm::vec3(grey));
            EXPECT_NEAR(glm::distance(seen, glm::vec3(grey)), 0.0f, 0.01f)
                << vision->name << " grey " << grey;
        }
    }
}

TEST_F(PaletteColourVisionTest, HazardsNeverReadAsCoinsNorVanishIntoTheGround) {
    const glm::vec3 coin = Coin();
    const std::vector<Named> hazards = Hazards();
    ASSERT_GT(hazards.size(), 10u);
    ExpectApart(hazards, {{"coin", coin}}, 30.0f);
    ExpectApart(hazards, Ground(), 10.0f);
    ExpectApart({{"coin", coin}}, Ground(), 30.0f);
}

TEST_F(PaletteColourVisionTest, BottlesOnTheTrackAndTheHudGaugesStayApart) {
    const RunTemplates& templates = assets.single<RunTemplates>();
    std::vector<Named> bottles;
    for (const Prefab* bottle : {templates.staminaBottle, templates.boastBottle}) {
        ASSERT_NE(bottle, nullptr);
        // A bottle reads by its body, its largest part, which comes first.
        bottles.push_back(Colours(*bottle, "bottle " + bottle->name).front());
    }
    ExpectApart(bottles, {{"coin", Coin()}}, 20.0f);
    ExpectApart({bottles[0]}, {bottles[1]}, 20.0f);

    const RunHud hud = BuildRunHud(scene, assets);
    ExpectApart({{"stamina gauge", glm::vec3(hud.staminaFill.color)}},
                {{"weight gauge", glm::vec3(hud.weightFill.color)}}, 12.0f);
}

}  // namespace
}  // namespace hh
