// Hurdles on a small course with real physics: every hurdle template, broken by the real runner,
// with and without a boost.

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "content/SharedAssets.h"
#include "content/data/HurdleKinds.h"
#include "core/Channel.h"
#include "core/SoundDataAsset.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "run/CharacterEventReferencesHandler.h"
#include "run/HurdleCredentialsAsset.h"
#include "run/HurdleInfo.h"
#include "support/ChannelProbe.h"
#include "support/PickupCourse.h"

namespace hh {
namespace {

// Places hurdles on a PickupCourse, lets the course's runner run into them frame by frame, and
// checks what a break does to the meshes, pieces, sound, stamina and speed. SetUp fixes the
// character's live values so that expected results can be written as plain numbers, and RunInto
// steps the course until the hurdle's done flag is set or three seconds have passed. Some tests
// then call OnTriggerEnter directly with the runner's collider, which repeats a contact without
// steering the runner back. The boost probe answers whether boost mode is on, false unless a test
// changes it.
class HurdleInfoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        course.assets.single<SoundDataAsset>().HurdleBreak = &breakClip;
        live().Stamina = 30.0f;
        live().TotalStamina = 40.0f;
        live().TotalSpeed = 4.0f;
        live().StaminaController = 0.0f;  // no drain: stamina changes only by hurdles here
    }

    DelegateReturnBoolAsset& boostQuestion() { return GameChannels::Of(course.assets).IsSpeedBoastModeEvent; }
    PlayerCredentialsClass& live() { return course.live(); }
    HurdleInfo& PlaceHurdle(size_t kind, float z = 3.0f) {
        return *course.Place(*course.templates().hurdles.at(kind), {0.0f, 0.0f, z})
                    .GetComponent<HurdleInfo>();
    }
    // Runs the runner into the hurdle; true once it broke.
    bool RunInto(HurdleInfo& hurdle) {
        course.StartRun();
        return course.FramesUntil([&] { return hurdle.done; }, 3.0f) >= 0;
    }
    void Halt() { course.gameState().SetMainMenuState(); }
    Collider& RunnerCollider() { return *course.runner.controller; }

    AudioClip breakClip{"break", 0.5f};
    testing::PickupCourse course;
    // The initialiser goes through boostQuestion(), which reads course, so this has to stay
    // declared after course. It refers to a probe living in the scene and must not be used once a
    // test has destroyed that object.
    testing::AnswerProbe<DelegateReturnBoolAsset, bool>& boost =
        testing::AnswerTo(course.scene, boostQuestion(), false);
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

        ASSERT_TRUE(RunInto(hurdle));
        Halt();
        EXPECT_FALSE(hurdle.OrignalMeshes->activeSelf());
        EXPECT_TRUE(hurdle.BrokenMeshes->activeSelf());
        for (size_t i = 0; i < hurdle.rigs.size(); ++i) {
            const float vx = hurdle.rigs[i]->velocity().x;
            // The side depends on the index alone: pieces 0 to 2 go one way and the rest the
            // other. The check for at least four pieces above makes sure both sides are covered.
            if (i < 3) {
                EXPECT_NEAR(vx, 7.5f, 0.5f) << "piece " << i << " flies towards +x";
            } else {
                EXPECT_NEAR(vx, -7.5f, 0.5f) << "piece " << i << " flies towards -x";
            }
        }
        EXPECT_EQ(hurdle.AS->playCount(), 1u);

        // The two waits bracket the delay: at 1.9 s the pieces must still be there, at 2.1 s they
        // must be gone. No frame runs between the break and this wait, so the time counts from the
        // break.
        course.Seconds(1.9f);
        for (const Ref<Rigidbody>& piece : hurdle.rigs) EXPECT_TRUE(piece->gameObject().activeSelf());
        course.Seconds(0.2f);
        for (const Ref<Rigidbody>& piece : hurdle.rigs) EXPECT_FALSE(piece->gameObject().activeSelf());
        EXPECT_TRUE(hurdle.gameObject().activeSelf());
        EXPECT_TRUE(hurdle.BrokenMeshes->activeSelf());
    }
}

TEST_F(HurdleInfoTest, BreakingCostsThisKindsStaminaAndSpeedOnce) {
    HurdleInfo& hurdle = PlaceHurdle(0);
    const HurdleCredentialsAsset& kind = *hurdle.hurdleCredentialsAsset;
    // With a damage of zero the comparisons below would hold even if nothing were subtracted.
    ASSERT_GT(kind.staminaDamage, 0.0f);
    ASSERT_GT(kind.speedDamage, 0.0f);
    ASSERT_TRUE(RunInto(hurdle));
    EXPECT_FLOAT_EQ(live().Stamina, 30.0f - kind.staminaDamage);
    EXPECT_FLOAT_EQ(live().TotalSpeed, 4.0f - kind.speedDamage);

    course.Seconds(1.0f);
    // Taken after a second of flight, so that a second fling would show as a change. No frame runs
    // between this sample and the comparison, which is why exact equality can be asked for.
    const glm::vec3 pieceVelocity = hurdle.rigs[0]->velocity();
    hurdle.OnTriggerEnter(RunnerCollider());
    EXPECT_FLOAT_EQ(live().Stamina, 30.0f - kind.staminaDamage) << "a broken hurdle costs nothing more";
    EXPECT_FLOAT_EQ(live().TotalSpeed, 4.0f - kind.speedDamage);
    EXPECT_EQ(hurdle.rigs[0]->velocity(), pieceVelocity);
    EXPECT_EQ(hurdle.AS->playCount(), 1u);
}

