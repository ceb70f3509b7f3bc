/*
 * Poses the bones each frame from sine-based clips. Evaluate reads the state from the "Phase"
 * parameter, moves the blend weights towards it, lets AddClip sum the weighted clips into one
 * Pose, and applies that pose on top of the rest placements. Those placements come from Rebind, so
 * it has to run after the bones are bound and before the first Evaluate; Awake does this for bones
 * bound by then.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/scene/Transform.h"
#include "platform/time/Time.h"

namespace hh {

namespace {

constexpr size_t Index(HumanBone b) { return static_cast<size_t>(b); }

// Cycles per second of each clip at playback speed 1.
constexpr float kIdleRate = 0.5f;
constexpr float kRunRate = 1.6f;
constexpr float kDanceRate = 1.0f;

}  // namespace

void Animator::SetBone(HumanBone bone, Transform* transform) { bones_[Index(bone)].reset(transform); }

Transform* Animator::GetBone(HumanBone bone) const { return bones_[Index(bone)].get(); }

// Evaluate overwrites the same local placements that are read here, so a call in the middle of a
// clip makes the current animated pose the new rest pose.
void Animator::Rebind() {
    for (size_t i = 0; i < kHumanBoneCount; ++i) {
        if (Transform* t = bones_[i].get()) {
            restPosition_[i] = t->localPosition();
            restRotation_[i] = t->localRotation();
        }
    }
}

void Animator::SetInteger(std::string_view name, int value) {
    auto it = integers_.find(name);
    if (it == integers_.end()) {
        integers_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

int Animator::GetInteger(std::string_view name) const {
    auto it = integers_.find(name);
    return it == integers_.end() ? 0 : it->second;
}

AnimatorState Animator::state() const {
    switch (GetInteger(kPhase)) {
        case 1:
            return AnimatorState::Run;
        case 2:
            return AnimatorState::Dance;
        default:
            return AnimatorState::Idle;
    }
}

void Animator::Awake() { Rebind(); }

void Animator::Update() { Evaluate(Time::deltaTime()); }

void Animator::AddClip(AnimatorState s, float t, float weight, Pose& pose) {
    if (weight <= 0.0f) return;
    // Adds to what the other clips have already put in the pose, so the order of the clips does
    // not matter beyond rounding.
    auto add = [&](HumanBone b, glm::vec3 degrees) { pose.euler[Index(b)] += weight * degrees; };
    constexpr float kTwoPi = glm::two_pi<float>();
    switch (s) {
        case AnimatorState::Idle: {
            // One breath lasts 2 s at speed 1. At t = 0.5 the sine is 1 and the spine leans 2 +
            // 1.5 = 3.5 degrees.
            const float b = std::sin(kTwoPi * kIdleRate * t);  // breathing
            add(HumanBone::Spine, {2.0f + 1.5f * b, 0.0f, 0.0f});
            add(HumanBone::Head, {-1.5f * b, 0.0f, 0.0f});
            add(HumanBone::LeftArm, {0.0f, 0.0f, -4.0f - 1.5f * b});
            add(HumanBone::RightArm, {0.0f, 0.0f, 4.0f + 1.5f * b});
            pose.root += weight * glm::vec3(0.0f, 0.004f * b, 0.0f);
            break;
        }
        case AnimatorState::Run: {
            // Legs swing in opposition, each arm against its own side's leg; the body bobs twice a
            // cycle, at every stride.
            const float s = std::sin(kTwoPi * kRunRate * t);
            add(HumanBone::LeftLeg, {-35.0f * s, 0.0f, 0.0f});
            add(HumanBone::RightLeg, {35.0f * s, 0.0f, 0.0f});
            // Each foot turns only during the half cycle in which its own leg's angle is negative:
            // at s = 1 the left leg is at -35 and its foot at 20, while the right foot stays at 0.
            add(HumanBone::LeftFoot, {20.0f * std::max(0.0f, s), 0.0f, 0.0f});
            add(HumanBone::RightFoot, {20.0f * std::max(0.0f, -s), 0.0f, 0.0f});
            add(HumanBone::LeftArm, {30.0f * s, 0.0f, -6.0f});
            add(HumanBone::RightArm, {-30.0f * s, 0.0f, 6.0f});
            add(HumanBone::LeftHand, {-15.0f, 0.0f, 0.0f});
            add(HumanBone::RightHand, {-15.0f, 0.0f, 0.0f});
            // The shoulders turn against the hips, the right one forward with the left leg.
            add(HumanBone::Spine, {8.0f, -6.0f * s, 0.0f});
            add(HumanBone::Hips, {0.0f, 4.0f * s, 0.0f});
            add(HumanBone::Head, {-5.0f, 3.0f * s, 0.0f});
            pose.root += weight * glm::vec3(0.0f, 0.025f * std::abs(s), 0.0f);
            break;
        }
        case AnimatorState::Dance: {
            // Arms raised overhead and waving, hips swaying, a hop on every beat.
            const float sway = std::sin(kTwoPi * kDanceRate * t);
            // Runs at twice the rate of the sway. Its absolute value peaks twice per cycle, which
            // gives four hops a second at speed 1.
            const float beat = std::sin(2.0f * kTwoPi * kDanceRate * t);
            add(HumanBone::LeftArm, {0.0f, 0.0f, -150.0f + 20.0f * beat});
            add(HumanBone::RightArm, {0.0f, 0.0f, 150.0f - 20.0f * beat});
            add(HumanBone::LeftHand, {0.0f, 0.0f, -15.0f * beat});
            add(HumanBone::RightHand, {0.0f, 0.0f, 15.0f * beat});
            add(HumanBone::Hips, {0.0f, 0.0f, 8.0f * sway});
            add(HumanBone::Spine, {0.0f, 0.0f, -10.0f * sway});
            add(HumanBone::Head, {0.0f, 0.0f, 6.0f * sway});
            add(HumanBone::LeftLeg, {-12.0f * std::max(0.0f, beat), 0.0f, -4.0f});
            add(HumanBone::RightLeg, {-12.0f * std::max(0.0f, -beat), 0.0f, 4.0f});
            pose.root += weight * glm::vec3(0.03f * sway, 0.06f * std::abs(beat), 0.0f);
            break;
        }
    }
}

void Animator::Evaluate(float deltaTime) {
    // Cross-fade: the chosen state's weight rises, the others fall, all at one rate.
    const size_t target = static_cast<size_t>(state());
    // The share of a full fade covered by this frame: 0.05 s of a 0.2 s blend is 0.25, which takes
    // idle from 1 to 0.75 and run from 0 to 0.25. A blend time of zero or less switches at once.
    const float step = blendTime > 0.0f ? deltaTime / blendTime : 1.0f;
    float sum = 0.0f;
    for (size_t i = 0; i < weights_.size(); ++i) {
        const float goal = i == target ? 1.0f : 0.0f;
        const float w = weights_[i];
        weights_[i] = w < goal ? std::min(goal, w + step) : std::max(goal, w - step);
        sum += weights_[i];
    }
    // A change of state during a fade can leave a sum other than 1. Idle and run at 0.5 each, with
    // dance chosen and a step of 0.25, all become 0.25; dividing by 0.75 gives a third each.
    if (sum > 0.0f) {
        for (float& w : weights_) w /= sum;
    } else {
        weights_ = {0.0f, 0.0f, 0.0f};
        weights_[target] = 1.0f;
    }

    // All clips share this time and a change of state does not reset it, so a clip may fade in
    // partway through its cycle. Speed scales only the clips: at speed 0 the pose freezes but a
    // fade still completes.
    clipTime_ += deltaTime * speed;
    Pose pose;
    for (size_t i = 0; i < weights_.size(); ++i) {
        AddClip(static_cast<AnimatorState>(i), clipTime_, weights_[i], pose);
    }

    for (size_t i = 0; i < kHumanBoneCount; ++i) {
        Transform* bone = bones_[i].get();
        if (bone == nullptr) continue;
        // Starts from the rest rotation, not the current one, so the offsets do not pile up from
        // frame to frame. With the rest on the left, the clip's angles turn about the bone's own
        // rest axes.
        bone->SetLocalRotation(restRotation_[i] * QuatFromEuler(pose.euler[i]));
        glm::vec3 position = restPosition_[i];
        if (i == Index(HumanBone::Hips) && !applyRootMotion) position += pose.root;
        bone->SetLocalPosition(position);
    }
    if (applyRootMotion) {
        Transform& self = transform();
        // Adds only the change since the last frame, so other movement of the object is kept: a
        // root height going from 0.015 to 0.02 lifts it by 0.005. The object's rotation turns that
        // change into its parent's space.
        self.SetLocalPosition(self.localPosition() + self.localRotation() * (pose.root - selfRootOffset_));
    }
    // Recorded without root motion too, so that switching it on later starts from the current
    // offset and does not jump by all of it.
    selfRootOffset_ = pose.root;
}

}  // namespace hh
