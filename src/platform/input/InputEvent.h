#pragma once
// Input as the platform delivers it, independent of SDL: pointer presses (the mouse and every finger,
// each with an id), keys, game controller buttons, and what happens to the application window.
//
// Pointer positions are pixels of the drawable area, origin top-left, the same pixels the UI is laid
// out in.

#include <cstdint>
#include <glm/glm.hpp>

namespace hh {

// clang-format off
enum class Key : uint8_t {
    Unknown,
    Space, Enter, Escape, Backspace, Tab,
    Left, Right, Up, Down,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    LeftShift, RightShift,
};
// clang-format on
inline constexpr int kKeyCount = static_cast<int>(Key::RightShift) + 1;

// clang-format off
enum class PadButton : uint8_t {
    Unknown, A, B, X, Y, Back, Start, LeftShoulder, RightShoulder, DPadUp, DPadDown, DPadLeft, DPadRight,
};
// clang-format on

// The pointer id of the mouse; fingers have ids of their own, never this one.
inline constexpr int64_t kMousePointer = -1;

// clang-format off
enum class InputEventType : uint8_t {
    PointerDown, PointerUp, PointerMove,
    KeyDown, KeyUp,
    PadButtonDown, PadButtonUp,
    // Application events, from here on.
    Quit, FocusGained, FocusLost, Minimised, Restored, Resized,
};
// clang-format on

struct InputEvent {
    InputEventType type = InputEventType::Quit;
    int64_t pointerId = kMousePointer;
    glm::vec2 position{0.0f};  // pointer events
    Key key = Key::Unknown;
    PadButton padButton = PadButton::Unknown;
    glm::ivec2 size{0};  // Resized: the new drawable size

    [[nodiscard]] static InputEvent Pointer(InputEventType type, glm::vec2 position,
                                            int64_t id = kMousePointer) {
        InputEvent e;
        e.type = type;
        e.position = position;
        e.pointerId = id;
        return e;
    }
    [[nodiscard]] static InputEvent KeyEvent(Key key, bool down) {
        InputEvent e;
        e.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
        e.key = key;
        return e;
    }
    [[nodiscard]] static InputEvent Pad(PadButton button, bool down) {
        InputEvent e;
        e.type = down ? InputEventType::PadButtonDown : InputEventType::PadButtonUp;
        e.padButton = button;
        return e;
    }
    [[nodiscard]] static InputEvent Of(InputEventType type) {
        InputEvent e;
        e.type = type;
        return e;
    }
    [[nodiscard]] static InputEvent Resize(glm::ivec2 size) {
        InputEvent e;
        e.type = InputEventType::Resized;
        e.size = size;
        return e;
    }

    // Events about the application rather than the game: handled as soon as they arrive.
    [[nodiscard]] bool isApplicationEvent() const { return type >= InputEventType::Quit; }
};

}  // namespace hh