TEST_F(HurdleInfoTest, AHitThatHurtsIsAnnouncedOnceWithTheStaminaLostAndLeft) {
    auto& hits = testing::ListenTo(course.scene, GameChannels::Of(course.assets).HurdleHitEvent);
    struct Row {
        const char* what;
        float stamina;
        bool boosted;
        size_t raises;
        float lost, left;
    };
    // The last two numbers are the stamina lost and the stamina left. With a damage of 2, a
    // stamina of 30 loses 2 and keeps 28, while 1.5 can lose only the 1.5 it has and ends at 0.
    const Row rows[] = {
        {"plenty of stamina", 30.0f, false, 1, 2.0f, 28.0f},
        {"less than the damage", 1.5f, false, 1, 1.5f, 0.0f},
        {"boosted: no harm, no hit", 30.0f, true, 0, 0.0f, 0.0f},
    };
    float z = 3.0f;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        hits.calls.clear();
        boost.answer = row.boosted;
        live().Stamina = row.stamina;
        // Placed relative to the runner, which the earlier rows have already moved, so each hurdle
        // stands 3 ahead of it.
        HurdleInfo& hurdle = PlaceHurdle(0, course.runner.position().z + z);
        // The numbers in the table hold only for a damage of 2; if the asset changes, the test
        // stops here instead of at puzzling values further down.
        ASSERT_EQ(hurdle.hurdleCredentialsAsset->staminaDamage, 2.0f);
        ASSERT_TRUE(RunInto(hurdle));
        hurdle.OnTriggerEnter(RunnerCollider());  // a second contact
        ASSERT_EQ(hits.count(), row.raises);
        if (row.raises == 0) continue;
        EXPECT_EQ(hits.calls[0], std::make_tuple(row.lost, row.left));
    }
}

TEST_F(HurdleInfoTest, TheRunnerIsNotHeldUpByThePieces) {
    HurdleInfo& hurdle = PlaceHurdle(5);
    ASSERT_TRUE(RunInto(hurdle));
    course.Frames(2);
    const float z = course.runner.position().z;
    course.Seconds(0.5f);
    // Speed is read after the break, so a speed already lowered by the hurdle is allowed for, and
    // only being held back by the pieces would shorten the distance.
    EXPECT_NEAR(course.runner.position().z - z, live().Speed * 0.5f, 0.05f) << "running on at its full speed";
}

TEST_F(HurdleInfoTest, InBoostModeTheHurdleBreaksWithoutDamage) {
    boost.answer = true;
    HurdleInfo& hurdle = PlaceHurdle(1);
    ASSERT_TRUE(RunInto(hurdle));
    EXPECT_FALSE(hurdle.OrignalMeshes->activeSelf());
    EXPECT_GT(hurdle.rigs[0]->velocity().x, 5.0f);
    EXPECT_EQ(hurdle.AS->playCount(), 1u);
    EXPECT_EQ(live().Stamina, 30.0f);
    EXPECT_EQ(live().TotalSpeed, 4.0f);
}

TEST_F(HurdleInfoTest, WithNobodyToAskAboutTheBoostTheRunnerPassesThroughAndTheHurdleStaysArmed) {
    // No answer is a different case from the answer false: with false the hurdle breaks and costs
    // stamina, with no answer it does nothing and done stays unset. The frame after this lets the
    // destruction take effect before the run.
    course.scene.Destroy(boost.gameObject());
    course.Frames(1);
    HurdleInfo& hurdle = PlaceHurdle(2);
    EXPECT_FALSE(RunInto(hurdle));
    EXPECT_GT(course.runner.position().z, 5.0f) << "walked through";
    EXPECT_TRUE(hurdle.OrignalMeshes->activeSelf());
    EXPECT_EQ(live().Stamina, 30.0f);

    testing::AnswerTo(course.scene, boostQuestion(), false);
    // The runner is already past the hurdle, so the contact is made by a direct call.
    hurdle.OnTriggerEnter(RunnerCollider());
    EXPECT_TRUE(hurdle.done) << "still armed";
}

TEST_F(HurdleInfoTest, APlayerTaggedObjectThatIsNotTheRunnerLeavesTheHurdleIntact) {
    HurdleInfo& hurdle = PlaceHurdle(3);
    course.scene.Destroy(*course.runner.root->GetComponent<CharacterEventReferencesHandler>());
    course.Frames(1);
    EXPECT_FALSE(RunInto(hurdle));
    EXPECT_TRUE(hurdle.OrignalMeshes->activeSelf());

    // Nor does the runner without its character.
    auto& references = course.runner.root->AddComponent<CharacterEventReferencesHandler>();
    hurdle.OnTriggerEnter(RunnerCollider());
    EXPECT_FALSE(hurdle.done);
    // Until now the new handler named no character, so the contact was ignored. The same call
    // succeeds once the character is set, which shows that the refused contacts did not use the
    // hurdle up.
    references.playerCredentials = course.character;
    hurdle.OnTriggerEnter(RunnerCollider());
    EXPECT_TRUE(hurdle.done);
}

TEST_F(HurdleInfoTest, StoppedGameTimeHoldsThePieces) {
    HurdleInfo& hurdle = PlaceHurdle(4);
    ASSERT_TRUE(RunInto(hurdle));
    Time::SetTimeScale(0.0f);
    // Five seconds of frames at scale 0 add nothing to the two-second delay, so the whole delay
    // still has to pass afterwards. The check that follows is an EXPECT, so a failure still
    // reaches the line that sets the scale back to 1.
    course.Seconds(5.0f);
    EXPECT_TRUE(hurdle.rigs[0]->gameObject().activeSelf());
    Time::SetTimeScale(1.0f);
    course.Seconds(2.1f);
    EXPECT_FALSE(hurdle.rigs[0]->gameObject().activeSelf());
}

}  // namespace
}  // namespace hh
