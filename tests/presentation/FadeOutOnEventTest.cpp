// The HUD's fade at the collapse: on the trigger every graphic of the tree fades to nothing over the
// set seconds of real time, its buttons stop taking presses at once, and then the tree is switched off.

#include <gtest/gtest.h>

#include "core/Channel.h"
#include "platform/time/Time.h"
#include "platform/ui/UiFixture.h"
#include "presentation/FadeOutOnEvent.h"

namespace hh {
namespace {

class FadeOutOnEventTest : public test::UiFixture {
  protected:
    FadeOutOnEventTest() {
        hud = &Rect("Hud", {0.0f, 0.0f}, {500.0f, 500.0f});
        panel = &ImageRect("Panel", {0.0f, 0.0f}, {100.0f, 100.0f}, hud);
        button = &ButtonRect("Button", {200.0f, 0.0f}, {100.0f, 100.0f}, hud);
        scene.BeginBatch();
        fade = &scene.CreateGameObject("Fade").AddComponent<FadeOutOnEvent>(FadeOutOnEvent::Links{gameOver});
        fade->target = hud;
        fade->seconds = 0.4f;
        scene.EndBatch();
        engine.StepFixed();
    }
    // The scene goes before the channel it is subscribed to, which this fixture owns.
    ~FadeOutOnEventTest() override { engine.Shutdown(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.StepFixed();
    }

    DelegateWithTimeEventAsset gameOver;
    GameObject* hud = nullptr;
    Image* panel = nullptr;
    Button* button = nullptr;
    FadeOutOnEvent* fade = nullptr;
};

TEST_F(FadeOutOnEventTest, TheTreeFadesOutOverItsSecondsInRealTimeAndIsThenSwitchedOff) {
    Frames(30);
    EXPECT_FLOAT_EQ(panel->color.w, 1.0f) << "nothing before the trigger";
    Time::SetTimeScale(0.0f);  // real time: a frozen game still fades
    gameOver.Raise(5.0f);
    EXPECT_FALSE(button->interactable) << "no press during the fade";
    Frames(12);  // 0.2 s
    EXPECT_GT(panel->color.w, 0.2f);
    EXPECT_LT(panel->color.w, 0.8f);
    EXPECT_TRUE(hud->activeSelf());
    Frames(14);
    EXPECT_FALSE(hud->activeSelf());
    EXPECT_LT(panel->color.w, 0.01f);
    Time::SetTimeScale(1.0f);
    // A second trigger with the tree already off does nothing.
    gameOver.Raise(5.0f);
    Frames(30);
    EXPECT_FALSE(hud->activeSelf());
}

}  // namespace
}  // namespace hh
