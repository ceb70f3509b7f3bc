// The activation window keeps the segments near the runner on and the rest off, out and home.

#include <gtest/gtest.h>

#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "track/CourseProfile.h"
#include "track/DailyCourseAsset.h"
#include "track/RandomTrackGeneration.h"
#include "track/TrackActivationWindow.h"
#include "track/TrackInfo.h"
#include "track/TrackStruck.h"

namespace hh {
namespace {

// Straight segments of 10 units, end to end along +z.
const Prefab kSegment{"Segment", [](GameObject& root) {
                          GameObject& end = root.CreateChild("Connector");
                          end.transform().SetLocalPosition({0, 0, 10});
                          root.AddComponent<TrackInfo>().connector = &end;
                      }};

class TrackActivationWindowTest : public ::testing::Test {
  protected:
    DelegateEventAsset generate, turnBack;
    DailyCourseAsset daily;
    CourseProfile profile;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    RandomTrackGeneration* generation = nullptr;
    TrackActivationWindow* window = nullptr;
    GameObject& runner = scene.CreateGameObject("Runner");

    void SetUp() override {
        runner.tag = "Player";
        scene.BeginBatch();
        GameObject& course = scene.CreateGameObject("Course");
        generation = &course.AddComponent<RandomTrackGeneration>(RandomTrackGeneration::Links{
            .TrackGenerationEvent = generate,
            .CharcterTurnBackEvent = turnBack,
            .dailyCourse = daily,
            .courseProfile = profile,
        });
        generation->tracks = {TrackStruck{{&kSegment}, {}, {}}};
        generation->StartingPoint = &course.CreateChild("StartingPoint");
        window = &course.AddComponent<TrackActivationWindow>();
        window->generation = generation;
        window->margin = 25.0f;
        scene.EndBatch();            // the first four segments
        generation->CreateTracks();  // and four more
    }
    void AddSegments() { generation->CreateTracks(); }
    std::vector<bool> Active() const {
        std::vector<bool> out;
        for (const auto& t : generation->trackList) out.push_back(t->gameObject().activeSelf());
        return out;
    }
    void RunnerAt(float z) {
        runner.transform().SetPosition({0, 0, z});
        engine.StepFixed();
    }
};

TEST_F(TrackActivationWindowTest, FollowsTheRunnerOutAndHomeAndCoversNewSegments) {
    RunnerAt(5.0f);  // window [-20, 30]: segments 0..2 (segment 3 starts at 30)
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, true, true, false, false, false, false}));
    RunnerAt(45.0f);  // [20, 70]
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, true, true, true, true, true, true}));
    AddSegments();    // z 80..120, beyond the window: they start off
    RunnerAt(46.0f);  // [21, 71]: segment 1 (10..20) goes off
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true, true, true, true, true, true, false, false,
                                           false, false}));
    RunnerAt(75.0f);  // [50, 100]: the edges count as inside
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false, false, true, true, true, true, true, true,
                                           true, false}));
    RunnerAt(2.0f);  // home again: every segment it comes back over is switched on in time
    EXPECT_EQ(Active(), (std::vector<bool>{true, true, true, false, false, false, false, false, false, false,
                                           false, false}));
}

TEST_F(TrackActivationWindowTest, WithoutARunnerNothingChanges) {
    runner.tag = "Untagged";
    engine.StepFixed();
    EXPECT_EQ(Active(), std::vector<bool>(8, true));
}

}  // namespace
}  // namespace hh
