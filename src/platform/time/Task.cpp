/*
 * Runs coroutines as delayed tasks on a clock supplied from outside. Start takes over a task's
 * frame and resumes it at once; each co_await on a wait type records in the shared TaskState what
 * to wait for, and Tick resumes the tasks whose wait is over. SetClock must advance the frame
 * before Tick, or waiting tasks stay put. A coroutine frame is destroyed only while suspended,
 * which the `running` flag guards.
 */
#include "platform/time/Task.h"

#include <cstdio>
#include <exception>

namespace hh {

namespace {
// Waits compare doubles summed from frame times; forgive the rounding of that sum.
constexpr double kTimeEpsilon = 1e-7;

// Valid only once Start has stored the state pointer in the promise.
TaskState& StateOf(Task::Handle h) { return *h.promise().state; }

TaskScheduler* g_currentScheduler = nullptr;
}  // namespace

TaskScheduler* TaskScheduler::Current() { return g_currentScheduler; }
void TaskScheduler::SetCurrent(TaskScheduler* scheduler) { g_currentScheduler = scheduler; }

void Task::promise_type::unhandled_exception() noexcept {
    std::fputs("haulhome: a delayed task threw an exception\n", stderr);
    std::terminate();
}

Task& Task::operator=(Task&& other) noexcept {
    if (this != &other) {
        // Free the frame already held, or the assignment would leak it.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

// A handle may outlive its task; once the state is gone this returns false.
bool TaskHandle::running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopRequested;
}

void TaskHandle::Stop() {
    auto s = state_.lock();
    if (!s || s->finished) return;
    s->stopRequested = true;
    // A task stopping itself is destroyed by the scheduler once it suspends.
    if (!s->running && s->handle) {
        // Destroying the suspended frame runs the destructors of its locals now. The list entry
        // stays until Tick erases finished tasks.
        s->handle.destroy();
        s->handle = nullptr;
        s->finished = true;
    }
}

void WaitForSeconds::await_suspend(Task::Handle h) const {
    TaskState& s = StateOf(h);
    s.wait = WaitKind::ScaledSeconds;
    // An absolute time: waiting 0.5 at scaled time 2.0 resumes at 2.5. A wait of zero still lasts
    // until a later frame because of waitStartFrame.
    s.resumeAt = s.scheduler->scaledTime() + static_cast<double>(seconds);
    s.waitStartFrame = s.scheduler->frame();
}

void WaitForSecondsRealtime::await_suspend(Task::Handle h) const {
    TaskState& s = StateOf(h);
    s.wait = WaitKind::UnscaledSeconds;
    s.resumeAt = s.scheduler->unscaledTime() + static_cast<double>(seconds);
    s.waitStartFrame = s.scheduler->frame();
}

void NextFrame::await_suspend(Task::Handle h) const {
    TaskState& s = StateOf(h);
    s.wait = WaitKind::Frame;
    s.waitStartFrame = s.scheduler->frame();
}

void WaitUntil::await_suspend(Task::Handle h) {
    TaskState& s = StateOf(h);
    s.wait = WaitKind::Until;
    // Moved into the state, where Tick polls it; Resume clears it.
    s.until = std::move(predicate);
    s.waitStartFrame = s.scheduler->frame();
}

TaskScheduler::TaskScheduler() = default;

TaskScheduler::~TaskScheduler() { StopAll(); }

void TaskScheduler::SetClock(double scaledTime, double unscaledTime, uint64_t frame) {
    scaledTime_ = scaledTime;
    unscaledTime_ = unscaledTime;
    frame_ = frame;
}

TaskHandle TaskScheduler::Start(Task task) {
    Task::Handle h = task.release();
    if (!h) return {};
    auto state = std::make_shared<TaskState>();
    state->handle = h;
    state->scheduler = this;
    // Must be set before Resume, as the awaiters reach the scheduler through it.
    h.promise().state = state.get();
    // Listed before the first resume, so a StopAll from inside the task's body finds it.
    tasks_.push_back(state);
    TaskHandle handle{state};
    Resume(state);
    return handle;
}

void TaskScheduler::Resume(const std::shared_ptr<TaskState>& state) {
    state->wait = WaitKind::None;
    state->until = nullptr;
    // While set, Stop and StopAll only mark the task, and a nested Tick skips it.
    state->running = true;
    state->handle.resume();
    state->running = false;
    // `finished` while it ran means StopAll was called from inside it: it ends too.
    if (state->handle.done() || state->stopRequested || state->finished) {
        // Carries out a stop requested while the task ran, now that it is suspended.
        state->handle.destroy();
        state->handle = nullptr;
        state->finished = true;
    }
}

void TaskScheduler::Tick() {
    // Tasks started while resuming are appended past `n` and wait for the next tick. Hold a reference:
    // a resume may grow the vector and move its elements.
    const size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        const std::shared_ptr<TaskState> s = tasks_[i];
        if (s->finished || !s->handle || s->running) continue;
        // A wait begun in frame 10 is not considered before frame 11, even if its time is already
        // up.
        if (frame_ <= s->waitStartFrame) continue;
        bool ready = false;
        switch (s->wait) {
            case WaitKind::ScaledSeconds:
                ready = scaledTime_ + kTimeEpsilon >= s->resumeAt;
                break;
            case WaitKind::UnscaledSeconds:
                ready = unscaledTime_ + kTimeEpsilon >= s->resumeAt;
                break;
            case WaitKind::Frame:
                ready = true;
                break;
            case WaitKind::Until:
                // An empty predicate counts as satisfied.
                ready = !s->until || s->until();
                break;
            case WaitKind::None:
                ready = true;
                break;
        }
        // The predicate may itself have stopped this task, leaving no frame to resume.
        if (ready && !s->finished) Resume(s);
    }
    // Erased only after the loop, so indices stay valid during it.
    std::erase_if(tasks_, [](const std::shared_ptr<TaskState>& s) { return s->finished; });
}

void TaskScheduler::StopAll() {
    for (const auto& s : tasks_) {
        if (s->handle && !s->running) {
            s->handle.destroy();
            s->handle = nullptr;
        }
        // For a running task this mark makes Resume destroy the frame; the caller's own reference
        // keeps the state alive past the clear.
        s->finished = true;
    }
    tasks_.clear();
}

}  // namespace hh
