// SDL events as the game's input events.

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/sdl/SdlInputSource.h"

namespace hh {
namespace {

// Feeds hand-built SDL events to an SdlInputSource and checks the game events that come out. The
// small builders below fill in just the SDL fields that the tests vary, and this helper hands the
// source a fresh vector on each call, so the returned size tells how many game events that one SDL
// event made. An empty result means the event was dropped. Each test makes its own source, so
// nothing it remembers carries over. The last test goes through SDL's real queue and Poll instead
// of calling Translate.
std::vector<InputEvent> Translate(SdlInputSource& source, const SDL_Event& event) {
    std::vector<InputEvent> out;
    source.Translate(event, out);
    return out;
}

// The event is zeroed first, so fields not set here read as 0. The default which of 0 stands for
// an ordinary mouse; passing SDL_TOUCH_MOUSEID makes it the mouse SDL synthesises from touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

// A repeat other than 0 marks a key-down that the system generates while the key is held.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

// The meaning of a and b depends on what: width and height for a size change, the new x and y for
// a move. The focus, minimise and restore events leave them at 0.
SDL_Event Window(Uint8 what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    return e;
}

TEST(SdlInputSourceTest, TheLeftMouseButtonIsAPointerAndTouchCountsOnce) {
    SdlInputSource source;
    auto down = Translate(source, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 120, 340));
    // Stops the test here on a wrong count, because indexing an empty vector below would be
    // undefined.
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0].type, InputEventType::PointerDown);
    EXPECT_EQ(down[0].pointerId, kMousePointer);
    EXPECT_EQ(down[0].position, glm::vec2(120, 340));
    EXPECT_EQ(Translate(source, MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 2))[0].type,
              InputEventType::PointerUp);
    EXPECT_TRUE(Translate(source, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 2)).empty());
    // The mouse SDL makes up from a finger: the finger's own event is the one that counts.
    EXPECT_TRUE(Translate(source, MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 2, SDL_TOUCH_MOUSEID))
                    .empty());

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    // SDL gives finger positions as fractions from 0 to 1, unlike the mouse's whole window
    // coordinates. This source was never told a size, so 0.25 and 0.5 come back unscaled.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.5f;
    auto touch = Translate(source, finger);
    ASSERT_EQ(touch.size(), 1u);
    EXPECT_EQ(touch[0].type, InputEventType::PointerDown);
    EXPECT_EQ(touch[0].pointerId, 3);
    EXPECT_EQ(touch[0].position, glm::vec2(0.25f, 0.5f)) << "fractions of the drawable size (1 x 1 here)";
}

TEST(SdlInputSourceTest, KeysMapAndRepeatsAreDropped) {
    SdlInputSource source;
    struct Case {
        SDL_Keycode sdl;
        Key key;
    };
    // Several SDL keys may share one game key: Return and keypad Enter both give Enter, and keypad
    // 3 gives the same kind of digit key as the top row.
    const Case cases[] = {{SDLK_SPACE, Key::Space},   {SDLK_BACKSPACE, Key::Backspace},
                          {SDLK_RETURN, Key::Enter},  {SDLK_KP_ENTER, Key::Enter},
                          {SDLK_ESCAPE, Key::Escape}, {SDLK_LEFT, Key::Left},
                          {SDLK_RIGHT, Key::Right},   {SDLK_1, Key::Digit1},
                          {SDLK_4, Key::Digit4},      {SDLK_KP_3, Key::Digit3},
                          {SDLK_w, Key::W},           {SDLK_z, Key::Z}};
    for (const Case& c : cases) {
        auto down = Translate(source, KeyEvent(SDL_KEYDOWN, c.sdl));
        ASSERT_EQ(down.size(), 1u) << c.sdl;
        EXPECT_EQ(down[0].type, InputEventType::KeyDown);
        EXPECT_EQ(down[0].key, c.key) << c.sdl;
        EXPECT_EQ(Translate(source, KeyEvent(SDL_KEYUP, c.sdl))[0].type, InputEventType::KeyUp);
    }
    // Differs from the accepted SDLK_SPACE press in the loop just by repeat being 1, so the repeat
    // flag alone causes the drop.
    EXPECT_TRUE(Translate(source, KeyEvent(SDL_KEYDOWN, SDLK_SPACE, 1)).empty()) << "a held key is one press";
    EXPECT_TRUE(Translate(source, KeyEvent(SDL_KEYDOWN, SDLK_F7)).empty()) << "keys the game does not know";
}

TEST(SdlInputSourceTest, ControllerButtonsAndWindowEvents) {
    SdlInputSource source;
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_B;
    auto b = Translate(source, pad);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].type, InputEventType::PadButtonDown);
    EXPECT_EQ(b[0].padButton, PadButton::B);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Translate(source, quit)[0].type, InputEventType::Quit);
    EXPECT_EQ(Translate(source, Window(SDL_WINDOWEVENT_FOCUS_LOST))[0].type, InputEventType::FocusLost);
    EXPECT_EQ(Translate(source, Window(SDL_WINDOWEVENT_FOCUS_GAINED))[0].type, InputEventType::FocusGained);
    EXPECT_EQ(Translate(source, Window(SDL_WINDOWEVENT_MINIMIZED))[0].type, InputEventType::Minimised);
    EXPECT_EQ(Translate(source, Window(SDL_WINDOWEVENT_RESTORED))[0].type, InputEventType::Restored);
    auto resized = Translate(source, Window(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280));
    ASSERT_EQ(resized.size(), 1u);
    EXPECT_EQ(resized[0].type, InputEventType::Resized);
    EXPECT_EQ(resized[0].size, glm::ivec2(720, 1280));
    // A move carries two numbers just as a resize does, so this also shows that the source goes by
    // the window event's kind and not by its data.
    EXPECT_TRUE(Translate(source, Window(SDL_WINDOWEVENT_MOVED, 5, 5)).empty());
}

TEST(SdlInputSourceTest, PollsEventsPushedOntoTheQueue) {
    SdlInputSource source;
    SDL_Event key = KeyEvent(SDL_KEYDOWN, SDLK_RETURN);
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on an error.
    ASSERT_EQ(SDL_PushEvent(&key), 1) << SDL_GetError();
    std::vector<InputEvent> out;
    source.Poll(1, out);
    ASSERT_FALSE(out.empty());
    // SDL may have queued events of its own earlier. The pushed key is the newest, so the last
    // entry is checked and the total is left open.
    EXPECT_EQ(out.back().key, Key::Enter);
}

}  // namespace
}  // namespace hh
