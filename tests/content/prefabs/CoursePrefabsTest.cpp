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

// Builds the course prefabs from the shipped content and checks them against the data they were
// made from. The fixture loads the assets, creates the run templates and hands the course data and
// the coin to the builder, after which prefab slot s, track i corresponds to slot s, segment i of
// the data. The geometry tests place one segment at a time at the origin, probe it with downward
// rays, then destroy it and step the engine before the next. Other tests need no scene: they
// compare averages over the slots and leans, or work out coins and shapes for small hand-written
// segments.
constexpr glm::vec3 kDown{0.0f, -1.0f, 0.0f};

class ShippedSegmentsTest : public ::testing::Test {
  protected:
    // Done here and not in a constructor so that a failed load can stop the test through a fatal
    // assertion.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ContentLoader::Load(HH_CONTENT_DIR, assets, error)) << error;
        // Has to come before Build, which takes the coin that these templates hold.
        CreateRunTemplates(assets);
        prefabs.Build(assets.single<CourseData>(), *assets.single<RunTemplates>().coin);
    }
    const CourseData& course() { return assets.single<CourseData>(); }

    // Destruction runs in reverse order, so the scene and engine go before the prefabs and assets
    // that their objects were made from.
    Assets assets;
    CoursePrefabs prefabs;
    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
};

TEST_F(ShippedSegmentsTest, ThreeOrMoreSlotsOfFourOrMoreTemplatesGettingHarder) {
    ASSERT_GE(course().slots.size(), 3u);
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(prefabs.slots().size(), course().slots.size());
    std::vector<float> steepness, mud;
    for (size_t s = 0; s < course().slots.size(); ++s) {
        const SlotData& slot = course().slots[s];
        EXPECT_GE(slot.segments.size(), 4u) << slot.name;
        EXPECT_EQ(prefabs.slots()[s].tracks.size(), slot.segments.size());
        float steep = 0.0f, muddy = 0.0f;
        for (const SegmentData& seg : slot.segments) {
            // A segment counts by its steepest stretch, whether up or down. Four segments with
            // steepest angles of 10, 10, 20 and 20 give their slot an average of 15.
            float maxAngle = 0.0f;
            for (const GroundStretch& g : seg.ground) {
                maxAngle = std::max(maxAngle, g.angle);
                if (g.kind == StretchKind::Mud) muddy += g.length;
            }
            steep += maxAngle;
        }
        // Averages are used so that a slot does not seem harder merely for having more templates.
        steepness.push_back(steep / static_cast<float>(slot.segments.size()));
        mud.push_back(muddy / static_cast<float>(slot.segments.size()));
    }
    // Later slots are steeper and muddier on average.
    for (size_t s = 1; s < steepness.size(); ++s) {
        EXPECT_GT(steepness[s], steepness[s - 1]) << "slot " << s + 1;
        EXPECT_GE(mud[s], mud[s - 1]) << "slot " << s + 1;
    }
    // Neighbouring slots may be equally muddy, so this makes sure that mud does increase somewhere
    // between the first and the last.
    EXPECT_GT(mud.back(), mud.front());
}

