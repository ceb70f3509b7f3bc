#pragma once
// A node of the scene: a name, a tag, a physics layer, its Transform and its components.
//
// Components live in the order they were added; the Transform is always the first one. Activation has
// two flags, as engines do: activeSelf (this object's own switch) and activeInHierarchy (it and every
// ancestor are on). Only the latter decides whether components run.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace hh {

class Scene;

class GameObject : public Object {
  public:
    GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform);
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    [[nodiscard]] Scene& scene() const { return *scene_; }
    [[nodiscard]] Transform& transform() const { return *transform_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // A type that inherits Component's empty hook has `&T::Update` of type `void (Component::*)()`;
        // such components stay off the per-frame lists.
        ref.overridesUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        ref.overridesLateUpdate_ = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        Attach(std::move(owned));
        return ref;
    }

    // First component of type T on this object (components being destroyed are skipped).
    template <class T>
    [[nodiscard]] T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->isDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        CollectComponents(out, false);
        return out;
    }
    // Searches this object and its descendants depth-first; inactive ones only when asked.
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectComponents(out, true, includeInactive);
        return out;
    }
    template <class T>
    [[nodiscard]] T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent()) {
            if (T* found = t->gameObject().GetComponent<T>()) return found;
        }
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    void SetActive(bool value);
    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }

    [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }

    // Convenience for builders: a new child object under this one, at local origin.
    GameObject& CreateChild(std::string childName);

  private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void PropagateActive(bool nowActive);

    template <class T>
    void CollectComponents(std::vector<T*>& out, bool recurse, bool includeInactive = true) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_) {
            if (c->isDestroying()) continue;
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
        if (!recurse) return;
        for (Transform* child : transform_->children()) {
            child->gameObject().CollectComponents(out, true, includeInactive);
        }
    }

    Scene* scene_;
    Transform* transform_;  // owned by components_[0]
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
};

}  // namespace hh
