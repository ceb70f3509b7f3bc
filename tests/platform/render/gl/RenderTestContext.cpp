/*
 * Keeps one lazily created window and renderer for the whole test process and closes them once all
 * tests have run. The fixture's SetUp fetches the renderer through Get, which also makes the
 * shared context current, and Render then takes one frame from BeginFrame through the caller's
 * drawing to the pixels read back. A failed creation is remembered with its error text, so later
 * tests fail with the same reason instead of trying again.
 */
#include "platform/render/gl/RenderTestContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace hh::test {
namespace {

std::unique_ptr<RenderTestContext>& Instance() {
    static std::unique_ptr<RenderTestContext> instance;
    return instance;
}

class ReleaseAtEnd : public ::testing::Environment {
  public:
    void TearDown() override { RenderTestContext::Release(); }
};

// GoogleTest owns the environment and calls TearDown inside the test run, so the context closes
// before static destructors start.
const auto* const kReleaseAtEnd = ::testing::AddGlobalTestEnvironment(new ReleaseAtEnd);

}  // namespace

RenderTestContext& RenderTestContext::Get() {
    auto& instance = Instance();
    if (!instance) {
        instance = std::make_unique<RenderTestContext>();
        const char* display = std::getenv("DISPLAY");
        // Must come before Window::Create. The final 0 leaves a driver already chosen in the
        // environment untouched.
        if (display == nullptr || *display == '\0') setenv("SDL_VIDEODRIVER", "offscreen", 0);
        WindowSettings settings;
        settings.hidden = true;
        settings.offscreenWhenNoDisplay = true;
        instance->window_ = Window::Create(settings, instance->error_);
        // The window keeps the GL driver loaded to the end of the process, for the leak checker.
        if (instance->window_) instance->renderer_ = GlRenderer::Create({}, instance->error_);
    }
    // Other tests may have opened (and closed) windows of their own since.
    if (instance->window_) instance->window_->MakeCurrent();
    return *instance;
}

void RenderTestContext::Release() {
    auto& instance = Instance();
    if (!instance) return;
    if (instance->window_) instance->window_->MakeCurrent();
    // The renderer goes first, while its context is still current and its window still exists.
    instance->renderer_.reset();
    instance->window_.reset();
    instance.reset();
}

void GlRendererTest::SetUp() {
    RenderTestContext& context = RenderTestContext::Get();
    renderer_ = context.renderer();
    ASSERT_NE(renderer_, nullptr) << "no OpenGL renderer: " << context.error();
}

FrameSettings GlRendererTest::PlainFrame(glm::ivec2 viewport) {
    FrameSettings frame;
    frame.viewportSize = viewport;
    frame.fog.enabled = false;
    frame.shadow.enabled = false;
    frame.light.direction = {0.0f, 0.0f, 1.0f};
    frame.light.colour = glm::vec3(1.0f);
    frame.light.intensity = 1.0f;
    frame.ambient = glm::vec3(0.0f);
    return frame;
}

RgbaImage GlRendererTest::Render(const FrameSettings& frame, const std::function<void(Renderer&)>& draw) {
    renderer_->BeginFrame(frame);
    draw(*renderer_);
    renderer_->EndFrame();
    return renderer_->ReadPixels();
}

int ColourDistance(glm::u8vec4 a, glm::vec3 b) {
    // The largest channel difference counts, not the sum: (250, 10, 0) against (255, 12, 0) gives
    // 5.
    const glm::vec3 d = glm::abs(glm::vec3(a) - b);
    return static_cast<int>(std::round(std::max({d.x, d.y, d.z})));
}

glm::vec3 ToBytes(const glm::vec3& colour) { return glm::clamp(colour, 0.0f, 1.0f) * 255.0f; }

}  // namespace hh::test
