// The game manager: the main-menu state on creation, the turn-back press raising the turn-back channel
// before the tutorial's, and the run camera's flight to the overview when the run fails.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Channel.h"
#include "core/GameStatesAsset.h"
#include "flow/GameManager.h"
#include "platform/app/Engine.h"
#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/tween/Tween.h"
#include "presentation/CameraFollow.h"
#include "presentation/Follow.h"
#include "presentation/NewCameraFollow.h"
#include "presentation/SimpleCamFollow.h"
#include "presentation/SmoothFollow.h"
#include "support/ChannelProbe.h"
#include "support/VecNear.h"

namespace hh {
namespace {

using testing::VecNear;

// Puts one kind of follow component on the camera, following `runner`.
struct FollowKind {
    // Shown through SCOPED_TRACE, so a failing expectation inside the loop tells which follow
    // component was on the camera.
    std::string name;
    // The returned reference is good only until the failure removes the component, so a test that
    // raises the game over must not use it afterwards unless the component is known to stay.
    std::function<Component&(GameObject& camera, Transform& runner)> add;
};

// Built once and shared by the tests. The order matters: other tests pick SimpleCamFollow as [0]
// and SmoothFollow as [2], so a new kind belongs at the end.
const std::vector<FollowKind>& FollowKinds() {
    static const std::vector<FollowKind> kinds{
        {"SimpleCamFollow",
         [](GameObject& c, Transform& r) -> Component& {
             auto& f = c.AddComponent<SimpleCamFollow>();
             f.target = &r;
             f.generalOffset = {0.0f, 3.0f, -5.0f};
             return f;
         }},
        {"CameraFollow",
         [](GameObject& c, Transform& r) -> Component& {
             // Static, so the channel outlives each camera this lambda is handed, whichever test's
             // engine owns it.
             static DelegateWithTimeEventAsset neverTurned;  // no turn in these runs
             auto& f = c.AddComponent<CameraFollow>(CameraFollow::Links{neverTurned});
             f.Target = &r;
             f.camTransform = &c.transform();
             f.Offset = {0.0f, 3.0f, -5.0f};
             return f;
         }},
        {"SmoothFollow",
         [](GameObject& c, Transform& r) -> Component& {
             auto& f = c.AddComponent<SmoothFollow>();
             f.targetPosition = &r.gameObject();
             return f;
         }},
        {"NewCameraFollow",
         [](GameObject& c, Transform& r) -> Component& {
             auto& f = c.AddComponent<NewCameraFollow>();
             f.ourPlayer = &r;
             f.lerpSpeed = 5.0f;
             return f;
         }},
        {"Follow",
         [](GameObject& c, Transform& r) -> Component& {
             auto& f = c.AddComponent<Follow>();
             f.target = &r;
             return f;
         }},
    };
    return kinds;
}

// Names the same five types as FollowKinds. A kind added there but not here would let the "removed
// at once" check pass without looking at it.
bool HasAnyFollow(const GameObject& object) {
    return object.GetComponent<SimpleCamFollow>() != nullptr ||
           object.GetComponent<CameraFollow>() != nullptr || object.GetComponent<SmoothFollow>() != nullptr ||
           object.GetComponent<NewCameraFollow>() != nullptr || object.GetComponent<Follow>() != nullptr;
}

class GameManagerTest : public ::testing::Test {
  protected:
    // The member initialisers have already made the scene, runner and camera object when this body
    // runs. The manager gets its camera inside the batch, before EndBatch closes it.
    GameManagerTest() {
        scene.BeginBatch();
        camera = &cameraObject.AddComponent<Camera>();
        manager = &scene.CreateGameObject("GameManager")
                       .AddComponent<GameManager>(GameManager::Links{
                           .CharcterTurnBackEvent = turnBack,
                           .gameState = state,
                           .GameOverEvent = gameOver,
                           .StopTurnBackTutorialEvent = stopTutorial,
                       });
        manager->cam = camera;
        scene.EndBatch();
    }

    // Frames of the fixed step; the runner runs on and the follow components chase it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The runner moves before the step, so the followers see its new place in the same
            // frame. From the origin, 30 frames bring it to (1.5, 0, 3).
            runner.Translate({0.05f, 0.0f, 0.1f});
            engine.StepFixed();
        }
    }

    // The state and channels stand before the engine because members are destroyed in reverse
    // order: the engine and its scene's components go first, while the assets they were linked to
    // still exist.
    GameStatesAsset state;
    DelegateEventAsset turnBack;
    DelegateEventAsset stopTutorial;
    DelegateWithTimeEventAsset gameOver;
    Engine engine;
    // Taken from the engine, so it must be declared after it, and the runner and camera object
    // after the scene.
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    Transform& runner = scene.CreateGameObject("Runner").transform();
    GameObject& cameraObject = scene.CreateGameObject("RunCamera");
    Camera* camera = nullptr;
    GameManager* manager = nullptr;
};

