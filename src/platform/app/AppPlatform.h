#pragma once
// The platform services a program runs on, installed into an Engine.
//
//   headless  an input system fed by a script (ScriptedInput), no window, renderer or audio device,
//             a vibrator that does nothing and a toast that records its messages
//   windowed  the game window (SDL2 + OpenGL 3.3 core, portrait 540 x 960 unless the
//             options give another size, resizable), the OpenGL
//             renderer and the RenderSystem drawing the scene into it, the input system fed by SDL
//             (mouse, touch, keys, game controllers) and by a script, a vibrator that rumbles the
//             connected controllers and a toast drawn over the screen
//
// The platform must go before the engine that holds its systems ends its last frame: declare it after
// the engine.

#include <memory>
#include <string>

#include "platform/app/App.h"
#include "platform/app/Engine.h"

namespace hh {

class InputSystem;
class GlRenderer;
class RecordingToast;
class RenderSystem;
class ScreenToast;
class ScriptedInput;
class Toast;
class Vibrator;
class Window;

class AppPlatform {
  public:
    // On failure (no window or OpenGL context can be made) returns null and sets `error` to a message
    // that names what is missing and what to do.
    [[nodiscard]] static std::unique_ptr<AppPlatform> Open(Engine& engine, const AppOptions& options,
                                                           std::string& error);
    ~AppPlatform();
    AppPlatform(const AppPlatform&) = delete;
    AppPlatform& operator=(const AppPlatform&) = delete;

    [[nodiscard]] bool headless() const { return window_ == nullptr; }
    [[nodiscard]] InputSystem& input() const { return *input_; }
    [[nodiscard]] ScriptedInput& script() const { return *script_; }
    [[nodiscard]] Vibrator& vibrator() const { return *vibrator_; }
    [[nodiscard]] Toast& toast() const { return *toast_; }
    // The toast as what it is: the screen's when windowed, the recording one when headless (else null).
    [[nodiscard]] ScreenToast* screenToast() const { return screenToast_; }
    [[nodiscard]] RecordingToast* recordingToast() const { return recordingToast_; }
    [[nodiscard]] Window* window() const { return window_.get(); }
    [[nodiscard]] GlRenderer* renderer() const { return renderer_.get(); }
    [[nodiscard]] RenderSystem* renderSystem() const { return renderSystem_; }

  private:
    AppPlatform() = default;

    std::unique_ptr<Window> window_;  // before the renderer: the renderer's GL objects go first
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<Vibrator> vibrator_;
    std::unique_ptr<Toast> toast_;
    ScreenToast* screenToast_ = nullptr;
    RecordingToast* recordingToast_ = nullptr;
    InputSystem* input_ = nullptr;  // owned by the engine
    ScriptedInput* script_ = nullptr;
    RenderSystem* renderSystem_ = nullptr;
};

}  // namespace hh
