// The gameplay scene's course on the shipped content: built hidden, shown at run start, and walked by a
// capsule tagged as the runner, which finds ground under it all the way while the course extends
// itself one batch at a time ahead of it.

#include <gtest/gtest.h>

#include <cmath>

#include "content/GameLayers.h"
#include "content/SharedAssets.h"
#include "content/data/ContentLoader.h"
#include "content/prefabs/RunTemplates.h"
#include "content/scenes/CourseBuilder.h"
#include "core/Assets.h"
#include "core/Channel.h"
#include "core/Tags.h"
#include "platform/app/Engine.h"
#include "platform/device/Random.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scene/Scene.h"
#include "track/LevelCompleteDetection.h"
#include "track/RandomTrackGeneration.h"

namespace hh {
namespace {

// Runs along the course like the runner: forward (or back) at a fixed speed under gravity.
class Walker : public Component {
  public:
    float speed = 6.0f;
    float direction = 1.0f;
    float fall = 0.0f;
    float lowest = 0.0f;  // lowest height above the ground seen below it, to catch gaps
    void Update() override {
        auto* controller = gameObject().GetComponent<CharacterController>();
        const float dt = 1.0f / 60.0f;
        fall = controller->isGrounded() ? -1.0f : fall - 2.5f * 9.81f * dt;
        controller->Move({0.0f, 0.0f, direction * speed * dt});
        controller->Move({0.0f, fall * dt, 0.0f});
        RaycastHit hit;
        const glm::vec3 p = transform().position();
        if (Physics::Raycast(p + glm::vec3(0, 0.3f, 0), {0, -1, 0}, hit, 3.0f, GameLayers::Ground())) {
            lowest = std::min(lowest, p.y - hit.point.y);
        } else {
            lowest = -100.0f;
        }
    }
};

class CourseBuilderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CreateSharedAssets(assets);
        std::string error;
        ASSERT_TRUE(ContentLoader::Load(HH_CONTENT_DIR, assets, error)) << error;
        CreateRunTemplates(assets);
        Random::Shared().Seed(5);
        course = BuildCourse(scene, assets, {});
    }
    Assets assets;
    Engine engine;
    PhysicsSystem& physics = PhysicsSystem::Install(engine);
    Scene& scene = engine.scenes.CreateEmptyActive("GamePlay");
    CourseObjects course;
};

TEST_F(CourseBuilderTest, TheFirstBatchIsBuiltHiddenWithTheFinishLine) {
    RandomTrackGeneration& g = *course.generator;
    EXPECT_EQ(g.trackList.size(), 4u);
    EXPECT_FALSE(g.TracksParent->activeSelf());
    EXPECT_FALSE(course.finishLine->activeSelf());
    // The runner starts on the start platform behind the home line, facing the course.
    const glm::vec3 start = course.characterStartingPosition->transform().parent()->position();
    EXPECT_LT(start.z, course.homeLine->transform().position().z);
    EXPECT_LT(course.homeLine->transform().position().z, 0.0f);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(start + glm::vec3(0, 1, 0), {0, -1, 0}, hit, 2.0f, GameLayers::Ground()));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
}

TEST_F(CourseBuilderTest, AWalkerFindsGroundAllTheWayAndTheCourseGrowsAheadOfIt) {
    RandomTrackGeneration& g = *course.generator;
    g.turnOnTrackParent();
    GameObject& runner = scene.CreateGameObject("Runner");
    runner.tag = std::string(Tags::Player);
    runner.transform().SetPosition(course.characterStartingPosition->transform().position());
    runner.AddComponent<CharacterController>().SetCenter({0.0f, 0.5f, 0.0f});
    auto& walker = runner.AddComponent<Walker>();

    // Out for 60 s (about 36 segments at 6 units/s): the creation trigger keeps two segments ahead.
    size_t segments = g.trackList.size();
    for (int frame = 0; frame < 60 * 60; ++frame) {
        engine.StepFixed();
        ASSERT_GE(walker.lowest, -0.05f)
            << "fell through the course at z " << runner.transform().position().z;
        ASSERT_GE(g.trackList.size(), segments) << "segments are never removed";
        segments = g.trackList.size();
        const float z = runner.transform().position().z;
        const float end = g.trackList.back()->connector->transform().position().z;
        ASSERT_GT(end - z, 8.0f) << "the course reaches ahead of the runner";
    }
    EXPECT_GT(runner.transform().position().z, 300.0f);
    EXPECT_EQ(g.trackList.size() % 4, 0u);
    EXPECT_GE(g.trackList.size(), 36u);

    // Turn back: the finish line shows, the course stays, and the way home is solid too.
    GameChannels::Of(assets).CharcterTurnBackEvent.Raise();
    EXPECT_TRUE(course.finishLine->activeSelf());
    const size_t built = g.trackList.size();
    walker.direction = -1.0f;
    while (runner.transform().position().z > course.homeLine->transform().position().z - 1.0f) {
        engine.StepFixed();
        ASSERT_GE(walker.lowest, -0.05f)
            << "fell through the course at z " << runner.transform().position().z;
    }
    EXPECT_EQ(g.trackList.size(), built);
    EXPECT_NEAR(runner.transform().position().y, 0.0f, 0.05f) << "home at the height of the start";
}

}  // namespace
}  // namespace hh
