// The stamina and weight gauges.

#include <gtest/gtest.h>

#include "core/Channel.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "run/PlayerCredentialsUIManager.h"

namespace hh {
namespace {

// Raises pairs of values on three channels and reads back the images and labels that
// PlayerCredentialsUIManager changes. Stamina sets one fill; weight sets another, swaps the normal
// image for the warning, and drives the slow-down bar, its label and the carried count. A hurdle
// hit brings the stamina lost and left, which is drawn against the total last received on the
// stamina channel, so that channel has to be raised first. Among these effects only the fade of
// the flash needs engine frames.
class PlayerCredentialsUIManagerTest : public ::testing::Test {
  protected:
    PlayerCredentialsUIManagerTest() {
        scene.BeginBatch();
        ui = &scene.CreateGameObject("Gauges").AddComponent<PlayerCredentialsUIManager>(
            PlayerCredentialsUIManager::Links{
                .staminaFillImageEventAsset = staminaFill,
                .weightFillImageEventAsset = weightFill,
                .HurdleHitEvent = hurdleHit,
            });
        ui->staminaFillImage = &MakeImage("StaminaFill");
        ui->weightFillImage = &MakeImage("WeightFill");
        ui->weigttNormalImage = &MakeImage("WeightNormal");
        ui->weigthAnimationImage = &MakeImage("WeightWarning");
        ui->slowDownFillImage = &MakeImage("SlowDown");
        ui->slowDownText = &scene.CreateGameObject("SlowDownLabel").AddComponent<Text>();
        // The flash needs a RectTransform because its anchors mark the lost part of the gauge, and
        // its test casts the transform to that type.
        ui->staminaLossFlash = &scene.CreateGameObjectWith<RectTransform>("Flash").AddComponent<Image>();
        ui->carriedCoinsText = &scene.CreateGameObject("CarriedCoins").AddComponent<Text>();
        scene.EndBatch();
    }
    Image& MakeImage(const char* name) { return scene.CreateGameObject(name).AddComponent<Image>(); }
    [[nodiscard]] bool Shown(const Ref<Image>& image) const { return image->gameObject().activeSelf(); }

    void Seconds(float seconds) {
        // Cuts down to whole frames of 1/60 s: 0.25 s is 15 steps.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) engine.StepFixed();
    }

