/*
 * Checks a display that divides the frames counted so far by the real time passed and writes the
 * whole number into a text. The tests choose each frame's length through the engine's step, so the
 * expected average is known exactly.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "presentation/FPSDisplay.h"

namespace hh {
namespace {

class FPSDisplayTest : public ::testing::Test {
  protected:
    FPSDisplayTest() {
        GameObject& object = scene.CreateGameObject("FPS");
        text = &object.AddComponent<Text>();
        fps = &object.AddComponent<FPSDisplay>();
        fps->display_Text = text;
    }

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    Text* text = nullptr;
    FPSDisplay* fps = nullptr;
};

TEST_F(FPSDisplayTest, ShowsTheAverageRateSinceTheStartRoundedDown) {
    // One frame with zero elapsed time: the rate has no divisor yet and must read 0.
    engine.Step(0.0f);
    EXPECT_EQ(text->text, "0 FPS") << "no time has passed yet";
    for (int i = 0; i < 298; ++i) engine.Step(5.0f / 298.0f);  // 299 frames in 5 s: 59.8 a second
    EXPECT_EQ(fps->avgFrameRate, 59);
    EXPECT_EQ(text->text, "59 FPS");
}

TEST_F(FPSDisplayTest, TheAverageIsOverTheWholeRunAndCountsRealTime) {
    for (int i = 0; i < 60; ++i) engine.Step(1.0f / 60.0f);
    Time::SetTimeScale(0.0f);
    // Counted in game time, this second would add almost nothing and the average would climb
    // towards 90.
    for (int i = 0; i < 30; ++i) engine.Step(1.0f / 30.0f);  // a slow second, with game time held
    EXPECT_EQ(text->text, "45 FPS") << "90 frames in 2 s, not the current 30";
    Time::SetTimeScale(1.0f);
}

}  // namespace
}  // namespace hh
