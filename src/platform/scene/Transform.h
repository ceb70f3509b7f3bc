#pragma once
// Position, rotation and scale of a GameObject, and its place in the object hierarchy.
//
// Axes: x right, y up, z forward. Euler angles are degrees applied z, then x, then y (q = qy * qx * qz);
// a positive rotation about y turns +z towards +x.
//
// World values (matrix, position, rotation, scale, and the inverse matrix) are cached. Any change of a
// local value or of the parent marks the transform and its whole subtree stale; a stale transform
// rebuilds its cache from its parent's on the next read. Invariant: the descendants of a stale
// transform are stale too, so marking stops at a branch that is already stale and a run of changes
// between two reads walks the subtree once.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

#include "platform/scene/Component.h"

namespace hh {

// Told when the world placement of a watched transform may have changed: its own values, an
// ancestor's, or its parent. Watchers only take note; they must not change transforms from here.
class TransformWatcher {
  public:
    virtual void OnTransformChanged(Transform& changed) = 0;

  protected:
    ~TransformWatcher() = default;
};

class Transform : public Component {
  public:
    // Local placement relative to the parent (world placement when there is none).
    [[nodiscard]] glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        Changed();
    }
    [[nodiscard]] glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        localRotation_ = glm::normalize(q);
        Changed();
    }
    [[nodiscard]] glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);
    [[nodiscard]] glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        localScale_ = s;
        Changed();
    }

    // World placement.
    [[nodiscard]] glm::vec3 position() const { return World().position; }
    void SetPosition(const glm::vec3& world);
    [[nodiscard]] glm::quat rotation() const { return World().rotation; }
    void SetRotation(const glm::quat& world);
    [[nodiscard]] glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    [[nodiscard]] glm::vec3 lossyScale() const { return World().scale; }
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);

    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& eulerDegrees);  // about local axes, like a local Euler delta

    [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    // Turns the forward axis towards a world point (up hint +y by default).
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0)) {
        LookAt(target.position(), worldUp);
    }

    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const;
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
    [[nodiscard]] glm::vec3 InverseTransformDirection(const glm::vec3& world) const {
        return glm::inverse(rotation()) * world;
    }
    [[nodiscard]] glm::mat4 localToWorldMatrix() const { return World().matrix; }
    [[nodiscard]] glm::mat4 worldToLocalMatrix() const;
    [[nodiscard]] glm::mat4 localMatrix() const;

    // Hierarchy.
    [[nodiscard]] Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    [[nodiscard]] size_t childCount() const { return children_.size(); }
    [[nodiscard]] Transform& GetChild(size_t index) const { return *children_.at(index); }
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] Transform* Find(std::string_view childName) const;  // direct children; "a/b" paths
    [[nodiscard]] bool IsChildOf(const Transform& other) const;       // true for itself too
    [[nodiscard]] Transform& root();
    [[nodiscard]] size_t GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Change notification, for systems that mirror world placements (physics). Costs nothing on a
    // transform with no watcher in its subtree.
    void AddWatcher(TransformWatcher& watcher);
    void RemoveWatcher(TransformWatcher& watcher);

  private:
    friend class GameObject;
    friend class Scene;
    void DetachFromParent();
    void Changed() {
        if (worldFresh_) MarkSubtreeStale();
        if (watchedInSubtree_ > 0) NotifySubtree();
    }
    void MarkSubtreeStale();
    void NotifySubtree();
    void AddToWatchedCount(int delta);  // on this transform and its ancestors

    // World placement derived from the parent chain, rebuilt on the first read after a change.
    struct WorldCache {
        glm::mat4 matrix{1.0f};
        glm::vec3 position{0.0f};
        glm::quat rotation = glm::identity<glm::quat>();
        glm::vec3 scale{1.0f};
    };
    [[nodiscard]] const WorldCache& World() const {
        if (!worldFresh_) RebuildWorld();
        return world_;
    }
    void RebuildWorld() const;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_ = glm::identity<glm::quat>();
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    std::vector<TransformWatcher*> watchers_;
    int watchedInSubtree_ = 0;  // watchers on this transform and its descendants
    mutable WorldCache world_;
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable bool worldFresh_ = false;
    mutable bool inverseFresh_ = false;  // worldToLocal_ matches world_.matrix
};

// Euler conversions with the game's convention (degrees, z then x then y); angles come back in [0, 360).
[[nodiscard]] glm::quat QuatFromEuler(const glm::vec3& degrees);
[[nodiscard]] glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace hh
