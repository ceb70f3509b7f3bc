/*
 * Drains the SDL event queue and turns each event the game uses into one InputEvent, dropping the
 * rest. Poll feeds Translate, which scales pointer positions to drawable pixels through the window
 * and maps key and button codes with the two lookup functions. Controllers are opened and closed
 * as their device events pass through the same queue, so they need no scanning elsewhere.
 * `controllers_` holds the open handles by joystick instance id until removal or destruction.
 */
#include "platform/input/sdl/SdlInputSource.h"

#include <SDL2/SDL.h>

#include "platform/render/gl/Window.h"

namespace hh {

// SDL counts subsystem initialisations, so the flag records whether the destructor owes a matching
// quit. The window may be null; the scaling functions then fall back to a factor of one.
SdlInputSource::SdlInputSource(const Window* window) : window_(window) {
    // Without controller support (no joystick driver) the keyboard and pointers still work.
    controllerSystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) == 0;
}

SdlInputSource::~SdlInputSource() {
    // Handles are closed while the controller subsystem is still up, since quitting it may
    // invalidate them.
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    controllers_.clear();
    if (controllerSystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
}

// Live events carry no schedule, so the frame number is unused: whatever has queued up since the
// last poll belongs to this one, in arrival order.
void SdlInputSource::Poll(uint64_t /*frame*/, std::vector<InputEvent>& out) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Translate(event, out);
}

// Factor from window units, in which SDL reports the mouse, to drawable pixels. On a high-density
// display a 400x800 window with an 800x1600 drawable gives (2, 2), so a click at (100, 50) lands
// on pixel (200, 100).
glm::vec2 SdlInputSource::PixelsPerUnit() const {
    if (window_ == nullptr) return glm::vec2(1.0f);
    const glm::vec2 units(window_->size());
    const glm::vec2 pixels(window_->drawableSize());
    // A window without area would divide by zero.
    if (units.x <= 0.0f || units.y <= 0.0f) return glm::vec2(1.0f);
    return pixels / units;
}

glm::vec2 SdlInputSource::DrawableSize() const {
    return window_ != nullptr ? glm::vec2(window_->drawableSize()) : glm::vec2(1.0f);
}

Key SdlInputSource::KeyFromSdl(SDL_Keycode key) {
    // Works because letters are consecutive in both enumerations: SDLK_c is 2 past SDLK_a, and
    // Key::A + 2 is Key::C. Reordering Key's letters or digits would break these ranges.
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit0) + (key - SDLK_0));
    }
    // SDL places keypad 0 after keypad 9, so this range starts at 1 and the switch below handles
    // 0. Keypad 3 gives Digit1 + 2, which is Digit3.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9) {
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (key - SDLK_KP_1));
    }
    switch (key) {
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_KP_0:
            return Key::Digit0;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        default:
            return Key::Unknown;
    }
}

// Buttons not listed, such as the stick clicks, become Unknown, which Translate drops.
PadButton SdlInputSource::PadButtonFromSdl(uint8_t button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DPadRight;
        default:
            return PadButton::Unknown;
    }
}

// Appends at most one event to `out` per SDL event; device events append none and only update
// `controllers_`.
void SdlInputSource::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            out.push_back(InputEvent::Of(InputEventType::Quit));
            return;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    out.push_back(InputEvent::Of(InputEventType::FocusGained));
                    return;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    out.push_back(InputEvent::Of(InputEventType::FocusLost));
                    return;
                case SDL_WINDOWEVENT_MINIMIZED:
                    out.push_back(InputEvent::Of(InputEventType::Minimised));
                    return;
                case SDL_WINDOWEVENT_RESTORED:
                // A minimised window can come back maximised, so both count as restored.
                // Maximising a window that was not minimised does no harm, as InputSystem ignores
                // a restore that changes nothing.
                case SDL_WINDOWEVENT_MAXIMIZED:
                    out.push_back(InputEvent::Of(InputEventType::Restored));
                    return;
#ifdef __EMSCRIPTEN__
                // A page in a hidden tab, or a phone's browser sent to the background, is a phone app
                // gone to the background: the game pauses as it would on minimising.
                case SDL_WINDOWEVENT_HIDDEN:
                    out.push_back(InputEvent::Of(InputEventType::Minimised));
                    return;
                case SDL_WINDOWEVENT_SHOWN:
                    out.push_back(InputEvent::Of(InputEventType::Restored));
                    return;
#endif
                // SDL sends this for size changes made by the program as well as by the user.
                // Without a window the event's own numbers are passed on unscaled.
                case SDL_WINDOWEVENT_SIZE_CHANGED: {
                    // The event counts window units; the UI works in drawable pixels.
                    const glm::ivec2 size = window_ != nullptr
                                                ? window_->drawableSize()
                                                : glm::ivec2(event.window.data1, event.window.data2);
                    out.push_back(InputEvent::Resize(size));
                    return;
                }
                default:
                    return;
            }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL can also report a touch as a mouse event. Those copies are dropped, or one
            // finger would press twice, once under its own id and once as the mouse.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            const glm::vec2 p = glm::vec2(event.button.x, event.button.y) * PixelsPerUnit();
            out.push_back(InputEvent::Pointer(
                event.type == SDL_MOUSEBUTTONDOWN ? InputEventType::PointerDown : InputEventType::PointerUp,
                p));
            return;
        }
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            const glm::vec2 p = glm::vec2(event.motion.x, event.motion.y) * PixelsPerUnit();
            out.push_back(InputEvent::Pointer(InputEventType::PointerMove, p));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            // SDL gives finger positions as fractions of the window, not in units, so they are
            // multiplied by the whole drawable size: (0.5, 0.25) on 1080x1920 is pixel (540, 480).
            const glm::vec2 p = glm::vec2(event.tfinger.x, event.tfinger.y) * DrawableSize();
            const InputEventType type = event.type == SDL_FINGERDOWN ? InputEventType::PointerDown
                                        : event.type == SDL_FINGERUP ? InputEventType::PointerUp
                                                                     : InputEventType::PointerMove;
            // Finger ids are never negative in practice; keep them clear of the mouse's id anyway.
            const int64_t id = event.tfinger.fingerId == kMousePointer ? -2 : event.tfinger.fingerId;
            out.push_back(InputEvent::Pointer(type, p, id));
            return;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A key kept down sends repeated key downs. Passing them on would let a held key press
            // a button that had refused the first press.
            if (event.key.repeat != 0) return;
            // The keycode follows the keyboard layout, so a letter shortcut answers to the key
            // that types the letter, wherever it sits.
            const Key key = KeyFromSdl(event.key.keysym.sym);
            if (key == Key::Unknown) return;
            out.push_back(InputEvent::KeyEvent(key, event.type == SDL_KEYDOWN));
            return;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            if (!controllerSystem_) return;
            // Here `which` is a device index, good only for opening; in the removal event it is
            // the instance id. The map is therefore keyed by the id read from the opened
            // controller.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (controllers_.count(id) != 0) {
                    SDL_GameControllerClose(controller);  // already open: the open above added a reference
                } else {
                    controllers_[id] = controller;
                }
            }
            return;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(event.cdevice.which);
            // A device that was never opened here has no entry, and its removal is ignored.
            if (it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
            }
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const PadButton button = PadButtonFromSdl(event.cbutton.button);
            if (button == PadButton::Unknown) return;
            out.push_back(InputEvent::Pad(button, event.type == SDL_CONTROLLERBUTTONDOWN));
            return;
        }
        default:
            return;
    }
}

}  // namespace hh
