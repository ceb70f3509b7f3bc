// The shipped segment templates, built and probed with rays the way the runner probes the ground: the
// surface follows the authored profile without gaps, ramps tilt as authored, mud is tagged, coins and
// hurdle places sit over the ground, and each connector sits level at the far end.

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "content/GameLayers.h"
#include "content/data/CourseData.h"
#include "content/loader/ContentLoader.h"
#include "content/prefabs/CoursePrefabs.h"
#include "content/prefabs/RunTemplates.h"
#include "core/Assets.h"
#include "core/Tags.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"
#include "track/TrackInfo.h"

namespace hh {
namespace {

constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

class ShippedSegmentsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ContentLoader::Load(HH_CONTENT_DIR, assets, error)) << error;
        CreateRunTemplates(assets);
        prefabs.Build(assets.single<CourseData>(), *assets.single<RunTemplates>().coin);
    }
    const CourseData& course() { return assets.single<CourseData>(); }

    Assets assets;
    CoursePrefabs prefabs;
    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
};

TEST_F(ShippedSegmentsTest, ThreeOrMoreSlotsOfFourOrMoreTemplatesGettingHarder) {
    ASSERT_GE(course().slots.size(), 3u);
    ASSERT_EQ(prefabs.slots().size(), course().slots.size());
    std::vector<float> steepness, mud;
    for (size_t s = 0; s < course().slots.size(); ++s) {
        const SlotData& slot = course().slots[s];
        EXPECT_GE(slot.segments.size(), 4u) << slot.name;
        EXPECT_EQ(prefabs.slots()[s].tracks.size(), slot.segments.size());
        float steep = 0.0f, muddy = 0.0f;
        for (const SegmentData& seg : slot.segments) {
            float maxAngle = 0.0f;
            for (const GroundStretch& g : seg.ground) {
                maxAngle = std::max(maxAngle, g.angle);
                if (g.kind == StretchKind::Mud) muddy += g.length;
            }
            steep += maxAngle;
        }
        steepness.push_back(steep / static_cast<float>(slot.segments.size()));
        mud.push_back(muddy / static_cast<float>(slot.segments.size()));
    }
    // Later slots are steeper and muddier on average.
    for (size_t s = 1; s < steepness.size(); ++s) {
        EXPECT_GT(steepness[s], steepness[s - 1]) << "slot " << s + 1;
        EXPECT_GE(mud[s], mud[s - 1]) << "slot " << s + 1;
    }
    EXPECT_GT(mud.back(), mud.front());
}

TEST_F(ShippedSegmentsTest, GroundFollowsTheProfileWithoutGapsAndMudIsTagged) {
    const LayerMask ground = GameLayers::Ground();
    for (size_t s = 0; s < course().slots.size(); ++s) {
        for (size_t i = 0; i < course().slots[s].segments.size(); ++i) {
            const SegmentData& data = course().slots[s].segments[i];
            SCOPED_TRACE(data.name);
            GameObject& segment = scene.Instantiate(*prefabs.slots()[s].tracks[i]);
            const float length = data.Length();
            std::vector<float> joints;
            float at = 0.0f;
            for (const GroundStretch& g : data.ground) joints.push_back(at += g.length);
            auto nearJoint = [&](float z) {
                return std::any_of(joints.begin(), joints.end(),
                                   [z](float j) { return std::fabs(z - j) < 0.15f; });
            };
            for (float z = 0.05f; z < length - 0.05f; z += 0.1f) {
                for (float x : {-1.2f, 0.0f, 1.2f}) {
                    // As the runner probes: a short ray from a little above the ground.
                    RaycastHit hit;
                    ASSERT_TRUE(Physics::Raycast({x, data.HeightAt(z) + 0.3f, z}, kDown, hit, 0.5f, ground))
                        << "gap at z " << z;
                    // Box edges are rounded by a few millimetres; joints show it.
                    EXPECT_NEAR(hit.point.y, data.HeightAt(z), nearJoint(z) ? 0.01f : 1e-3f) << "z " << z;
                    const GroundStretch& under = data.StretchAt(z);
                    if (!nearJoint(z)) {
                        EXPECT_NEAR(glm::degrees(std::acos(std::min(hit.normal.y, 1.0f))), under.angle, 0.1f)
                            << "z " << z;
                    }
                    const bool mud = under.kind == StretchKind::Mud;
                    EXPECT_EQ(hit.transform()->gameObject().CompareTag(Tags::Mud), mud) << "z " << z;
                }
            }
            // Everything solid of a segment lies where the runner's rays see it.
            for (BoxCollider* box : segment.GetComponentsInChildren<BoxCollider>()) {
                EXPECT_TRUE(box->isTrigger() || GameLayers::Ground().Contains(box->gameObject().layer))
                    << box->gameObject().name;
            }
            scene.Destroy(segment);
            engine.StepFixed();
        }
    }
}

