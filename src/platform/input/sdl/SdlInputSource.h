#pragma once
// Input from SDL's event queue: the mouse (left button) and touch as pointers, keys, game controllers
// (opened as they are plugged in) and the window's life. Positions are turned into drawable pixels, so
// that they match the UI layout on high-density screens too.
//
// Touch also reaches SDL as a synthetic mouse; those mouse events are dropped so that a finger counts
// once. Key repeats are dropped: a held key is one press.

#include <SDL2/SDL_events.h>

#include <map>
#include <vector>

#include "platform/input/InputSource.h"

struct _SDL_GameController;

namespace hh {

class Window;

class SdlInputSource final : public InputSource {
  public:
    // `window` converts window units to drawable pixels; without one they are taken as pixels.
    explicit SdlInputSource(const Window* window = nullptr);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;

    // One SDL event as platform events (none for events the game does not use).
    void Translate(const SDL_Event& event, std::vector<InputEvent>& out);

    [[nodiscard]] static Key KeyFromSdl(SDL_Keycode key);
    [[nodiscard]] static PadButton PadButtonFromSdl(uint8_t button);
    [[nodiscard]] size_t openControllers() const { return controllers_.size(); }

  private:
    [[nodiscard]] glm::vec2 PixelsPerUnit() const;
    [[nodiscard]] glm::vec2 DrawableSize() const;

    const Window* window_;
    bool controllerSystem_ = false;
    std::map<int32_t, _SDL_GameController*> controllers_;  // by joystick instance id
};

}  // namespace hh
