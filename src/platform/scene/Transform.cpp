/*
 * Stores local placement and derives world placement from the parent chain on demand. Setters
 * write local values, converting world input through the parent, then call Changed, which marks
 * cached values stale and tells watchers. Reads go through World, which rebuilds a stale cache
 * from the parent's. Hierarchy edits must keep three things in step: the parent pointer, the
 * parent's child list and the watcher counts on the ancestors.
 */
#include "platform/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"

namespace hh {

namespace {
// Brings an angle into [0, 360): fmod keeps the sign, so -450 becomes -90 and then 270. A tiny
// negative angle can round to 360 after the addition, and ends as 0.
float Wrap360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a < 0.0f) a += 360.0f;
    // Values a hair below 360 are 0 in every practical sense; show them as such.
    if (a >= 359.9999f) a = 0.0f;
    return a;
}
}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // R = Ry * Rx * Rz: m[1][2] = -sin x, y = atan2(m02, m22), z = atan2(m10, m11) (row, column).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto at = [&](int row, int col) { return m[col][row]; };  // glm is column-major
    // Rounding can push the element just past 1, where asin would return NaN.
    const float sx = std::clamp(-at(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // Beyond about 89.7 degrees of x, the atan2 arguments for y and z shrink towards zero and only
    // a combination of y and z is defined. At x = 90, y = 30 with z = 10 comes back as y = 20, z =
    // 0.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(at(0, 2), at(2, 2));
        z = std::atan2(at(1, 0), at(1, 1));
    } else {
        // Gimbal lock: fold z into y.
        y = std::atan2(-at(2, 0), at(0, 0));
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::vec3 Transform::localEulerAngles() const { return EulerFromQuat(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    localRotation_ = QuatFromEuler(degrees);
    Changed();
}

glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m *= glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

void Transform::RebuildWorld() const {
    // The same products as walking the chain on every read would give, so cached and uncached values
    // agree to the bit.
    if (parent_) {
        // World() refreshes the parent first, recursively up to the root, so a fresh transform
        // never sits under a stale one.
        const WorldCache& up = parent_->World();
        world_.matrix = up.matrix * localMatrix();
        world_.position = glm::vec3(up.matrix * glm::vec4(localPosition_, 1.0f));
        world_.rotation = glm::normalize(up.rotation * localRotation_);
        // Multiplied per axis, so under a rotated, unevenly scaled parent this is approximate; the
        // matrix carries the shear.
        world_.scale = up.scale * localScale_;
    } else {
        world_.matrix = localMatrix();
        world_.position = localPosition_;
        world_.rotation = localRotation_;
        world_.scale = localScale_;
    }
    worldFresh_ = true;
    // The inverse is left until someone asks for it, since many rebuilds never need it.
    inverseFresh_ = false;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Call World() before testing inverseFresh_, because a rebuild clears that flag.
    const glm::mat4& matrix = World().matrix;
    if (!inverseFresh_) {
        worldToLocal_ = glm::inverse(matrix);
        inverseFresh_ = true;
    }
    return worldToLocal_;
}

void Transform::MarkSubtreeStale() {
    // A stale child's subtree is stale already (see the note in the header).
    worldFresh_ = false;
    for (Transform* child : children_)
        if (child->worldFresh_) child->MarkSubtreeStale();
}

void Transform::SetPosition(const glm::vec3& world) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
    Changed();
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * world : world);
    Changed();
}

glm::vec3 Transform::eulerAngles() const { return EulerFromQuat(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes; on the left it would turn
    // about the parent's.
    localRotation_ = glm::normalize(localRotation_ * QuatFromEuler(eulerDegrees));
    Changed();
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 from = position();
    glm::vec3 f = worldTarget - from;
    // A target within a millionth of a unit gives no usable direction, so the rotation stays as it
    // is.
    if (glm::dot(f, f) < 1e-12f) return;
    f = glm::normalize(f);
    glm::vec3 upHint = worldUp;
    // A hint within about 0.8 degrees of the view line makes the cross product nearly zero.
    // Looking straight up with the default hint therefore uses +z, giving r = (-1, 0, 0) and u =
    // (0, 0, 1).
    if (std::abs(glm::dot(f, glm::normalize(upHint))) > 0.9999f) upHint = glm::vec3(0, 0, 1);
    // Columns are the world images of the local x, y and z axes.
    const glm::vec3 r = glm::normalize(glm::cross(upHint, f));
    // Already unit length, since f and r are perpendicular unit vectors.
    const glm::vec3 u = glm::cross(f, r);
    SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Does not mark caches stale or notify watchers; SetParent does that once the new parent is in
// place.
void Transform::DetachFromParent() {
    if (!parent_) return;
    // Must run while parent_ is still set, so that the old ancestors lose this subtree's watchers.
    if (watchedInSubtree_ > 0) parent_->AddToWatchedCount(-watchedInSubtree_);
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

// Holds a bare pointer, so the watcher must be removed before it is destroyed. Adding it twice
// means two calls per change and needs two removals.
void Transform::AddWatcher(TransformWatcher& watcher) {
    watchers_.push_back(&watcher);
    AddToWatchedCount(1);
}

void Transform::RemoveWatcher(TransformWatcher& watcher) {
    const auto found = std::find(watchers_.begin(), watchers_.end(), &watcher);
    // Leaving early for an unknown watcher keeps the ancestors' counts right.
    if (found == watchers_.end()) return;
    watchers_.erase(found);
    AddToWatchedCount(-1);
}

void Transform::AddToWatchedCount(int delta) {
    for (Transform* t = this; t; t = t->parent_) t->watchedInSubtree_ += delta;
}

// Each watcher receives the transform it was added to, not the one whose value was set. Callbacks
// must not add or remove watchers or children here, as that would disturb the loops.
void Transform::NotifySubtree() {
    // Only branches that hold watchers are walked.
    for (TransformWatcher* w : watchers_) w->OnTransformChanged(*this);
    for (Transform* child : children_)
        if (child->watchedInSubtree_ > 0) child->NotifySubtree();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Also refuses the transform itself, since IsChildOf is true for it.
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // Read the world values and active state now; after the detach they could no longer be derived
    // from the old parent.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasActive = gameObject().activeInHierarchy();

    DetachFromParent();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        // The whole subtree's count moves: two watchers below here add 2 to every new ancestor.
        if (watchedInSubtree_ > 0) newParent->AddToWatchedCount(watchedInSubtree_);
    }

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // Inverts the per-axis product: world scale 6 under parent scale -2 gives 6 / 2 * -1 = -3,
        // and -3 * -2 is 6 again. The floor avoids dividing by zero; a parent scale of 0 yields 0.
        localScale_ = worldScale / glm::max(glm::abs(parentScale), glm::vec3(1e-6f)) * glm::sign(parentScale);
    }
    // Covers the scale written directly above, and the case where local values stay but the parent
    // differs.
    Changed();
    gameObject().OnHierarchyActiveMaybeChanged(wasActive);
}

Transform* Transform::Find(std::string_view childName) const {
    const auto slash = childName.find('/');
    const std::string_view head = childName.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name == head && !c->gameObject().isDestroying()) {
            if (slash == std::string_view::npos) return c;
            // If the rest of the path fails here, the loop goes on to later siblings of the same
            // name.
            if (Transform* deeper = c->Find(childName.substr(slash + 1))) return deeper;
        }
    }
    return nullptr;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

size_t Transform::GetSiblingIndex() const {
    // A root has no sibling list and reports 0.
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// Reordering leaves world placement untouched, so neither this nor SetAsFirstSibling calls
// Changed.
void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.insert(s.begin(), this);
}

}  // namespace hh
