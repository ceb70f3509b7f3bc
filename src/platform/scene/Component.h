#pragma once
// A behaviour attached to a GameObject. Subclasses override the lifecycle hooks they need.
//
// Order of hooks for one component: Awake (once, when its object is first active in the hierarchy),
// OnEnable (each time it becomes active and enabled), Start (once, before its first Update), then
// Update / LateUpdate every frame while active and enabled, OnDisable when it stops being so, and
// OnDestroy once when it is destroyed (after OnDisable if it was enabled).

#include <string_view>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/time/Task.h"

namespace hh {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;

    // The component's own flag; it runs only when also active in the hierarchy.
    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    [[nodiscard]] bool isActiveAndEnabled() const;

    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    // Delayed tasks owned by this component: they stop when it is destroyed or its object is deactivated.
    TaskHandle StartCoroutine(Task task);
    void StopCoroutine(TaskHandle& handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledHookCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyHookCalled_ = false;
    bool pendingStart_ = false;    // queued for Start
    bool overridesUpdate_ = true;  // set by AddComponent from the concrete type
    bool overridesLateUpdate_ = true;
    std::vector<TaskHandle> tasks_;
};

}  // namespace hh
