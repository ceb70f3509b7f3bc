#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context (functions through libepoxy). The window owns
// the context; every GL object must be released before the window goes. GL calls go to the current
// context: a new window makes its own current, so with several windows call MakeCurrent before drawing.

#include <glm/glm.hpp>
#include <memory>
#include <string>

struct SDL_Window;

namespace hh {

struct WindowSettings {
    std::string title = "Haul Home";
    int width = 540;  // portrait, like a phone
    int height = 960;
    bool resizable = true;
    // Wait for the display on every buffer swap: adaptive (a late frame is shown at once rather than
    // a whole refresh later) where the driver offers it, else plain.
    bool vsync = false;
    bool hidden = false;
    // With no DISPLAY or WAYLAND_DISPLAY and no SDL_VIDEODRIVER chosen, render through SDL's offscreen
    // driver (EGL, no window system) instead of failing.
    bool offscreenWhenNoDisplay = false;
#ifdef __EMSCRIPTEN__
    int glMajor = 3;  // OpenGL ES 3.0: WebGL 2
    int glMinor = 0;
#else
    int glMajor = 3;
    int glMinor = 3;
#endif
};

class Window {
  public:
    // Opens the window and makes its context current. On failure returns null and sets `error` to a
    // message that says what was missing and what to do.
    [[nodiscard]] static std::unique_ptr<Window> Create(const WindowSettings& settings, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    [[nodiscard]] glm::ivec2 drawableSize() const;  // pixels of the default framebuffer
    [[nodiscard]] glm::ivec2 size() const;          // window units
    void SetSize(glm::ivec2 size);
    // Turns waiting for the display on (adaptive where offered) or off. Returns false when the driver
    // refuses; vsync() says what is in force.
    bool SetVsync(bool on);
    [[nodiscard]] bool vsync() const { return vsync_; }
    // The refresh rate of the display the window is on, in hertz; 0 when the system does not say.
    [[nodiscard]] int refreshRate() const;
    void SwapBuffers();
    void MakeCurrent();

    [[nodiscard]] SDL_Window* handle() const { return window_; }
    [[nodiscard]] const std::string& glVersion() const { return glVersion_; }
    [[nodiscard]] const std::string& glRenderer() const { return glRenderer_; }
    [[nodiscard]] const std::string& videoDriver() const { return videoDriver_; }

  private:
    Window() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool videoInitialised_ = false;
    bool vsync_ = false;
    std::string glVersion_;
    std::string glRenderer_;
    std::string videoDriver_;
};

}  // namespace hh
