/*
 * Checks that a task which stops every task from inside its own body ends at its next wait. Its
 * locals must be destroyed exactly once by the time Start returns, and two later frames must
 * neither resume it nor find it counted.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/time/Task.h"

namespace hh {
namespace {

struct CountsDestruction {
    int* destroyed;
    ~CountsDestruction() { ++*destroyed; }
};

Task StopsEveryTask(TaskScheduler& scheduler, int* destroyed) {
    CountsDestruction local{destroyed};
    scheduler.StopAll();
    co_await NextFrame();
    ++*destroyed;  // never reached: the task was stopped
}

TEST(TaskSchedulerTest, StopAllFromInsideATaskEndsThatTaskAndItsLocals) {
    Engine engine;
    int destroyed = 0;
    TaskHandle handle = engine.tasks.Start(StopsEveryTask(engine.tasks, &destroyed));
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(handle.running());
    engine.StepFixed();
    engine.StepFixed();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(engine.tasks.count(), 0u);
}

}  // namespace
}  // namespace hh
