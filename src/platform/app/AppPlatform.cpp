#include "platform/app/AppPlatform.h"

#include <cstdlib>
#include <future>
#include <string_view>

#include "platform/device/BuildId.h"
#include "platform/device/NullVibrator.h"
#include "platform/device/RecordingToast.h"
#include "platform/device/SdlRumbleVibrator.h"
#include "platform/device/WebVibrator.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/sdl/SdlInputSource.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/Window.h"
#include "platform/view/RenderSystem.h"
#include "platform/view/ScreenToast.h"

namespace hh {

namespace {
// The browser build has one thread: there the renderer's parts are made when it asks for them.
#ifdef __EMSCRIPTEN__
constexpr std::launch kBesideTheWindow = std::launch::deferred;
#else
constexpr std::launch kBesideTheWindow = std::launch::async;
#endif

bool OffscreenRequested() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::string_view(driver) == "offscreen";
}
}  // namespace

std::unique_ptr<AppPlatform> AppPlatform::Open(Engine& engine, const AppOptions& options,
                                               std::string& error) {
    std::unique_ptr<AppPlatform> platform(new AppPlatform());
    if (!options.headless) {
        WindowSettings window;
        // A screenshot run shows nothing, so it may render offscreen when there is no display.
        const bool screenshot = options.screenshot.has_value();
        window.hidden = screenshot;
        window.offscreenWhenNoDisplay = screenshot;
        window.vsync = !screenshot && options.vsync;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        // The font and the sprite atlas need no OpenGL: they are made (the atlas read from its cache, or
        // painted) while the window and its context open, which is mostly the driver loading.
        GlRendererSettings rendering;
        rendering.sprites = {options.spriteAtlasCache, ProgramBuildId()};
        std::future<GlRenderer::Parts> parts =
            std::async(kBesideTheWindow, [rendering] { return GlRenderer::MakeParts(rendering); });
        std::string reason;
        platform->window_ = Window::Create(window, reason);
        // SDL falls back to its offscreen driver when no display answers: a window nobody can see. Only a
        // screenshot run, or one that asked for that driver by name, may use it.
        if (platform->window_ && platform->window_->videoDriver() == "offscreen" && !screenshot &&
            !OffscreenRequested()) {
            platform->window_.reset();
            reason =
                "there is no display to show it on (no X11 or Wayland session answered); run the game in "
                "a desktop session, or set SDL_VIDEODRIVER=offscreen to render unseen";
        }
        if (platform->window_) platform->renderer_ = GlRenderer::CreateWith(parts.get(), reason);
        if (!platform->renderer_) {
            error = "cannot open the game window: " + reason;
            if (reason.find("--headless") == std::string::npos) {
                error += "; to run without a window, use --headless";
            }
            return nullptr;
        }
    }

    platform->input_ = &engine.AddSystem<InputSystem>(engine);
    if (Window* w = platform->window_.get()) {
        platform->input_->AddSource<SdlInputSource>(w);
        platform->input_->ui().screenSize = glm::vec2(w->drawableSize());
        platform->renderSystem_ =
            &engine.AddSystem<RenderSystem>(*platform->renderer_, [w] { return w->drawableSize(); });
#ifdef __EMSCRIPTEN__
        platform->vibrator_ = std::make_unique<WebVibrator>();
#else
        platform->vibrator_ = std::make_unique<SdlRumbleVibrator>();
#endif
        auto toast = std::make_unique<ScreenToast>(engine.clock);
        platform->screenToast_ = toast.get();
        platform->renderSystem_->AddOverlay(*toast);
        platform->toast_ = std::move(toast);
    } else {
        platform->input_->ui().screenSize =
            glm::vec2(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight));
        platform->vibrator_ = std::make_unique<NullVibrator>();
        auto toast = std::make_unique<RecordingToast>();
        platform->recordingToast_ = toast.get();
        platform->toast_ = std::move(toast);
    }
    platform->script_ = &platform->input_->AddSource<ScriptedInput>();
    return platform;
}

AppPlatform::~AppPlatform() {
    // The render system is the engine's and outlives the platform: leave it no pointer to the toast.
    if (renderSystem_ != nullptr && screenToast_ != nullptr) renderSystem_->RemoveOverlay(*screenToast_);
    if (window_) window_->MakeCurrent();
    renderer_.reset();
    window_.reset();
}

}  // namespace hh