TEST(GameManagerStateTest, EveryLoadOfItsSceneStartsFromTheMainMenuNotReturning) {
    GameStatesAsset state;
    // Starts from the opposite of what is expected, so the main-menu state and the cleared flag
    // can only come from the load.
    state.SetGameOverState();
    state.returning = true;
    DelegateEventAsset turnBack, stopTutorial;
    DelegateWithTimeEventAsset gameOver;
    Engine engine;
    engine.scenes.Register("GamePlay", [&](Scene& scene) {
        scene.CreateGameObject("GameManager")
            .AddComponent<GameManager>(GameManager::Links{.CharcterTurnBackEvent = turnBack,
                                                          .gameState = state,
                                                          .GameOverEvent = gameOver,
                                                          .StopTurnBackTutorialEvent = stopTutorial});
    });
    ASSERT_TRUE(engine.scenes.LoadSceneNow("GamePlay"));
    EXPECT_TRUE(state.IsMainMenuState()) << "set as the scene is created, before any frame";
    EXPECT_FALSE(state.returning);

    // Each pass sets a state, steps a frame to show that running leaves it alone, then loads the
    // scene again to show that the load resets it.
    for (const GameState after : {GameState::GamePlay, GameState::LevelComplete, GameState::GameOver}) {
        state.gamestate = after;
        state.returning = true;
        engine.StepFixed();
        EXPECT_EQ(state.gamestate, after) << "only creation resets it";
        EXPECT_TRUE(state.returning);
        ASSERT_TRUE(engine.scenes.LoadScene("GamePlay"));
        engine.StepFixed();
        EXPECT_TRUE(state.IsMainMenuState()) << static_cast<int>(after);
        EXPECT_FALSE(state.returning) << static_cast<int>(after);
    }
}

TEST_F(GameManagerTest, TurningBackRaisesTheTurnBackBeforeTheTutorialHearsOfIt) {
    // Both listeners write to this one log, which is what makes the order between the two channels
    // visible.
    std::vector<std::string> log;
    auto& turned = testing::ListenTo(scene, turnBack, "turnBack", &log);
    (void)testing::ListenTo(scene, stopTutorial, "stopTutorial", &log);
    // Without this, the later check that the flag is true would prove nothing about the call.
    ASSERT_FALSE(state.returning);
    manager->CallCharcterTurnBackEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"turnBack", "stopTutorial"}));
    EXPECT_TRUE(state.returning) << "the run's state turns to returning with the turn back";

    // Each channel on its own: the other one unheard changes nothing for it.
    log.clear();
    scene.Destroy(turned.gameObject());
    // Gives the destroyed listener a frame to go before the second call.
    engine.StepFixed();
    manager->CallCharcterTurnBackEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"stopTutorial"}));
}

TEST_F(GameManagerTest, OnFailureTheCameraLeavesItsFollowerAndFliesToTheOverview) {
    const glm::vec3 target = GameManager::kOverviewPosition;
    // One camera and one manager serve all the kinds in turn, so each pass also relies on the
    // failure before it having removed its follower.
    for (const FollowKind& kind : FollowKinds()) {
        SCOPED_TRACE(kind.name);
        // The last pass left the runner far along and the camera at the overview, so both are put
        // back.
        runner.SetPosition({0.0f, 0.0f, 0.0f});
        cameraObject.transform().SetPosition({1.0f, 3.0f, -5.0f});
        kind.add(cameraObject, runner);
        const glm::vec3 before = cameraObject.transform().position();
        Frames(30);
        ASSERT_GT(glm::distance(cameraObject.transform().position(), before), 0.1f)
            << "it follows the runner";

        gameOver.Raise(5.0f);
        EXPECT_FALSE(HasAnyFollow(cameraObject)) << "removed at once";
        const glm::vec3 start = cameraObject.transform().position();

        // Frames keeps moving the runner, so a follower left behind would drag the camera and
        // break this check.
        Frames(174);  // 2.9 s: the runner runs on, the camera holds still
        EXPECT_TRUE(VecNear(cameraObject.transform().position(), start, 1e-5f)) << "held for 3 s";
        // 210 frames in all. The flight runs from 3 s to 5 s, so 0.5 s is t = 0.25, and 2 * t * t
        // = 0.125 of the way.
        Frames(36);  // 3.5 s: a quarter of the flight, eased in (in-out quadratic)
        EXPECT_TRUE(VecNear(cameraObject.transform().position(), start + (target - start) * 0.125f, 2e-3f))
            << "eased in";
        Frames(30);  // 4 s: half way
        EXPECT_TRUE(VecNear(cameraObject.transform().position(), (start + target) * 0.5f, 2e-3f))
            << "half way";
        // 294 frames, t = 0.95: the ease leaves 2 * 0.05 * 0.05 = 0.005 of the path still to go.
        Frames(54);  // 4.9 s: nearly there
        EXPECT_GT(glm::distance(cameraObject.transform().position(), target), 0.01f);
        // 301 frames, one more than 5 s takes, so the end does not hang on rounding in the last
        // step.
        Frames(7);  // just past 5 s
        EXPECT_TRUE(VecNear(cameraObject.transform().position(), target, 1e-3f)) << "arrived";
        Frames(60);
        EXPECT_TRUE(VecNear(cameraObject.transform().position(), target, 1e-3f)) << "and stays";
        EXPECT_FALSE(HasAnyFollow(cameraObject));
    }
}

