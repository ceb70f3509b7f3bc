/*
 * Builds a scene node, hands new components to the scene and spreads activation changes down the
 * tree. SetActive flips the object's own switch, OnHierarchyActiveMaybeChanged works out whether
 * the effective state changed, and PropagateActive handles the components here before going down
 * to the children. Hooks run during that walk and may switch objects again, so it rereads the
 * flags.
 */
#include "platform/scene/GameObject.h"

#include <cassert>

#include "platform/scene/Scene.h"

namespace hh {

GameObject::GameObject(Scene& scene, std::string objectName, std::unique_ptr<Transform> transform)
    : name(std::move(objectName)), scene_(&scene), transform_(transform.get()) {
    assert(transform_);
    transform_->owner_ = this;
    // The Transform is stored without Register, so it gets no hooks; loops that run hooks start at
    // index 1.
    components_.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    components_.push_back(std::move(component));
    // Outside a batch this runs Awake and OnEnable at once, so the owner and the list entry must
    // already be set.
    scene_->Register(*raw);
}

GameObject& GameObject::CreateChild(std::string childName) {
    return scene_->CreateGameObject(std::move(childName), transform_);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = value;
    OnHierarchyActiveMaybeChanged(was);
}

void GameObject::OnHierarchyActiveMaybeChanged(bool wasActive) {
    Transform* parent = transform_->parent();
    const bool now = activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (now == wasActive) {
        activeInHierarchy_ = now;
        return;
    }
    PropagateActive(now);
}

void GameObject::PropagateActive(bool nowActive) {
    activeInHierarchy_ = nowActive;
    // Hooks may add components or children: walk by index and over a copy of the children.
    for (size_t i = 1; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->isDestroying()) continue;
        if (nowActive) {
            if (!activeInHierarchy_) break;  // a hook switched us off again
            // During a batch, components not yet awoken are left to EndBatch, so Awake does not
            // run on a half-built tree.
            if (scene_->batchDepth_ == 0 || c->awoken_) scene_->Wake(*c);
        } else {
            scene_->DisableComponent(*c);
            c->StopAllCoroutines();
        }
    }
    const std::vector<Transform*> children = transform_->children();
    for (Transform* child : children) {
        GameObject& go = child->gameObject();
        // A child that is switched off itself shields its whole subtree.
        if (!go.activeSelf_ || go.activeInHierarchy_ == nowActive) continue;
        if (nowActive && !activeInHierarchy_) break;
        go.PropagateActive(nowActive);
    }
}

}  // namespace hh
