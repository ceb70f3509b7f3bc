#pragma once
// Scenes by name (matched without regard to case), the active scene, and scene changes.
//
// A load never happens in the middle of a frame: it is carried out at the end of the frame, after the
// frame's destructions. The old scene is unloaded first (every object's disable and destroy hooks run),
// then the new scene is built and its objects wake.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/Scene.h"

namespace hh {

// Progress of a background load. With activation held back, progress stops at 0.9.
struct AsyncOperation {
    float progress = 0.0f;
    bool allowSceneActivation = true;
    bool isDone = false;
};

class SceneManager {
  public:
    using Builder = std::function<void(Scene&)>;

    SceneManager();
    ~SceneManager();

    void Register(std::string name, Builder builder);
    [[nodiscard]] bool Has(std::string_view name) const;
    [[nodiscard]] std::string CanonicalName(std::string_view name) const;  // registered spelling

    [[nodiscard]] Scene* active() const { return active_.get(); }

    // Requests a change at the end of the frame. An unknown name is ignored and returns false.
    bool LoadScene(std::string_view name);
    // Starts a background load; the switch happens at the end of the first frame in which the load has
    // finished and activation is allowed.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    // Unloads the current scene and builds `name` at once (start-up, tests).
    bool LoadSceneNow(std::string_view name);
    // An empty scene not registered anywhere, made active at once (tests, tools).
    Scene& CreateEmptyActive(std::string name);

    // End-of-frame work of the frame loop; true when it switched to another scene.
    bool ProcessPendingLoads();
    // Unloads the active scene, running its hooks (program end).
    void UnloadActive();

    // Frames a background load takes before it reports 0.9.
    int asyncLoadFrames = 3;

  private:
    void SwitchTo(const std::string& canonical);

    std::map<std::string, std::pair<std::string, Builder>> builders_;  // lower-case name -> (name, builder)
    std::unique_ptr<Scene> active_;
    std::string pendingLoad_;
    struct AsyncLoad {
        std::string scene;
        std::shared_ptr<AsyncOperation> op;
        int framesLeft = 0;
    };
    std::unique_ptr<AsyncLoad> async_;
};

}  // namespace hh
