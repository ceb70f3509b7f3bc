#pragma once
// A small animation player for a jointed humanoid: it poses the bound bone transforms procedurally
// every frame.
//
// The graph has three states chosen by the integer parameter "Phase": 0 idle (the initial state),
// 1 run cycle, 2 dance; any other value plays idle. A state change cross-fades over `blendTime`
// seconds: each state has a weight that moves towards 1 (the chosen one) or 0 (the others), and the
// pose is the weighted sum of the three clips. A clip gives, per bone, Euler angles added to the
// bone's rest rotation, and a root offset (bob, sway, hop).
//
// Rest poses are the bones' local placements when the animator wakes (or when Rebind is called).
// Clip time advances by the scaled frame time times `speed`. Without root motion the root offset
// moves the hips bone; with root motion the hips stay at rest and the offset's change each frame
// moves the animator's own object instead, as if the clip carried it. A disabled animator leaves the
// bones where they are, so something else (physics) can take them over.

#include <array>
#include <cstddef>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace hh {

class Transform;

enum class HumanBone : size_t {
    Hips,
    Spine,
    Head,
    LeftArm,
    RightArm,
    LeftHand,
    RightHand,
    LeftLeg,
    RightLeg,
    LeftFoot,
    RightFoot,
};
inline constexpr size_t kHumanBoneCount = 11;

enum class AnimatorState { Idle = 0, Run = 1, Dance = 2 };

class Animator : public Component {
  public:
    static constexpr std::string_view kPhase = "Phase";

    float speed = 1.0f;            // playback rate of every clip
    bool applyRootMotion = false;  // see the note at the top
    float blendTime = 0.2f;        // seconds of a cross-fade between states

    // Binds a bone; its rest pose is taken at the next wake or Rebind.
    void SetBone(HumanBone bone, Transform* transform);
    [[nodiscard]] Transform* GetBone(HumanBone bone) const;
    // Takes the current local placements of the bound bones as their rest poses.
    void Rebind();

    void SetInteger(std::string_view name, int value);
    // 0 for a parameter never set.
    [[nodiscard]] int GetInteger(std::string_view name) const;

    // The state "Phase" selects now, and the blend weight of a state (the weights sum to 1).
    [[nodiscard]] AnimatorState state() const;
    [[nodiscard]] float weight(AnimatorState s) const { return weights_[static_cast<size_t>(s)]; }
    // Seconds of clip time played so far.
    [[nodiscard]] float clipTime() const { return clipTime_; }

    void Awake() override;
    void Update() override;

    // Advances the graph by `deltaTime` seconds of game time and poses the bones.
    void Evaluate(float deltaTime);

  private:
    struct Pose {
        std::array<glm::vec3, kHumanBoneCount> euler{};  // degrees added to the rest rotation
        glm::vec3 root{0.0f};
    };
    static void AddClip(AnimatorState s, float t, float weight, Pose& pose);

    std::array<Ref<Transform>, kHumanBoneCount> bones_{};
    std::array<glm::vec3, kHumanBoneCount> restPosition_{};
    std::array<glm::quat, kHumanBoneCount> restRotation_{};
    std::array<float, 3> weights_{1.0f, 0.0f, 0.0f};
    std::map<std::string, int, std::less<>> integers_;
    float clipTime_ = 0.0f;
    glm::vec3 selfRootOffset_{0.0f};  // root offset last given to this object under root motion
};

}  // namespace hh