TEST_F(GameManagerTest, TheFlightPausesTheCamerasOwnTweensAndLeavesOtherFollowersAlone) {
    GameObject& rig = scene.CreateGameObject("RunnerRig");
    auto& rigFollow = rig.AddComponent<SimpleCamFollow>();
    rigFollow.target = &runner;
    // Lasts 20 s while the test runs about 5.2 s, so it cannot end by itself. If it went on, it
    // would pull the camera towards y = 50, away from the overview.
    TweenHandle shake = Tween::Move(cameraObject.transform(), {0.0f, 50.0f, 0.0f}, 20.0f);
    Frames(10);
    ASSERT_TRUE(shake.IsPlaying());

    gameOver.Raise(5.0f);
    // Still active but not playing: the tween is paused, not killed.
    EXPECT_TRUE(shake.IsActive());
    EXPECT_FALSE(shake.IsPlaying()) << "paused";
    EXPECT_EQ(rig.GetComponent<SimpleCamFollow>(), &rigFollow) << "not the run camera's";
    Frames(301);
    EXPECT_TRUE(VecNear(cameraObject.transform().position(), GameManager::kOverviewPosition, 1e-3f))
        << "flown";
}

TEST_F(GameManagerTest, WithAnOverviewOffsetTheCameraFliesToTheFallenRunnerAndFacesIt) {
    const glm::vec3 offset{1.5f, 4.5f, -7.5f};
    manager->overviewOffset = offset;
    struct Case {
        std::string name;
        bool follows;          // the camera has a follow component that knows the runner
        glm::vec3 wantedStop;  // where the flight ends
    };
    const glm::vec3 fallen{0.5f, 0.0f, 30.0f};
    // The order counts: the second case has no follower only because the first failure removed the
    // SmoothFollow. With the offset, the first flight ends at (2, 4.5, 22.5).
    const Case cases[] = {
        {"following the runner", true, fallen + offset},
        {"following no one", false, GameManager::kOverviewPosition},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner.SetPosition(fallen);
        cameraObject.transform().SetPosition(fallen + glm::vec3(0.0f, 2.5f, -4.6f));
        // Set anew for each case, since the first flight leaves the camera turned to the runner.
        cameraObject.transform().SetEulerAngles({5.0f, 0.0f, 0.0f});  // looking along the course
        if (c.follows) FollowKinds()[2].add(cameraObject, runner);    // the run camera's SmoothFollow
        engine.StepFixed();

        gameOver.Raise(5.0f);
        // Steps the engine directly instead of calling Frames, so the runner stays where it fell.
        // 306 frames are 5.1 s, just past the flight's end.
        for (int i = 0; i < 5 * 60 + 6; ++i) engine.StepFixed();
        EXPECT_TRUE(VecNear(cameraObject.transform().position(), c.wantedStop, 1e-3f)) << "flown";
        const glm::vec3 toRunner = glm::normalize(fallen - cameraObject.transform().position());
        const float facing = glm::dot(cameraObject.transform().forward(), toRunner);
        // The dot product of two unit vectors is the cosine of the angle between them: above 0.999
        // is within about 2.6 degrees, below 0.99 is more than about 8 degrees off.
        if (c.follows) {
            EXPECT_GT(facing, 0.999f) << "looking down at the fallen runner";
        } else {
            EXPECT_LT(facing, 0.99f) << "no runner to face: the camera keeps its turn";
        }
    }
}

TEST_F(GameManagerTest, WithoutACameraAFailureChangesNothing) {
    auto& follow = FollowKinds()[0].add(cameraObject, runner);
    manager->cam = nullptr;
    gameOver.Raise(5.0f);
    // As long as a whole flight, with the runner moving on, so a late start of the flight would
    // show too.
    Frames(301);
    EXPECT_EQ(cameraObject.GetComponent<SimpleCamFollow>(), &follow);
    EXPECT_GT(glm::distance(cameraObject.transform().position(), GameManager::kOverviewPosition), 1.0f);
}

}  // namespace
}  // namespace hh