    DelegateWithTwoFloatsAsset staminaFill, weightFill, hurdleHit;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    PlayerCredentialsUIManager* ui = nullptr;
};

TEST_F(PlayerCredentialsUIManagerTest, StaminaFillIsTheShareClampedAndEmptyWithoutATotal) {
    const struct {
        // 20 of 40 fills half. 50 of 40 is held at 1 and -3 of 40 at 0, while 5 of 0 must give 0
        // instead of dividing by zero.
        float current, total, fill;
    } rows[] = {{20, 40, 0.5f}, {0, 40, 0}, {40, 40, 1}, {50, 40, 1}, {-3, 40, 0}, {5, 0, 0}};
    for (const auto& row : rows) {
        staminaFill.Raise(row.current, row.total);
        EXPECT_FLOAT_EQ(ui->staminaFillImage->fillAmount, row.fill) << row.current << " / " << row.total;
    }
}

TEST_F(PlayerCredentialsUIManagerTest, TheWarningImageShowsExactlyFromCapacityOn) {
    // The order of the rows counts: going back to 9 after 14 shows that the warning goes away
    // again. The last row shows that a capacity of 0 never warns, even though 3 is more than 0.
    const struct {
        float carried, capacity, fill;
        bool warning;
    } rows[] = {{9, 10, 0.9f, false}, {10, 10, 1, true}, {14, 10, 1, true},
                {9, 10, 0.9f, false}, {0, 0, 0, false},  {3, 0, 0, false}};
    for (const auto& row : rows) {
        weightFill.Raise(row.carried, row.capacity);
        EXPECT_FLOAT_EQ(ui->weightFillImage->fillAmount, row.fill) << row.carried << " of " << row.capacity;
        EXPECT_EQ(Shown(ui->weigthAnimationImage), row.warning) << row.carried << " of " << row.capacity;
        EXPECT_EQ(Shown(ui->weigttNormalImage), !row.warning) << row.carried << " of " << row.capacity;
        // The haul itself, beside the bar, whatever the capacity: past it too.
        EXPECT_EQ(ui->carriedCoinsText->text, std::to_string(static_cast<int>(row.carried)));
    }
}

TEST_F(PlayerCredentialsUIManagerTest, TheWeightGaugeShowsTheSlowDownOfTheLoad) {
    // The rows follow the share by which the load exceeds the capacity, at least 1% once it is
    // reached and at most 60%, and the bar is full at 60%. 13 of 10 is 30% over, so the fill is
    // 0.3 / 0.6 = 0.5; 10 of 10 shows 1%, and 400 of 10 stays at 60%.
    const struct {
        float carried, capacity;
        bool shown;
        float fill;
        const char* label;
    } rows[] = {
        {9, 10, false, 0.0f, nullptr},      {10, 10, true, 0.01f / 0.6f, "SPEED -1%"},
        {13, 10, true, 0.5f, "SPEED -30%"}, {15, 10, true, 0.5f / 0.6f, "SPEED -50%"},
        {16, 10, true, 1.0f, "SPEED -60%"}, {400, 10, true, 1.0f, "SPEED -60%"},
        {2, 10, false, 0.0f, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.carried << " of " << row.capacity);
        weightFill.Raise(row.carried, row.capacity);
        EXPECT_EQ(Shown(ui->slowDownFillImage), row.shown);
        EXPECT_EQ(ui->slowDownText->gameObject().activeSelf(), row.shown);
        // The label is null in the rows where nothing is shown, so it must not be compared.
        if (!row.shown) continue;
        EXPECT_NEAR(ui->slowDownFillImage->fillAmount, row.fill, 1e-5f);
        EXPECT_EQ(ui->slowDownText->text, row.label);
    }
}

TEST_F(PlayerCredentialsUIManagerTest, AHurdleHitFlashesThePartOfTheStaminaGaugeItTookAndFades) {
    Image& flash = *ui->staminaLossFlash;
    auto& rect = static_cast<RectTransform&>(flash.transform());
    // Hidden beforehand, so that the hit itself must be what shows it.
    flash.gameObject().SetActive(false);
    staminaFill.Raise(30.0f, 40.0f);
    hurdleHit.Raise(5.0f, 25.0f);
    ASSERT_TRUE(flash.gameObject().activeSelf());
    // The flash covers the strip the bar has just lost: from the 25 left, 25 / 40 = 0.625, up to
    // 25 + 5 = 30, which is 0.75.
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 25.0f / 40.0f);
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 30.0f / 40.0f);
    EXPECT_EQ(rect.anchorMin.y, 0.0f);
    EXPECT_EQ(rect.anchorMax.y, 1.0f);
    EXPECT_EQ(flash.color.w, 1.0f);
    // The wide bounds leave the exact course of the fade open; they ask only that it is under way
    // at 0.25 s. It must be over by 0.55 s.
    Seconds(0.25f);
    EXPECT_GT(flash.color.w, 0.2f);
    EXPECT_LT(flash.color.w, 0.8f) << "fading";
    Seconds(0.3f);
    EXPECT_FALSE(flash.gameObject().activeSelf()) << "gone after the fade";

    // A hit that takes more than is left flashes down to the empty end; one that takes nothing, nothing.
    hurdleHit.Raise(8.0f, 0.0f);
    EXPECT_FLOAT_EQ(rect.anchorMin.x, 0.0f);
    // The right end is what was left plus what was lost, 0 + 8 of 40, and not the 30 last raised
    // on the stamina channel.
    EXPECT_FLOAT_EQ(rect.anchorMax.x, 8.0f / 40.0f);
    // Lets this flash run out, so that an image still hidden after the next hit shows that a loss
    // of 0 starts none.
    Seconds(0.6f);
    hurdleHit.Raise(0.0f, 20.0f);
    EXPECT_FALSE(flash.gameObject().activeSelf());
}

TEST_F(PlayerCredentialsUIManagerTest, ReactivationDoesNotDoubleTheHandlersAndDestructionEndsThem) {
    ui->gameObject().SetActive(false);
    ui->gameObject().SetActive(true);
    // The count is read directly because a doubled handler would set the same fill twice and leave
    // the gauge looking right.
    EXPECT_EQ(staminaFill.SubscriberCount(), 1u);
    scene.Destroy(ui->gameObject());
    engine.StepFixed();
    EXPECT_EQ(staminaFill.SubscriberCount(), 0u);
    EXPECT_EQ(weightFill.SubscriberCount(), 0u);
    EXPECT_EQ(hurdleHit.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace hh
