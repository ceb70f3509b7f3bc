// Hurdles on a small course with real physics: the shipped hurdle templates, broken by a walking
// runner, with and without a boost.

#include <gtest/gtest.h>

#include <vector>

#include "content/HurdleKinds.h"
#include "core/DelegateReturnBoolAsset.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "run/HurdleCredentialsAsset.h"
#include "run/HurdleInfo.h"
#include "support/PickupCourse.h"

namespace hh {
namespace {

class BoostAnswer : public Component {
  public:
    bool boosting = false;
    bool IsSpeedBoastMode() { return boosting; }
};

class HurdleInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        boostQuestion().Subscribe(&answer, &BoostAnswer::IsSpeedBoastMode);
        course.assets.single<SoundDataAsset>().HurdleBreak = &breakClip;
        live().Stamina = 30.0f;
        live().TotalSpeed = 4.0f;
    }

    DelegateReturnBoolAsset& boostQuestion() {
        return course.assets.channel<DelegateReturnBoolAsset>("IsSpeedBoastModeEvent");
    }
    PlayerCredentialsClass& live() { return course.character.playerCredentials; }
    HurdleInfo& PlaceHurdle(size_t kind, float z = 3.0f) {
        return *course.Place(*course.templates().hurdles.at(kind), {0.0f, 0.0f, z})
                    .GetComponent<HurdleInfo>();
    }
    // Walks the runner into the hurdle; true once it broke.
    bool WalkInto(HurdleInfo& hurdle) {
        course.walker->speed = 4.0f;
        return course.RunUntil([&] { return hurdle.done; }, 3.0f);
    }
    Collider& RunnerCollider() { return *course.runner->GetComponent<CharacterController>(); }

    AudioClip breakClip{"break", 0.5f};
    testing::PickupCourse course;
    BoostAnswer& answer = course.scene.CreateGameObject("Boost").AddComponent<BoostAnswer>();
};

TEST_F(HurdleInfoTest, EveryKindBreaksFlingsItsPiecesApartAndHidesThem2sLater) {
    const std::vector<HurdleKind>& kinds = course.assets.single<HurdleKinds>().kinds;
    ASSERT_GE(kinds.size(), 6u);
    for (size_t k = 0; k < kinds.size(); ++k) {
        SCOPED_TRACE(kinds[k].model);
        const float z = 3.0f + 6.0f * static_cast<float>(k);
        HurdleInfo& hurdle = PlaceHurdle(k, z);
        ASSERT_TRUE(hurdle.OrignalMeshes->activeSelf());
        ASSERT_FALSE(hurdle.BrokenMeshes->activeSelf());
        ASSERT_GE(hurdle.rigs.size(), 4u) << "a broken model of several pieces";

        ASSERT_TRUE(WalkInto(hurdle));
        course.walker->speed = 0.0f;
        EXPECT_FALSE(hurdle.OrignalMeshes->activeSelf());
        EXPECT_TRUE(hurdle.BrokenMeshes->activeSelf());
        for (size_t i = 0; i < hurdle.rigs.size(); ++i) {
            const float vx = hurdle.rigs[i]->velocity().x;
            if (i < 3) {
                EXPECT_NEAR(vx, 7.5f, 0.5f) << "piece " << i << " flies towards +x";
            } else {
                EXPECT_NEAR(vx, -7.5f, 0.5f) << "piece " << i << " flies towards -x";
            }
        }
        EXPECT_EQ(hurdle.AS->playCount(), 1u);

        course.RunFor(1.9f);
        for (const Ref<Rigidbody>& piece : hurdle.rigs) EXPECT_TRUE(piece->gameObject().activeSelf());
        course.RunFor(0.2f);
        for (const Ref<Rigidbody>& piece : hurdle.rigs) EXPECT_FALSE(piece->gameObject().activeSelf());
        EXPECT_TRUE(hurdle.gameObject().activeSelf());
        EXPECT_TRUE(hurdle.BrokenMeshes->activeSelf());
    }
}

