/*
 * Keeps scene builders under lower-case names and replaces the active scene by running one of
 * them. LoadScene and LoadSceneAsync only record a request, which ProcessPendingLoads carries out
 * through SwitchTo. A background load that is ready goes ahead of a plain request and discards it.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <cctype>

namespace hh {

namespace {
std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}
}  // namespace

SceneManager::SceneManager() = default;

SceneManager::~SceneManager() { UnloadActive(); }

void SceneManager::Register(std::string name, Builder builder) {
    std::string key = Lower(name);
    builders_[key] = {std::move(name), std::move(builder)};
}

bool SceneManager::Has(std::string_view name) const { return builders_.count(Lower(name)) != 0; }

std::string SceneManager::CanonicalName(std::string_view name) const {
    auto it = builders_.find(Lower(name));
    return it == builders_.end() ? std::string() : it->second.first;
}

bool SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) return false;
    pendingLoad_ = CanonicalName(name);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Has(name)) return op;  // never completes, as a load of a missing scene would not
    // A second background load replaces one still running, whose operation then never reports
    // isDone.
    async_ = std::make_unique<AsyncLoad>(AsyncLoad{CanonicalName(name), op, std::max(1, asyncLoadFrames)});
    return op;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
    if (!Has(name)) return false;
    SwitchTo(CanonicalName(name));
    return true;
}

Scene& SceneManager::CreateEmptyActive(std::string name) {
    UnloadActive();
    active_ = std::make_unique<Scene>(std::move(name));
    return *active_;
}

bool SceneManager::ProcessPendingLoads() {
    if (async_) {
        AsyncLoad& load = *async_;
        // With asyncLoadFrames at 3, successive calls set 0.3, 0.6 and 0.9; the switch can follow
        // in the same call that reaches 0.9.
        if (load.framesLeft > 0) {
            --load.framesLeft;
            load.op->progress = 0.9f * (1.0f - static_cast<float>(load.framesLeft) /
                                                   static_cast<float>(std::max(1, asyncLoadFrames)));
        }
        if (load.framesLeft == 0 && load.op->allowSceneActivation) {
            // Both are copied out because the reset frees load. Resetting before the switch lets a
            // background load started by a hook or builder survive.
            auto op = load.op;
            std::string scene = load.scene;
            async_.reset();
            SwitchTo(scene);
            op->progress = 1.0f;
            op->isDone = true;
            pendingLoad_.clear();
            return true;
        }
    }
    if (!pendingLoad_.empty()) {
        // Emptied before the switch, so a LoadScene made by a hook or builder stays queued for the
        // next call.
        std::string scene = std::move(pendingLoad_);
        pendingLoad_.clear();
        SwitchTo(scene);
        return true;
    }
    return false;
}

void SceneManager::SwitchTo(const std::string& canonical) {
    UnloadActive();
    // The name must be registered, since the iterator is used directly; the public load methods
    // test Has first.
    auto it = builders_.find(Lower(canonical));
    active_ = std::make_unique<Scene>(it->second.first);
    Scene& scene = *active_;
    scene.BeginBatch();
    if (it->second.second) it->second.second(scene);
    scene.EndBatch();
}

void SceneManager::UnloadActive() {
    if (!active_) return;
    active_->Unload();
    active_.reset();
}

}  // namespace hh
