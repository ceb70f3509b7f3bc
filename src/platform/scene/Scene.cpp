/*
 * Carries objects and components from creation through their hooks to deletion. Registration puts
 * a component in the phase lists and wakes it, or leaves it for the outermost EndBatch; waking
 * runs Awake and OnEnable and queues it for Start. Destroy sets flags and fills queues, and
 * FlushDestroyed later runs the closing hooks, purges the lists and frees the memory. The lists
 * hold raw pointers to what objects_ owns, so entries must leave them before the owners are freed.
 */
#include "platform/scene/Scene.h"

#include <algorithm>
#include <cassert>

namespace hh {

namespace {
// One sequence for every scene, so that no two additions anywhere share a stamp.
uint64_t NextAdditionStamp() {
    // The first stamp handed out is 1, so a caller can keep 0 to mean that it has not searched
    // yet.
    static uint64_t last = 0;
    return ++last;
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), additionStamp_(NextAdditionStamp()) {}

Scene::~Scene() { Unload(); }

GameObject& Scene::CreateGameObject(std::string objectName, Transform* parent) {
    return CreateWithTransform(std::move(objectName), std::make_unique<Transform>(), parent);
}

GameObject& Scene::CreateWithTransform(std::string objectName, std::unique_ptr<Transform> transform,
                                       Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(objectName), std::move(transform)));
    additionStamp_ = NextAdditionStamp();  // a new name to be found, even with no component yet
    GameObject& go = *objects_.back();
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

GameObject& Scene::Instantiate(const Prefab& prefab, Transform* parent) {
    BeginBatch();
    GameObject& root = CreateGameObject(prefab.name);
    if (prefab.build) prefab.build(root);
    // Parenting comes before EndBatch, so the components built above first run Awake with this
    // parent in place.
    if (parent) root.transform().SetParent(parent, false);
    EndBatch();
    return root;
}

GameObject& Scene::InstantiateOnAnchor(const Prefab& prefab, Transform& anchor) {
    BeginBatch();
    GameObject& root = CreateGameObject(prefab.name);
    if (prefab.build) prefab.build(root);
    Transform& t = root.transform();
    t.SetParent(&anchor, false);
    // Placement is reset after the build, so any local position, rotation or scale the recipe gave
    // the root is overwritten.
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::identity<glm::quat>());
    t.SetLocalScale(glm::vec3(1.0f));
    EndBatch();
    return root;
}

void Scene::Register(Component& component) {
    components_.push_back(&component);
    additionStamp_ = NextAdditionStamp();
    if (component.overridesUpdate_) updaters_.push_back(&component);
    if (component.overridesLateUpdate_) lateUpdaters_.push_back(&component);
    if (batchDepth_ > 0) {
        pendingWake_.push_back(&component);
    } else {
        Wake(component);
    }
}

void Scene::EndBatch() {
    assert(batchDepth_ > 0);
    if (--batchDepth_ > 0) return;
    // Waking may open new batches (a component instantiating in Awake); those wake on their own.
    std::vector<Component*> pending = std::move(pendingWake_);
    pendingWake_.clear();
    for (Component* c : pending) Wake(*c);
}

void Scene::Wake(Component& c) {
    // A component on an inactive object leaves here without Awake, and awoken_ stays false, so a
    // later Wake can still run it.
    if (c.destroying_ || !c.owner_->activeInHierarchy()) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
    }
    // Awake may have disabled or destroyed the component or deactivated its object, so the
    // conditions are tested again.
    if (c.enabled_ && !c.enabledHookCalled_ && !c.destroying_ && c.owner_->activeInHierarchy()) {
        c.enabledHookCalled_ = true;
        // The component's own pendingStart_ flag prevents a second queue entry when it is switched
        // off and on again before the Start phase.
        if (!c.started_ && !c.pendingStart_) {
            c.pendingStart_ = true;
            pendingStart_.push_back(&c);
        }
        c.OnEnable();
    }
}

void Scene::DisableComponent(Component& c) {
    if (!c.enabledHookCalled_) return;
    // Cleared before the hook, so a nested disable from inside OnDisable returns at once.
    c.enabledHookCalled_ = false;
    c.OnDisable();
}

void Scene::MarkDestroying(GameObject& object) {
    object.destroying_ = true;
    // Parents are queued ahead of their children, so their closing hooks run first. Components are
    // only flagged, since the flush reaches them through their object.
    destroyQueue_.push_back(&object);
    for (auto& c : object.components_) c->destroying_ = true;
    for (Transform* child : object.transform_->children()) {
        if (!child->gameObject().destroying_) MarkDestroying(child->gameObject());
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.destroying_) return;
    MarkDestroying(object);
}

