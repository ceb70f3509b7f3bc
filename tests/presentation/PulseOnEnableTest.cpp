/*
 * Tests a component that swings an object's scale between its resting value and a multiple of it
 * for as long as the object is active. It runs on real time, and hiding the object puts the
 * resting scale back.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/time/Time.h"
#include "presentation/PulseOnEnable.h"

namespace hh {
namespace {

class PulseOnEnableTest : public ::testing::Test {
  protected:
    PulseOnEnableTest() {
        hint.transform().SetLocalScale(glm::vec3(2.0f));  // the resting scale as authored
        // Hidden before the component is added, so the pulse first starts with the settings below
        // in place.
        hint.SetActive(false);
        pulse = &hint.AddComponent<PulseOnEnable>();
        pulse->pulseScale = 1.5f;
        pulse->halfPeriod = 0.5f;
        pulse->ease = Ease::Linear;
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses
        // none.
        for (int i = 0, n = static_cast<int>(s * 60.0f + 0.5f); i < n; ++i) engine.StepFixed();
    }
    [[nodiscard]] float Scale() const { return hint.transform().localScale().x; }

    Engine engine;
    Scene& scene = engine.scenes.CreateEmptyActive("T");
    GameObject& hint = scene.CreateGameObject("Hint");
    PulseOnEnable* pulse = nullptr;
};

TEST_F(PulseOnEnableTest, PulsesAboutItsRestingScaleWhileTheGameIsFrozen) {
    Time::SetTimeScale(0.0f);  // hints are shown while game time stands still
    hint.SetActive(true);
    Seconds(0.5f);
    // The peak is 2 * 1.5 = 3, reached after one half period; a quarter second later it is halfway
    // back at 2.5.
    EXPECT_NEAR(Scale(), 3.0f, 1e-3f);
    Seconds(0.25f);
    EXPECT_NEAR(Scale(), 2.5f, 1e-3f);
    Seconds(0.25f);
    EXPECT_NEAR(Scale(), 2.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(Scale(), 3.0f, 1e-3f);
}

TEST_F(PulseOnEnableTest, HidingRestoresTheRestingScaleSoShowingAgainDoesNotCompound) {
    for (int shown = 0; shown < 3; ++shown) {
        hint.SetActive(true);
        Seconds(0.3f);  // caught mid-pulse
        hint.SetActive(false);
        // At 0.3 of 0.5 s the scale is about 2.6. Taken as the new resting scale, it would make
        // the next peak 3.9.
        EXPECT_EQ(Scale(), 2.0f);
        Seconds(0.5f);
        EXPECT_EQ(Scale(), 2.0f);  // nothing pulses a hidden hint
    }
    hint.SetActive(true);
    Seconds(0.5f);
    EXPECT_NEAR(Scale(), 3.0f, 1e-3f);
}

}  // namespace
}  // namespace hh
