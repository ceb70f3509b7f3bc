// Delayed tasks: waits in scaled game time, frame waits, stopping, and ownership by components.

#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

// The stage shows how far a task body has got, which tells a task that has not begun from one that
// is waiting or finished.
class Waiter : public Component {
  public:
    int stage = 0;
    TaskHandle handle;
    // As a member coroutine it writes through `this` after the wait, so it must not be resumed
    // once the component is gone. The tests on destroying and deactivating the owner depend on
    // this.
    Task WaitThenMark(float seconds) {
        stage = 1;
        co_await WaitForSeconds(seconds);
        stage = 2;
    }
    Task TwoFrames() {
        stage = 1;
        co_await NextFrame();
        stage = 2;
        co_await NextFrame();
        stage = 3;
    }
};

class TaskTest : public ::testing::Test {
  protected:
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    Waiter& waiter = scene.CreateGameObject("W").AddComponent<Waiter>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }
};

TEST_F(TaskTest, RunsToFirstWaitAtOnceAndResumesWhenTheTimeIsUp) {
    waiter.handle = waiter.StartCoroutine(waiter.WaitThenMark(0.5f));
    EXPECT_EQ(waiter.stage, 1);
    Frames(29);
    EXPECT_EQ(waiter.stage, 1);
    Frames(1);  // 30 frames of 1/60 s
    EXPECT_EQ(waiter.stage, 2);
    EXPECT_FALSE(waiter.handle.running());
}

TEST_F(TaskTest, ZeroWaitResumesOnTheNextFrameNotThisOne) {
    // The returned handle is dropped, and the task still has to run to its end.
    waiter.StartCoroutine(waiter.WaitThenMark(0.0f));
    EXPECT_EQ(waiter.stage, 1);
    Frames(1);
    EXPECT_EQ(waiter.stage, 2);
}

TEST_F(TaskTest, TimeScaleZeroHoldsTimedWaitsButNotFrameWaits) {
    waiter.StartCoroutine(waiter.WaitThenMark(0.1f));
    Time::SetTimeScale(0.0f);
    // 120 frames are far more than the 6 that 0.1 s needs, so any game time leaking through would
    // finish the wait.
    Frames(120);
    EXPECT_EQ(waiter.stage, 1);
    auto& other = scene.CreateGameObject("O").AddComponent<Waiter>();
    other.StartCoroutine(other.TwoFrames());
    Frames(2);
    EXPECT_EQ(other.stage, 3);
    Time::SetTimeScale(1.0f);
    // One frame more than the 6 the wait needs, leaving room for the frame in which the scale
    // changes back.
    Frames(7);
    EXPECT_EQ(waiter.stage, 2);
}

TEST_F(TaskTest, StoppingByHandleEndsTheTask) {
    waiter.handle = waiter.StartCoroutine(waiter.WaitThenMark(0.1f));
    waiter.StopCoroutine(waiter.handle);
    EXPECT_FALSE(waiter.handle.running());
    Frames(30);
    EXPECT_EQ(waiter.stage, 1);
    EXPECT_EQ(engine.tasks.count(), 0u);
}

TEST_F(TaskTest, DeactivatingOrDestroyingTheOwnerEndsItsTasks) {
    waiter.StartCoroutine(waiter.WaitThenMark(0.1f));
    waiter.gameObject().SetActive(false);
    // Switching the owner on again must not revive the task; the stage has to stay at 1.
    waiter.gameObject().SetActive(true);
    Frames(30);
    EXPECT_EQ(waiter.stage, 1);

    auto& doomed = scene.CreateGameObject("D").AddComponent<Waiter>();
    // This handle outlives both the task and its component, and must still answer that nothing is
    // running.
    TaskHandle h = doomed.StartCoroutine(doomed.WaitThenMark(0.1f));
    scene.Destroy(doomed.gameObject());
    Frames(30);  // under ASan this also proves no resume touches the freed component
    EXPECT_FALSE(h.running());
}

TEST_F(TaskTest, InactiveComponentCannotStartTasks) {
    waiter.gameObject().SetActive(false);
    TaskHandle h = waiter.StartCoroutine(waiter.WaitThenMark(0.1f));
    EXPECT_FALSE(h.running());
    // Stage 0 shows that the body did not run even to its first wait, although the call had
    // already created the coroutine.
    EXPECT_EQ(waiter.stage, 0);
}

TEST_F(TaskTest, TaskMayStopItselfThroughItsOwnHandle) {
    struct SelfStopper : Component {
        TaskHandle h;
        int after = 0;
        Task Run() {
            // This wait is needed: the body runs up to here inside StartCoroutine, before its
            // result has been assigned to `h`. Only from the next frame on does `h` refer to this
            // task.
            co_await NextFrame();
            h.Stop();
            after = 1;  // the task runs on to its next wait, then ends
            co_await NextFrame();
            after = 2;
        }
    };
    auto& s = scene.CreateGameObject("S").AddComponent<SelfStopper>();
    s.h = s.StartCoroutine(s.Run());
    // The first frame stops the task. The other two would let it reach the last assignment if it
    // were still scheduled.
    Frames(3);
    EXPECT_EQ(s.after, 1);
    EXPECT_FALSE(s.h.running());
}

}  // namespace
}  // namespace hh
