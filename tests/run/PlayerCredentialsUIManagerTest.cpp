// The stamina and weight gauges.

#include <gtest/gtest.h>

#include "core/DelegateWithTwoFloatsAsset.h"
#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Graphic.h"
#include "run/PlayerCredentialsUIManager.h"

namespace hh {
namespace {

class PlayerCredentialsUIManagerTest : public ::testing::Test {
  protected:
    PlayerCredentialsUIManagerTest() {
        scene.BeginBatch();
        ui = &scene.CreateGameObject("Gauges").AddComponent<PlayerCredentialsUIManager>();
        ui->staminaFillImage = &MakeImage("StaminaFill");
        ui->weightFillImage = &MakeImage("WeightFill");
        ui->weigttNormalImage = &MakeImage("WeightNormal");
        ui->weigthAnimationImage = &MakeImage("WeightWarning");
        ui->staminaFillImageEventAsset = &staminaFill;
        ui->weightFillImageEventAsset = &weightFill;
        scene.EndBatch();
    }
    Image& MakeImage(const char* name) { return scene.CreateGameObject(name).AddComponent<Image>(); }
    [[nodiscard]] bool Shown(const Ref<Image>& image) const { return image->gameObject().activeSelf(); }

    DelegateWithTwoFloatsAsset staminaFill, weightFill;
    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    PlayerCredentialsUIManager* ui = nullptr;
};

TEST_F(PlayerCredentialsUIManagerTest, StaminaFillIsTheShareClampedAndEmptyWithoutATotal) {
    const struct {
        float current, total, fill;
    } rows[] = {{20, 40, 0.5f}, {0, 40, 0}, {40, 40, 1}, {50, 40, 1}, {-3, 40, 0}, {5, 0, 0}};
    for (const auto& row : rows) {
        staminaFill.Raise(row.current, row.total);
        EXPECT_FLOAT_EQ(ui->staminaFillImage->fillAmount, row.fill) << row.current << " / " << row.total;
    }
}

TEST_F(PlayerCredentialsUIManagerTest, TheWarningImageShowsExactlyFromCapacityOn) {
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
    }
}

TEST_F(PlayerCredentialsUIManagerTest, ReactivationDoesNotDoubleTheHandlersAndDestructionEndsThem) {
    ui->gameObject().SetActive(false);
    ui->gameObject().SetActive(true);
    EXPECT_EQ(staminaFill.SubscriberCount(), 1u);
    scene.Destroy(ui->gameObject());
    engine.StepFixed();
    EXPECT_EQ(staminaFill.SubscriberCount(), 0u);
    EXPECT_EQ(weightFill.SubscriberCount(), 0u);
}

}  // namespace
}  // namespace hh