TEST_F(ShippedSegmentsTest, ConnectorCoinsAndHurdlePlacesSitOnTheSegment) {
    for (size_t s = 0; s < course().slots.size(); ++s) {
        for (size_t i = 0; i < course().slots[s].segments.size(); ++i) {
            const SegmentData& data = course().slots[s].segments[i];
            SCOPED_TRACE(data.name);
            GameObject& segment = scene.Instantiate(*prefabs.slots()[s].tracks[i]);
            const TrackInfo* info = segment.GetComponent<TrackInfo>();
            ASSERT_NE(info, nullptr);
            ASSERT_TRUE(info->connector);
            const Transform& c = info->connector->transform();
            EXPECT_EQ(c.position(), glm::vec3(0.0f, data.EndHeight(), data.Length()));
            EXPECT_EQ(c.rotation(), glm::identity<glm::quat>()) << "level, facing along the course";

            ASSERT_EQ(info->hurdlesPositions.size(), data.hurdles.size());
            for (const Ref<GameObject>& place : info->hurdlesPositions) {
                const glm::vec3 p = place->transform().position();
                RaycastHit hit;
                ASSERT_TRUE(Physics::Raycast(p + glm::vec3(0, 1, 0), kDown, hit, 2.0f, GameLayers::Ground()));
                EXPECT_NEAR(hit.point.y, p.y, 1e-3f) << "on the ground";
            }

            std::vector<GameObject*> coins = scene.FindGameObjectsWithTag(Tags::Coin);
            ASSERT_FALSE(coins.empty() && !data.coinLines.empty());
            for (GameObject* coin : coins) {
                auto* trigger = coin->GetComponent<BoxCollider>();
                ASSERT_NE(trigger, nullptr);
                EXPECT_TRUE(trigger->isTrigger());
                const glm::vec3 p = coin->transform().position();
                EXPECT_EQ(p.x, 0.0f) << "on the centre line";
                const float above = p.y - data.HeightAt(p.z);
                EXPECT_GE(above, 0.3f);
                EXPECT_LE(above, 1.5f) << "within a jump's reach";
            }
            // Coins in a line read as a line: one to three units apart.
            for (const CoinLine& line : data.coinLines) {
                EXPECT_GE(line.spacing, 1.0f);
                EXPECT_LE(line.spacing, 3.0f);
            }
            scene.Destroy(segment);
            engine.StepFixed();
        }
    }
}

TEST(CourseDataTest, CoinArcRisesToItsPeakOverTheMiddle) {
    SegmentData seg;
    seg.ground = {
        {StretchKind::Flat, 4.0f, 0.0f}, {StretchKind::Up, 2.0f, 20.0f}, {StretchKind::Flat, 4.0f, 0.0f}};
    seg.coinArcs = {{1.0f, 3.0f, 3, 0.5f, 0.8f}};
    seg.coinLines = {{5.0f, 7.0f, 1.0f, 0.5f}};
    const std::vector<glm::vec3> coins = seg.CoinPositions();
    const float top = 2.0f * std::tan(glm::radians(20.0f));
    ASSERT_EQ(coins.size(), 6u);
    // The line follows the ramp and then the top.
    EXPECT_NEAR(coins[0].y, 0.5f + top * 0.5f, 1e-5f);
    EXPECT_NEAR(coins[1].y, 0.5f + top, 1e-5f);
    EXPECT_NEAR(coins[2].y, 0.5f + top, 1e-5f);
    EXPECT_NEAR(coins[3].y, 0.5f, 1e-5f);
    EXPECT_NEAR(coins[4].y, 1.3f, 1e-5f);
    EXPECT_NEAR(coins[5].y, 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(seg.EndHeight(), top);
}

}  // namespace
}  // namespace hh
