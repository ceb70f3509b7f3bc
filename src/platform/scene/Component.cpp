/*
 * Keeps a component's enabled flag and its coroutine handles, and passes on what follows from
 * them. A change of the flag goes to the scene's Wake or DisableComponent, which run the hooks;
 * tasks go to the current TaskScheduler. SetEnabled and StartCoroutine read owner_ unchecked, so
 * the component must be attached first.
 */
#include "platform/scene/Component.h"

#include <algorithm>
#include <cassert>

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

namespace hh {

Component::~Component() {
    // Stopping needs no live scheduler: a handle whose task is gone is a no-op.
    for (TaskHandle& h : tasks_) h.Stop();
}

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ != nullptr && owner_->activeInHierarchy() && !destroying_;
}

bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // The flag is stored even while the object is inactive; Wake reads it on activation.
    if (!owner_->activeInHierarchy() || destroying_) return;
    if (value) {
        owner_->scene().Wake(*this);
    } else {
        owner_->scene().DisableComponent(*this);
    }
}

TaskHandle Component::StartCoroutine(Task task) {
    std::erase_if(tasks_, [](const TaskHandle& h) { return !h.running(); });
    if (destroying_ || !owner_->activeInHierarchy()) return {};
    TaskScheduler* scheduler = TaskScheduler::Current();
    assert(scheduler && "no task scheduler is current: coroutines need an Engine");
    TaskHandle handle = scheduler->Start(std::move(task));
    if (handle.running()) tasks_.push_back(handle);
    return handle;
}

void Component::StopCoroutine(TaskHandle& handle) { handle.Stop(); }

void Component::StopAllCoroutines() {
    // Taking the list out first keeps the walk valid if stopping a task leads back to tasks_.
    std::vector<TaskHandle> tasks = std::move(tasks_);
    tasks_.clear();
    for (TaskHandle& h : tasks) h.Stop();
}

}  // namespace hh
