// The procedural animator on a small jointed figure, played frame by frame on a real Engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"

namespace hh {
namespace {

// The fixture builds a figure of named bones under an Armature object that carries the Animator.
// Tests set the phase, play frames through Play and check the sampled positions, so they see the
// pose the engine's frames really produce.
class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest() {
        scene.BeginBatch();
        GameObject& armature = scene.CreateGameObject("Armature");
        animator = &armature.AddComponent<Animator>();
        // Each call places a bone relative to its parent, registers its transform with the
        // animator and returns the new object, so that the next bone can hang from it. A parent
        // must therefore be added before its children.
        auto add = [&](HumanBone bone, GameObject& parent, const char* name, glm::vec3 at) -> GameObject& {
            GameObject& child = parent.CreateChild(name);
            child.transform().SetLocalPosition(at);
            animator->SetBone(bone, &child.transform());
            return child;
        };
        // Offsets add up along the chain. At rest the head is at 0.5 + 0.06 + 0.31 = 0.87, the
        // hands at 0.5 + 0.06 + 0.27 - 0.27 = 0.56 and the feet at 0.5 - 0.03 - 0.41 = 0.06.
        GameObject& hips = add(HumanBone::Hips, armature, "Hips", {0, 0.5f, 0});
        GameObject& spine = add(HumanBone::Spine, hips, "Spine", {0, 0.06f, 0});
        head = &add(HumanBone::Head, spine, "Head", {0, 0.31f, 0});
        GameObject& leftArm = add(HumanBone::LeftArm, spine, "LeftArm", {-0.16f, 0.27f, 0});
        GameObject& rightArm = add(HumanBone::RightArm, spine, "RightArm", {0.16f, 0.27f, 0});
        leftHand = &add(HumanBone::LeftHand, leftArm, "LeftHand", {0, -0.27f, 0});
        rightHand = &add(HumanBone::RightHand, rightArm, "RightHand", {0, -0.27f, 0});
        GameObject& leftLeg = add(HumanBone::LeftLeg, hips, "LeftLeg", {-0.07f, -0.03f, 0});
        GameObject& rightLeg = add(HumanBone::RightLeg, hips, "RightLeg", {0.07f, -0.03f, 0});
        leftFoot = &add(HumanBone::LeftFoot, leftLeg, "LeftFoot", {0, -0.41f, 0});
        rightFoot = &add(HumanBone::RightFoot, rightLeg, "RightFoot", {0, -0.41f, 0});
        // The local reference hides the member of the same name, hence the explicit this.
        this->hips = &hips;
        scene.EndBatch();
    }

    // Armature height is a local position and the other values come from position(), so root
    // motion can be told apart from movement of the bones.
    struct Sample {
        float leftFootZ, rightFootZ, leftHandZ, hipsY, armatureY, leftHandY, rightHandY, headY;
    };
    // Steps the engine first and samples after, so the first entry already shows the pose of one
    // played frame. Nothing is reset between calls: a second Play goes on where the last one
    // stopped.
    std::vector<Sample> Play(int frames) {
        std::vector<Sample> out;
        for (int i = 0; i < frames; ++i) {
            engine.StepFixed();
            // The values are matched to Sample's fields by position alone. All are floats, so a
            // swapped pair would still compile.
            out.push_back({leftFoot->transform().position().z, rightFoot->transform().position().z,
                           leftHand->transform().position().z, hips->transform().position().y,
                           animator->transform().localPosition().y, leftHand->transform().position().y,
                           rightHand->transform().position().y, head->transform().position().y});
        }
        return out;
    }
    // Gives the distance between the highest and lowest value of one field, such as 0.05 for
    // heights from 0.48 to 0.53. The samples must not be empty, because both iterators are
    // dereferenced.
    template <class F>
    static float Range(const std::vector<Sample>& s, F field) {
        auto [lo, hi] = std::minmax_element(
            s.begin(), s.end(), [&](const Sample& a, const Sample& b) { return field(a) < field(b); });
        return field(*hi) - field(*lo);
    }