void Scene::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component)) {
        assert(false && "a Transform goes with its object; destroy the object");
        return;
    }
    if (component.destroying_) return;
    component.destroying_ = true;
    componentDestroyQueue_.push_back(&component);
}

void Scene::FlushDestroyed() {
    if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
    std::vector<Component*> doomedComponents;
    std::vector<GameObject*> doomedObjects;
    // Destroy hooks may destroy more; keep going until nothing new is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Component*> comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        std::vector<GameObject*> objs = std::move(destroyQueue_);
        destroyQueue_.clear();
        // A component destroyed by itself and then with its object passes through here twice; the
        // flags keep its hooks from running again. One that never had Awake gets no OnDestroy
        // either.
        auto finish = [this](Component& c) {
            DisableComponent(c);
            c.StopAllCoroutines();
            if (c.awoken_ && !c.destroyHookCalled_) {
                c.destroyHookCalled_ = true;
                c.OnDestroy();
            }
        };
        for (Component* c : comps) {
            finish(*c);
            doomedComponents.push_back(c);
        }
        for (GameObject* o : objs) {
            for (size_t i = 1; i < o->components_.size(); ++i) finish(*o->components_[i]);
            doomedObjects.push_back(o);
        }
    }

    auto doomed = [](Component* c) { return c->destroying_; };
    // The raw pointers go first: once the owners below are freed, reading destroying_ through them
    // would touch dead memory.
    std::erase_if(components_, doomed);
    std::erase_if(updaters_, doomed);
    std::erase_if(lateUpdaters_, doomed);
    std::erase_if(pendingStart_, doomed);
    std::erase_if(pendingWake_, [](Component* c) { return c->destroying_; });

    for (Component* c : doomedComponents) {
        GameObject* owner = c->owner_;
        if (owner->destroying_) continue;  // goes with its object below
        std::erase_if(owner->components_, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (GameObject* o : doomedObjects) {
        // Only the top of a destroyed branch is detached. If a lamp and its child bulb go while
        // the room above them stays, the lamp leaves the room's children, but the bulb keeps its
        // link because both are freed together.
        Transform* parent = o->transform_->parent();
        if (parent && !parent->gameObject().destroying_) o->transform_->DetachFromParent();
    }
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
}

void Scene::RunStartAndUpdate() {
    RunStart();
    // Only components that existed when the phase began take part; later ones start next frame.
    const size_t n = updaters_.size();
    // Indexing is needed because an Update that adds a component can make the vector reallocate;
    // Destroy only marks, so it does not shift the entries.
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (c->started_ && c->isActiveAndEnabled()) c->Update();
    }
}

void Scene::RunStart() {
    // Start for everything enabled since the last frame; those switched off meanwhile are queued again
    // by their next OnEnable.
    std::vector<Component*> starting = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : starting) {
        // The flag is cleared even when Start is skipped; otherwise a component disabled in the
        // meantime could not be queued again.
        c->pendingStart_ = false;
        if (!c->started_ && c->enabledHookCalled_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
}

void Scene::RunLateUpdate() {
    const size_t n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters_[i];
        // A component created during this frame's Update may already be in the list, but it is
        // passed over until a Start phase has set started_.
        if (c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
}

void Scene::BroadcastApplicationPause(bool paused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // There is no started_ test, so an enabled component still waiting for Start hears this
        // too.
        if (c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    }
}

void Scene::BroadcastApplicationFocus(bool focused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    }
}

void Scene::Unload() {
    // Destroy hooks may create objects; give those a few rounds of proper hooks, then drop the rest.
    for (int round = 0; round < 4 && !RootObjects().empty(); ++round) {
        for (GameObject* root : RootObjects()) Destroy(*root);
        FlushDestroyed();
    }
    components_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    pendingStart_.clear();
    pendingWake_.clear();
    objects_.clear();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (!o->destroying_ && o->transform_->parent() == nullptr) roots.push_back(o.get());
    }
    return roots;
}

GameObject* Scene::Find(std::string_view objectName) const {
    for (const auto& o : objects_) {
        // With duplicate names the earliest created active object wins.
        if (!o->destroying_ && o->activeInHierarchy() && o->name == objectName) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : objects_) {
        if (!o->destroying_ && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
    }
    return out;
}

}  // namespace hh