TEST_F(ShippedSegmentsTest, GroundFollowsTheProfileWithoutGapsAndMudIsTagged) {
    const LayerMask ground = GameLayers::Ground();
    for (size_t s = 0; s < course().slots.size(); ++s) {
        for (size_t i = 0; i < course().slots[s].segments.size(); ++i) {
            const SegmentData& data = course().slots[s].segments[i];
            SCOPED_TRACE(data.name);
            // Placed at the origin, so a world z is also the distance along the segment.
            GameObject& segment = scene.Instantiate(*prefabs.slots()[s].tracks[i]);
            const float length = data.Length();
            std::vector<float> joints;
            float at = 0.0f;
            // Collects the running end of each stretch: lengths 4, 2 and 4 give joints at 4, 6 and
            // 10.
            for (const GroundStretch& g : data.ground) joints.push_back(at += g.length);
            auto nearJoint = [&](float z) {
                return std::any_of(joints.begin(), joints.end(),
                                   [z](float j) { return std::fabs(z - j) < 0.15f; });
            };
            // Samples begin just inside the segment and stop short of its far end, where a ray
            // could slip past the edge.
            for (float z = 0.05f; z < length - 0.05f; z += 0.1f) {
                for (float x : {-1.2f, 0.0f, 1.2f}) {
                    // As the runner probes: a short ray from a little above the ground.
                    RaycastHit hit;
                    // Starting 0.3 above the expected height with a length of 0.5, the ray finds
                    // only ground from 0.3 above to 0.2 below it. Fatal, since the checks that
                    // follow read the hit.
                    ASSERT_TRUE(Physics::Raycast({x, data.HeightAt(z) + 0.3f, z}, kDown, hit, 0.5f, ground))
                        << "gap at z " << z;
                    // Box edges are rounded by a few millimetres; joints show it.
                    EXPECT_NEAR(hit.point.y, data.HeightAt(z), nearJoint(z) ? 0.01f : 1e-3f) << "z " << z;
                    const GroundStretch& under = data.StretchAt(z);
                    if (!nearJoint(z)) {
                        // For a unit normal, y is the cosine of the tilt. It is capped at 1
                        // because rounding could push it slightly over, and acos would then return
                        // NaN. The tilt has no sign, so the height check is what tells a climb
                        // from a fall.
                        EXPECT_NEAR(glm::degrees(std::acos(std::min(hit.normal.y, 1.0f))), under.angle, 0.1f)
                            << "z " << z;
                    }
                    const bool mud = under.kind == StretchKind::Mud;
                    // Checked both ways: mud must carry the tag and other ground must not.
                    EXPECT_EQ(hit.transform()->gameObject().CompareTag(Tags::Mud), mud) << "z " << z;
                }
            }
            // Everything solid of a segment lies where the runner's rays see it.
            for (BoxCollider* box : segment.GetComponentsInChildren<BoxCollider>()) {
                // Triggers such as the coins are exempt, as they are not meant to be stood on.
                EXPECT_TRUE(box->isTrigger() || GameLayers::Ground().Contains(box->gameObject().layer))
                    << box->gameObject().name;
            }
            // The next segment goes in the same place, so this one has to be gone first or the
            // rays could hit what is left of it. The step lets the destruction take effect.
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
            // Compared exactly, with no tolerance, so the connector must be placed with the same
            // figures that the data reports.
            EXPECT_EQ(c.position(), glm::vec3(0.0f, data.EndHeight(), data.Length()));
            EXPECT_EQ(c.rotation(), glm::identity<glm::quat>()) << "level, facing along the course";

            ASSERT_EQ(info->hurdlesPositions.size(), data.hurdles.size());
            for (const Ref<GameObject>& place : info->hurdlesPositions) {
                const glm::vec3 p = place->transform().position();
                RaycastHit hit;
                // Cast from one unit above the place to one unit below it, so a place that is too
                // high or too low still gets a hit and fails on the distance.
                ASSERT_TRUE(Physics::Raycast(p + glm::vec3(0, 1, 0), kDown, hit, 2.0f, GameLayers::Ground()));
                EXPECT_NEAR(hit.point.y, p.y, 1e-3f) << "on the ground";
            }

            // The search covers the whole scene and finds just this segment's coins because the
            // previous segment was destroyed and the engine stepped.
            std::vector<GameObject*> coins = scene.FindGameObjectsWithTag(Tags::Coin);
            // A segment without coins is accepted, unless its data asks for coin lines.
            ASSERT_FALSE(coins.empty() && !data.coinLines.empty());
            for (GameObject* coin : coins) {
                auto* trigger = coin->GetComponent<BoxCollider>();
                ASSERT_NE(trigger, nullptr);
                EXPECT_TRUE(trigger->isTrigger());
                const glm::vec3 p = coin->transform().position();
                EXPECT_EQ(p.x, 0.0f) << "on the centre line";
                // Measured from the ground at the coin's own z, so coins over a ramp are judged
                // against the slope and not against the segment's start.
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
    // The length of a stretch is its horizontal run, so the ramp rises 2 tan 20°, about 0.728.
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

// A segment's shape is set by how much longer its ramps down are than its ramps up, whatever their
// angles: a short steep climb before a long gentle fall is a descent, though it ends level.
TEST(CourseDataTest, ASegmentsShapeComesFromTheLengthsOfItsRamps) {
    using K = StretchKind;
    struct Row {
        const char* what;
        std::vector<GroundStretch> ground;
        SegmentShape shape;
    };
    // The deciding figure is ramp length down less ramp length up. The crest row gives 6.6 - 2.5 =
    // 4.1, a descent; the long pull gives 2.8 - 7.5 = -4.7, a climb; the last row gives 5.5 - 4.0
    // = 1.5, still level. Small differences are thus tolerated, with the limit for a descent
    // somewhere above 1.5 and no higher than 4.1.
    const Row rows[] = {
        {"flat and mud", {{K::Flat, 6.0f, 0.0f}, {K::Mud, 4.0f, 0.0f}}, SegmentShape::Level},
        {"a climb", {{K::Flat, 2.0f, 0.0f}, {K::Up, 8.0f, 10.0f}}, SegmentShape::Climb},
        {"a fall", {{K::Flat, 2.0f, 0.0f}, {K::Down, 8.0f, 10.0f}}, SegmentShape::Descent},
        {"a dip that comes back up",
         {{K::Down, 4.0f, 12.0f}, {K::Flat, 2.0f, 0.0f}, {K::Up, 4.0f, 12.0f}},
         SegmentShape::Level},
        {"a steep crest and a long fall",
         {{K::Up, 2.5f, 25.0f}, {K::Down, 6.6f, 10.0f}},
         SegmentShape::Descent},
        {"a long pull and a steep drop", {{K::Up, 7.5f, 10.0f}, {K::Down, 2.8f, 25.0f}}, SegmentShape::Climb},
        {"ramps that almost even out", {{K::Up, 4.0f, 10.0f}, {K::Down, 5.5f, 10.0f}}, SegmentShape::Level},
    };
    for (const Row& row : rows) {
        SegmentData seg;
        seg.ground = row.ground;
        EXPECT_EQ(seg.Shape(), row.shape) << row.what;
    }
}

// The shipped leans tilt the courses: in every slot one lean makes the way out fall more than it climbs
// (so the way home climbs), another the reverse, and the templates' weights follow the lean's.
TEST_F(ShippedSegmentsTest, EverySlotHasALeanThatFallsAndOneThatClimbs) {
    const std::vector<CourseLean>& leans = prefabs.leans();
    ASSERT_GE(leans.size(), 2u);
    ASSERT_EQ(leans.size(), course().leans.size());
    for (size_t s = 0; s < course().slots.size(); ++s) {
        const SlotData& slot = course().slots[s];
        // Both are reset for each slot, so every slot needs a falling and a climbing lean of its
        // own.
        float most = -1e9f;
        float least = 1e9f;
        for (size_t l = 0; l < leans.size(); ++l) {
            ASSERT_EQ(leans[l].slots.size(), course().slots.size());
            const std::vector<float>& weights = leans[l].slots[s];
            ASSERT_EQ(weights.size(), slot.segments.size());
            float total = 0.0f;
            float falling = 0.0f;  // ramp units down less up, expected of a segment of this lean
            for (size_t k = 0; k < weights.size(); ++k) {
                // The weight depends on the segment's shape alone, so two templates of the same
                // shape are equally likely under a given lean.
                EXPECT_FLOAT_EQ(weights[k], course().leans[l].WeightOf(slot.segments[k].Shape()));
                float down = 0.0f;
                for (const GroundStretch& g : slot.segments[k].ground) {
                    if (g.kind == StretchKind::Down) down += g.length;
                    if (g.kind == StretchKind::Up) down -= g.length;
                }
                total += weights[k];
                // Dividing by the total afterwards gives a weighted mean. Weights of 3 and 1 on
                // net falls of 6 and -2 sum to 16 over a total of 4, an expected fall of 4 units.
                falling += weights[k] * down;
            }
            // A lean may give some templates no weight but not all of them in a slot, since the
            // total is the divisor below.
            ASSERT_GT(total, 0.0f) << leans[l].name << " in " << slot.name;
            most = std::max(most, falling / total);
            least = std::min(least, falling / total);
        }
        // The two limits lie on opposite sides of zero, so no single lean can meet both.
        EXPECT_GT(most, 1.0f) << slot.name << ": a lean whose way home climbs";
        EXPECT_LT(least, -3.0f) << slot.name << ": a lean whose way home runs downhill";
    }
}

}  // namespace
}  // namespace hh
