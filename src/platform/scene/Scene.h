#pragma once
// A scene owns its GameObjects and runs their components' frame phases.
//
// Invariants that keep iteration safe and frames cheap:
// - components created during a phase join the lists at the end and are not updated until they
//   have had Start, which happens at the start of the next update phase;
// - only components that override Update / LateUpdate are visited by those phases, so thousands of
//   passive components (colliders, renderers, markers) cost nothing per frame;
// - Destroy only marks; the objects and components go away in FlushDestroyed at the end of the frame,
//   after their OnDisable / OnDestroy hooks ran;
// - while a build batch is open (scene build, Instantiate), new components wait to wake (Awake,
//   OnEnable) until the whole batch is wired, so builders can set fields first.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Prefab.h"

namespace hh {

class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }

    // Creates an object at the world origin (or at the local origin of `parent`).
    GameObject& CreateGameObject(std::string objectName, Transform* parent = nullptr);
    // Same with a Transform subclass (a UI rectangle, say).
    template <class TTransform>
    GameObject& CreateGameObjectWith(std::string objectName, Transform* parent = nullptr) {
        return CreateWithTransform(std::move(objectName), std::make_unique<TTransform>(), parent);
    }

    // Builds a template's object tree at the world origin with no rotation, then wakes it.
    GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);
    // Clone placed on an anchor: child of `anchor` with identity local placement.
    GameObject& InstantiateOnAnchor(const Prefab& prefab, Transform& anchor);

    void Destroy(GameObject& object);
    void Destroy(Component& component);

    [[nodiscard]] std::vector<GameObject*> RootObjects() const;
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    [[nodiscard]] GameObject* Find(std::string_view objectName) const;  // active objects only
    [[nodiscard]] std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    [[nodiscard]] T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_) {
            if (c->isDestroying()) continue;
            if (!includeInactive && !c->isActiveAndEnabled()) continue;
            if (auto* t = dynamic_cast<T*>(c)) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_) {
            if (c->isDestroying()) continue;
            if (!includeInactive && !c->isActiveAndEnabled()) continue;
            if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        }
        return out;
    }

    // Changes whenever an object or a component is added to the scene, and never repeats, not even in another
    // scene (a reload builds the same components again). Unchanged means nothing new can have turned up, so
    // a caller may keep what it found by searching the scene.
    [[nodiscard]] uint64_t additionStamp() const { return additionStamp_; }

    // Build batches nest; components added inside wake when the outermost batch closes.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();

    // Frame phases, called by the engine in frame order.
    void RunStartAndUpdate();
    // Only the Start phase: a scene switched to at a frame's end is started before it is first drawn.
    void RunStart();
    void RunLateUpdate();
    void FlushDestroyed();
    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationFocus(bool focused);
    // Destroys every object, running their disable and destroy hooks.
    void Unload();

    // Visits every active-and-enabled component not being destroyed, in creation order (the renderer
    // and the UI layout read the scene this way); do not add or destroy inside.
    template <class F>
    void ForEachComponent(F&& f) const {
        for (Component* c : components_) {
            if (!c->isDestroying() && c->isActiveAndEnabled()) f(*c);
        }
    }

  private:
    friend class GameObject;
    friend class Component;

    GameObject& CreateWithTransform(std::string objectName, std::unique_ptr<Transform> transform,
                                    Transform* parent);
    void Register(Component& component);
    void Wake(Component& component);
    void DisableComponent(Component& component);
    void MarkDestroying(GameObject& object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;    // every component, in creation order
    std::vector<Component*> updaters_;      // those with an Update of their own, same order
    std::vector<Component*> lateUpdaters_;  // those with a LateUpdate of their own
    std::vector<Component*> pendingStart_;  // enabled, not yet started
    std::vector<Component*> pendingWake_;
    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    int batchDepth_ = 0;
    uint64_t additionStamp_;
};

}  // namespace hh
