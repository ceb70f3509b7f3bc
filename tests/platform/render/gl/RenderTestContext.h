#pragma once
// One hidden window and GL renderer shared by the rendering tests of a test process. Without a display
// the window renders through SDL's offscreen driver (EGL with Mesa's software rasteriser). If no context
// can be made the tests fail with the reason: a machine that cannot render must not pass them.

#include <gtest/gtest.h>

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/Window.h"

namespace hh::test {

class RenderTestContext {
  public:
    [[nodiscard]] static RenderTestContext& Get();
    // Closes the renderer and the window (at the end of the test program).
    static void Release();

    [[nodiscard]] GlRenderer* renderer() const { return renderer_.get(); }
    [[nodiscard]] Window* window() const { return window_.get(); }
    [[nodiscard]] const std::string& error() const { return error_; }

  private:
    std::unique_ptr<Window> window_;
    std::unique_ptr<GlRenderer> renderer_;
    std::string error_;
};

// A fixture that renders frames with the shared renderer and reads them back.
class GlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override;

    // A plain frame: camera at the origin looking along +z, no fog, no shadow, white light along +z.
    [[nodiscard]] static FrameSettings PlainFrame(glm::ivec2 viewport = {540, 960});
    [[nodiscard]] RgbaImage Render(const FrameSettings& frame, const std::function<void(Renderer&)>& draw);

    GlRenderer* renderer_ = nullptr;
};

// Channel-wise distance between two colours (0 to 255).
[[nodiscard]] int ColourDistance(glm::u8vec4 a, glm::vec3 b);
[[nodiscard]] glm::vec3 ToBytes(const glm::vec3& colour);

}  // namespace hh::test
