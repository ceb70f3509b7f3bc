/*
 * Checks window creation through the shared context and through windows opened by the tests
 * themselves. The cases first ask for the shared window and stop with its error text if there is
 * none. Failure is tested as well as success: Create must return null and explain itself in the
 * error string.
 */
#include <gtest/gtest.h>

#include "platform/render/gl/RenderTestContext.h"
#include "platform/render/gl/Window.h"

namespace hh {
namespace {

TEST(WindowTest, OpensAPortraitWindowWithACoreContext) {
    test::RenderTestContext& context = test::RenderTestContext::Get();
    ASSERT_NE(context.window(), nullptr) << context.error();
    const Window& window = *context.window();
    // Get sets no size in its settings, so this is the default size.
    EXPECT_EQ(window.size(), glm::ivec2(540, 960));
    EXPECT_NE(window.glVersion().find("Core"), std::string::npos) << window.glVersion();
    EXPECT_FALSE(window.videoDriver().empty());
}

// The shared window stays open meanwhile, which also keeps the GL driver loaded (see RenderTestContext).
TEST(WindowTest, ResizingChangesTheDrawableSize) {
    ASSERT_NE(test::RenderTestContext::Get().window(), nullptr) << test::RenderTestContext::Get().error();
    WindowSettings settings;
    settings.hidden = true;
    settings.offscreenWhenNoDisplay = true;
    std::string error;
    const auto window = Window::Create(settings, error);
    ASSERT_NE(window, nullptr) << error;
    // The default is 540 by 960, so a resize that did nothing would fail here.
    window->SetSize({300, 400});
    EXPECT_EQ(window->drawableSize(), glm::ivec2(300, 400));
}

TEST(WindowTest, AContextTheDriverCannotMakeIsReportedNotFaked) {
    ASSERT_NE(test::RenderTestContext::Get().window(), nullptr) << test::RenderTestContext::Get().error();
    WindowSettings settings;
    settings.hidden = true;
    settings.offscreenWhenNoDisplay = true;
    settings.glMajor = 9;
    settings.glMinor = 9;
    std::string error;
    EXPECT_EQ(Window::Create(settings, error), nullptr);
    // The message must name the version asked for and point to the option for running without a
    // window.
    EXPECT_NE(error.find("OpenGL 9.9"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

}  // namespace
}  // namespace hh
