#pragma once
// Delayed tasks as C++20 coroutines.
//
//   Task Blink(float t) { co_await WaitForSeconds(t); ...; co_await NextFrame(); ... }
//
// A task runs synchronously up to its first wait when started. Waits count scaled game time, so a time
// scale of 0 holds them; a wait never resumes in the frame it began (a zero wait resumes next frame).
// The starter keeps a TaskHandle to stop it; stopping destroys the coroutine frame (its locals).

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/time/Coroutine.h"

namespace hh {

class TaskScheduler;

struct TaskState;

class Task {
  public:
    struct promise_type {
        TaskState* state = nullptr;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    [[nodiscard]] Handle release() { return std::exchange(handle_, nullptr); }

  private:
    Handle handle_ = nullptr;
};

enum class WaitKind { None, ScaledSeconds, UnscaledSeconds, Frame, Until };

struct TaskState {
    Task::Handle handle = nullptr;
    WaitKind wait = WaitKind::None;
    double resumeAt = 0.0;  // on the matching clock
    uint64_t waitStartFrame = 0;
    std::function<bool()> until;
    bool running = false;  // inside a resume right now
    bool finished = false;
    bool stopRequested = false;
    TaskScheduler* scheduler = nullptr;
};

// Handle kept by the starter of a task. Empty handles are fine to stop.
class TaskHandle {
  public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> s) : state_(std::move(s)) {}
    // True while the task exists and has neither finished nor been stopped.
    [[nodiscard]] bool running() const;
    void Stop();
    explicit operator bool() const { return running(); }

  private:
    std::weak_ptr<TaskState> state_;
};

// Waits, usable with co_await inside a Task.
struct WaitForSeconds {
    explicit WaitForSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

// Owns every running task; the frame loop calls Tick once per frame after the updates.
class TaskScheduler {
  public:
    TaskScheduler();
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // The scheduler components start their coroutines on (the current engine's), or null.
    [[nodiscard]] static TaskScheduler* Current();
    static void SetCurrent(TaskScheduler* scheduler);

    // Runs the task up to its first wait; an already finished task gives an empty handle.
    TaskHandle Start(Task task);
    // The clocks of the frame under way; set by the frame loop before anything runs in the frame.
    void SetClock(double scaledTime, double unscaledTime, uint64_t frame);
    // Resumes every task whose wait is over (tasks started during this tick wait for the next one).
    void Tick();
    void StopAll();

    [[nodiscard]] size_t count() const { return tasks_.size(); }
    [[nodiscard]] double scaledTime() const { return scaledTime_; }
    [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
    [[nodiscard]] uint64_t frame() const { return frame_; }

  private:
    void Resume(const std::shared_ptr<TaskState>& state);
    std::vector<std::shared_ptr<TaskState>> tasks_;
    double scaledTime_ = 0.0;
    double unscaledTime_ = 0.0;
    uint64_t frame_ = 0;
};

}  // namespace hh