TEST_F(HurdleInfoTest, BreakingCostsThisKindsStaminaAndSpeedOnce) {
    HurdleInfo& hurdle = PlaceHurdle(0);
    const HurdleCredentialsAsset& kind = *hurdle.hurdleCredentialsAsset;
    ASSERT_GT(kind.staminaDamage, 0.0f);
    ASSERT_GT(kind.speedDamage, 0.0f);
    ASSERT_TRUE(WalkInto(hurdle));
    EXPECT_FLOAT_EQ(live().Stamina, 30.0f - kind.staminaDamage);
    EXPECT_FLOAT_EQ(live().TotalSpeed, 4.0f - kind.speedDamage);

    course.RunFor(1.0f);
    const glm::vec3 pieceVelocity = hurdle.rigs[0]->velocity();
    hurdle.OnTriggerEnter(RunnerCollider());
    EXPECT_FLOAT_EQ(live().Stamina, 30.0f - kind.staminaDamage) << "a broken hurdle costs nothing more";
    EXPECT_FLOAT_EQ(live().TotalSpeed, 4.0f - kind.speedDamage);
    EXPECT_EQ(hurdle.rigs[0]->velocity(), pieceVelocity);
    EXPECT_EQ(hurdle.AS->playCount(), 1u);
}

TEST_F(HurdleInfoTest, InBoostModeTheHurdleBreaksWithoutDamage) {
    answer.boosting = true;
    HurdleInfo& hurdle = PlaceHurdle(1);
    ASSERT_TRUE(WalkInto(hurdle));
    EXPECT_FALSE(hurdle.OrignalMeshes->activeSelf());
    EXPECT_GT(hurdle.rigs[0]->velocity().x, 5.0f);
    EXPECT_EQ(hurdle.AS->playCount(), 1u);
    EXPECT_EQ(live().Stamina, 30.0f);
    EXPECT_EQ(live().TotalSpeed, 4.0f);
}

TEST_F(HurdleInfoTest, WithNobodyToAskAboutTheBoostTheRunnerPassesThroughAndTheHurdleStaysArmed) {
    boostQuestion().Unsubscribe(&answer, &BoostAnswer::IsSpeedBoastMode);
    HurdleInfo& hurdle = PlaceHurdle(2);
    EXPECT_FALSE(WalkInto(hurdle));
    EXPECT_GT(course.runner->transform().position().z, 5.0f) << "walked through";
    EXPECT_TRUE(hurdle.OrignalMeshes->activeSelf());
    EXPECT_EQ(live().Stamina, 30.0f);

    boostQuestion().Subscribe(&answer, &BoostAnswer::IsSpeedBoastMode);
    hurdle.OnTriggerEnter(RunnerCollider());
    EXPECT_TRUE(hurdle.done) << "still armed";
}

TEST_F(HurdleInfoTest, APlayerTaggedObjectThatIsNotTheRunnerLeavesTheHurdleIntact) {
    HurdleInfo& hurdle = PlaceHurdle(3);
    course.scene.Destroy(*course.references);
    course.Step();
    EXPECT_FALSE(WalkInto(hurdle));
    EXPECT_TRUE(hurdle.OrignalMeshes->activeSelf());

    // Nor does the runner without its character.
    auto& references = course.runner->AddComponent<CharacterEventReferencesHandler>();
    hurdle.OnTriggerEnter(RunnerCollider());
    EXPECT_FALSE(hurdle.done);
    references.playerCredentials = &course.character;
    hurdle.OnTriggerEnter(RunnerCollider());
    EXPECT_TRUE(hurdle.done);
}

TEST_F(HurdleInfoTest, StoppedGameTimeHoldsThePieces) {
    HurdleInfo& hurdle = PlaceHurdle(4);
    ASSERT_TRUE(WalkInto(hurdle));
    Time::SetTimeScale(0.0f);
    course.RunFor(5.0f);
    EXPECT_TRUE(hurdle.rigs[0]->gameObject().activeSelf());
    Time::SetTimeScale(1.0f);
    course.RunFor(2.1f);
    EXPECT_FALSE(hurdle.rigs[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace hh