    // The engine comes first because the scene reference is initialised from it, and both must
    // exist before the constructor body builds the figure.
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("Test");
    Animator* animator = nullptr;
    GameObject* hips = nullptr;
    GameObject* head = nullptr;
    GameObject* leftHand = nullptr;
    GameObject* rightHand = nullptr;
    GameObject* leftFoot = nullptr;
    GameObject* rightFoot = nullptr;
};

TEST_F(AnimatorTest, StartsIdleAndCrossFadesOverTheBlendTime) {
    EXPECT_EQ(animator->state(), AnimatorState::Idle);
    EXPECT_FLOAT_EQ(animator->weight(AnimatorState::Idle), 1.0f);

    animator->blendTime = 0.2f;
    // In these tests phase 0 idles, 1 runs and 2 dances.
    animator->SetInteger(Animator::kPhase, 1);
    Play(6);  // 0.1 s
    EXPECT_NEAR(animator->weight(AnimatorState::Run), 0.5f, 0.02f);
    EXPECT_NEAR(animator->weight(AnimatorState::Idle), 0.5f, 0.02f);
    // Six more frames bring the total to 0.2 s, the whole blend time.
    Play(6);
    EXPECT_NEAR(animator->weight(AnimatorState::Run), 1.0f, 1e-6f);
    EXPECT_NEAR(animator->weight(AnimatorState::Idle), 0.0f, 1e-6f);

    // A change in mid-blend still ends fully in the new state, the weights summing to 1 throughout.
    animator->SetInteger(Animator::kPhase, 2);
    // Three frames are 0.05 s, a quarter of the blend, so the next change comes while Run and
    // Dance are still mixed. The 20 frames that follow last 0.33 s, long enough for the fade to
    // Idle to finish.
    Play(3);
    animator->SetInteger(Animator::kPhase, 0);
    for (int i = 0; i < 20; ++i) {
        Play(1);
        const float sum = animator->weight(AnimatorState::Idle) + animator->weight(AnimatorState::Run) +
                          animator->weight(AnimatorState::Dance);
        EXPECT_NEAR(sum, 1.0f, 1e-5f);
    }
    EXPECT_NEAR(animator->weight(AnimatorState::Idle), 1.0f, 1e-6f);

    animator->SetInteger(Animator::kPhase, 7);
    EXPECT_EQ(animator->state(), AnimatorState::Idle) << "unknown phases play idle";
}

TEST_F(AnimatorTest, RunCycleAlternatesTheLegsSwingsEachArmAgainstItsLegAndBobs) {
    // Without a blend no idle pose is mixed in, so even the first sample is pure running.
    animator->blendTime = 0.0f;
    animator->SetInteger(Animator::kPhase, 1);
    const std::vector<Sample> cycle = Play(60);
    int opposed = 0, counted = 0;
    for (const Sample& s : cycle) {
        // Close to the middle the signs are about to flip and say nothing about which leg leads.
        if (std::abs(s.leftFootZ) < 0.05f) continue;  // legs passing each other
        ++counted;
        if ((s.leftFootZ > 0) != (s.rightFootZ > 0)) ++opposed;
        EXPECT_NE(s.leftFootZ > 0, s.leftHandZ > 0) << "the left arm swings against the left leg";
    }
    // Without this the next check would also pass with no frame counted, as 0 == 0.
    EXPECT_GT(counted, 20);
    EXPECT_EQ(opposed, counted);
    EXPECT_GT(Range(cycle, [](const Sample& s) { return s.leftFootZ; }), 0.3f) << "a real stride";
    EXPECT_GT(Range(cycle, [](const Sample& s) { return s.hipsY; }), 0.015f) << "the body bobs";
    // The upper limit keeps the bob a small one, well short of leaping.
    EXPECT_LT(Range(cycle, [](const Sample& s) { return s.hipsY; }), 0.06f);
}

TEST_F(AnimatorTest, PlaybackSpeedScalesClipTimeAndZeroFreezesThePose) {
    animator->blendTime = 0.0f;
    animator->SetInteger(Animator::kPhase, 1);
    animator->speed = 2.0f;
    // 30 frames are 0.5 s, which at double speed move the clip by 1.0 s.
    Play(30);
    EXPECT_NEAR(animator->clipTime(), 1.0f, 1e-4f);

    animator->speed = 0.0f;
    // Sampling starts after the speed is zero, so all 20 poses must be identical, not merely
    // close.
    const std::vector<Sample> frozen = Play(20);
    EXPECT_FLOAT_EQ(Range(frozen, [](const Sample& s) { return s.leftFootZ; }), 0.0f);
    EXPECT_NEAR(animator->clipTime(), 1.0f, 1e-4f);
}

TEST_F(AnimatorTest, DanceRaisesTheArmsOverTheHeadAndHops) {
    animator->blendTime = 0.0f;
    animator->SetInteger(Animator::kPhase, 2);
    const std::vector<Sample> dance = Play(60);
    // The hands hang 0.31 below the head at rest, so they must be up in every frame, the first
    // included. That needs the zero blend time.
    for (const Sample& s : dance) {
        EXPECT_GT(s.leftHandY, s.headY);
        EXPECT_GT(s.rightHandY, s.headY);
    }
    EXPECT_GT(Range(dance, [](const Sample& s) { return s.hipsY; }), 0.05f) << "hops";
}

TEST_F(AnimatorTest, RootMotionMovesTheAnimatorsObjectInsteadOfTheHips) {
    // A start height other than zero shows that the motion is added to where the object was
    // placed.
    animator->transform().SetLocalPosition({0.0f, -0.74f, 0.0f});
    animator->blendTime = 0.0f;
    animator->applyRootMotion = true;
    animator->SetInteger(Animator::kPhase, 2);
    const std::vector<Sample> dance = Play(120);  // two whole dance cycles
    // The hips must keep exactly the offset the fixture gave them, since the hop now belongs to
    // the armature.
    EXPECT_EQ(hips->transform().localPosition(), glm::vec3(0, 0.5f, 0));
    EXPECT_GT(Range(dance, [](const Sample& s) { return s.armatureY; }), 0.05f);
    // The motion is periodic, so the object comes back instead of drifting away.
    EXPECT_NEAR(dance.back().armatureY, -0.74f, 1e-3f);
}

TEST_F(AnimatorTest, DisabledAnimatorLeavesTheBonesToOthers) {
    animator->SetInteger(Animator::kPhase, 1);
    Play(10);
    animator->SetEnabled(false);
    leftFoot->transform().SetLocalRotation(QuatFromEuler({0.0f, 0.0f, 80.0f}));
    // Reading the rotation back gives the stored value, so the exact comparison after ten more
    // frames fails only if something wrote to the bone again.
    const glm::quat placed = leftFoot->transform().localRotation();
    Play(10);
    EXPECT_EQ(leftFoot->transform().localRotation(), placed);
}

}  // namespace
}  // namespace hh
