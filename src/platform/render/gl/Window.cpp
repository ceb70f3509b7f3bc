/*
 * Opens an SDL window with an OpenGL context and wraps its size, buffer swap and vsync calls.
 * Create works in a fixed order: choose a video driver, start SDL video, set the context
 * attributes, open the window, create the context, check its version. Each step stores its result
 * in the Window, so a failure at any point returns null and leaves the destructor to undo just
 * what was done. The size, swap and vsync methods then go straight to SDL with the stored handles.
 */
#include "platform/render/gl/Window.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "platform/render/gl/GlApi.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace hh {
namespace {

// A variable that is set but empty counts as no display.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// Closing the last window unloads the OpenGL driver (Mesa's), whose globals still point at what it
// allocated: the leak checker of sanitizer builds then reports those blocks as lost, with no names to
// them. Keeping the driver's libraries loaded to the end of the process keeps them reachable.
void KeepGraphicsDriverLoaded() {
#ifndef __EMSCRIPTEN__
    std::vector<std::string> drivers;
    // The lambda captures nothing, so it converts to the C callback type; the vector reaches it
    // through the data pointer. Returning 0 continues the walk, as any other value would end it.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const char* name = info->dlpi_name;
            if (name != nullptr &&
                (std::strstr(name, "_dri.so") != nullptr || std::strstr(name, "libgallium") != nullptr ||
                 std::strstr(name, "libLLVM") != nullptr)) {
                static_cast<std::vector<std::string>*>(data)->emplace_back(name);
            }
            return 0;
        },
        &drivers);
    // RTLD_NOLOAD loads nothing new: it finds the library already mapped, and RTLD_NODELETE then
    // marks it to stay. The returned handles are not needed for that.
    for (const std::string& path : drivers) dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

// Needs a current context; a null answer from GL becomes an empty string.
std::string GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    return s != nullptr ? std::string(reinterpret_cast<const char*>(s)) : std::string();
}

}  // namespace

std::unique_ptr<Window> Window::Create(const WindowSettings& settings, std::string& error) {
    // The hint is read when SDL video starts, so it is set only while video is not yet running. An
    // explicit SDL_VIDEODRIVER wins.
    if (settings.offscreenWhenNoDisplay && !HasDisplay() && std::getenv("SDL_VIDEODRIVER") == nullptr &&
        SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }

    std::unique_ptr<Window> window(new Window());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = fmt::format(
            "cannot start SDL video: {}; run under a desktop session or xvfb-run, set "
            "SDL_VIDEODRIVER=offscreen, "
            "or use --headless",
            SDL_GetError());
        return nullptr;
    }
    // Set only after a successful start, so that the destructor's quit balances exactly one init.
    window->videoInitialised_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    window->videoDriver_ = driver != nullptr ? driver : "";

    // Attributes are global to SDL and must be set before the window is created; the reset drops
    // values left by an earlier window.
    SDL_GL_ResetAttributes();
#ifdef __EMSCRIPTEN__
    // The browser offers OpenGL ES 3.0 (WebGL 2); the renderer keeps to what it has.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, settings.glMajor);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.glMinor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       settings.width, settings.height, flags);
    if (window->window_ == nullptr) {
        error = fmt::format("cannot open a {}x{} OpenGL window with the '{}' video driver: {}",
                            settings.width, settings.height, window->videoDriver_, SDL_GetError());
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        error = fmt::format(
            "cannot create an OpenGL {}.{} core context with the '{}' video driver: {}; the graphics driver "
            "must "
            "offer OpenGL {}.{} core (Mesa's software driver in libgl1-mesa-dri does), or use --headless",
            settings.glMajor, settings.glMinor, window->videoDriver_, SDL_GetError(), settings.glMajor,
            settings.glMinor);
        return nullptr;
    }
    int major = 0;
    int minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    // Versions compare as two-digit numbers: 3.2 gives 32, below the 33 of 3.3, and is refused,
    // while 4.0 gives 40 and passes.
    if (major * 10 + minor < settings.glMajor * 10 + settings.glMinor) {
        error = fmt::format(
            "the OpenGL context is version {}.{}, but {}.{} is needed; update the graphics driver", major,
            minor, settings.glMajor, settings.glMinor);
        return nullptr;
    }
    // Runs while the context exists, since the driver's libraries are then still loaded and can be
    // found.
    KeepGraphicsDriverLoaded();
    window->glVersion_ = GlString(GL_VERSION);
    window->glRenderer_ = GlString(GL_RENDERER);
    // A refusal does not fail the creation; vsync() tells the outcome.
    window->SetVsync(settings.vsync);
    return window;
}

// Releases in reverse order of creation. SDL counts subsystem starts, so another window keeps
// video running.
Window::~Window() {
    if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Can exceed size() on a high-density display: at a scale of 2, a 540x960 window has 1080x1920
// pixels.
glm::ivec2 Window::drawableSize() const {
    glm::ivec2 s(0);
    SDL_GL_GetDrawableSize(window_, &s.x, &s.y);
    return s;
}

glm::ivec2 Window::size() const {
    glm::ivec2 s(0);
    SDL_GetWindowSize(window_, &s.x, &s.y);
    return s;
}

void Window::SetSize(glm::ivec2 size) { SDL_SetWindowSize(window_, size.x, size.y); }

// Acts on the current context. A refused switch-off leaves vsync_ as it was, whereas a refused
// switch-on sets it to false.
bool Window::SetVsync(bool on) {
    if (!on) {
        const bool off = SDL_GL_SetSwapInterval(0) == 0;
        if (off) vsync_ = false;
        return off;
    }
    // -1 is adaptive vsync; drivers without it refuse it and take 1.
    vsync_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    return vsync_;
}

int Window::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

void Window::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

}  // namespace hh
