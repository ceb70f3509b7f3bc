// Start-up's toast: the game's toasts reach the platform's, recorded headless and drawn over the window
// otherwise, and nowhere once the installation has ended.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/AndroidToast.h"
#include "game/ToastInstallation.h"
#include "platform/app/App.h"
#include "platform/app/AppPlatform.h"
#include "platform/device/RecordingToast.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/view/ScreenToast.h"

namespace hh {
namespace {

using ::testing::ElementsAre;

// Both tests open a real platform on an engine, keep a ToastInstallation alive over it and send
// messages through the static AndroidToast. Headless, the messages are read back from the
// recording toast; windowed, one pixel is compared between a frame drawn before the message and
// one drawn after it. The installation's lifetime is the rule they share: while it lives,
// AndroidToast::toast() is the platform's toast, and once it has been destroyed the pointer is
// null and messages are dropped.
TEST(ToastInstallationTest, HeadlessTheRecordingToastHoldsWhatWasShownUntilTheEnd) {
    Engine engine;
    AppOptions options;
    options.headless = true;
    std::string error;
    std::unique_ptr<AppPlatform> platform = AppPlatform::Open(engine, options, error);
    ASSERT_NE(platform, nullptr) << error;
    ASSERT_NE(platform->recordingToast(), nullptr);
    EXPECT_EQ(platform->screenToast(), nullptr);
    {
        const ToastInstallation installation(*platform);
        EXPECT_EQ(AndroidToast::toast(), &platform->toast());
        AndroidToast::_ShowAndroidToastMessage("x");
        EXPECT_THAT(platform->recordingToast()->Messages(), ElementsAre("x"));
    }
    // The inner scope has ended the installation while the platform still lives, so a null here
    // comes from the installation's own end.
    EXPECT_EQ(AndroidToast::toast(), nullptr);
    AndroidToast::_ShowAndroidToastMessage("after the end");
    EXPECT_THAT(platform->recordingToast()->Messages(), ElementsAre("x")) << "dropped without a toast";
}

TEST(ToastInstallationTest, WindowedTheMessageIsDrawnOverTheScreen) {
    const char* display = std::getenv("DISPLAY");
    // The last argument 0 keeps a driver that the environment already names. This has to run
    // before Open, which brings up the window.
    if (display == nullptr || *display == '\0') setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    AppOptions options;
    std::string error;
    std::unique_ptr<AppPlatform> platform = AppPlatform::Open(engine, options, error);
    ASSERT_NE(platform, nullptr) << error;
    ASSERT_FALSE(platform->headless());
    ASSERT_NE(platform->screenToast(), nullptr);
    EXPECT_EQ(platform->recordingToast(), nullptr);
    Scene& scene = engine.scenes.CreateEmptyActive("Toast");
    scene.CreateGameObject("Camera").AddComponent<Camera>();

    const ToastInstallation installation(*platform);
    EXPECT_EQ(AndroidToast::toast(), &platform->toast());
    // This frame is the baseline: the same scene without a message.
    engine.StepFixed();
    const RgbaImage before = platform->renderer()->ReadPixels();
    AndroidToast::_ShowAndroidToastMessage("x");
    engine.StepFixed();
    const RgbaImage after = platform->renderer()->ReadPixels();
    EXPECT_EQ(platform->screenToast()->message(), "x");
    EXPECT_TRUE(platform->screenToast()->showing());

    // Left of the text inside the panel: the sky has turned dark.
    ASSERT_GT(after.width, 0);
    const glm::vec2 viewport(static_cast<float>(after.width), static_cast<float>(after.height));
    const ScreenToastLayout layout = platform->screenToast()->Layout(*platform->renderer(), viewport);
    const int x = static_cast<int>(layout.panel.x + 4.0f);
    const int y = static_cast<int>(layout.panel.y + layout.panel.height * 0.5f);
    const glm::ivec4 sky(before.At(x, y));
    const glm::ivec4 panel(after.At(x, y));
    // The sums run over three channels, so a drop of more than 300 means the pixel lost over 100
    // per channel on average.
    EXPECT_GT(sky.x + sky.y + sky.z, panel.x + panel.y + panel.z + 300);
}

}  // namespace
}  // namespace hh
