// The developer's scripted key presses: what the text says, what is refused, and when the keys go
// down and up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/KeyScript.h"
#include "platform/input/ScriptedInput.h"

namespace hh {
namespace {

// The list keeps the order of the text, not the order of the frames: Escape@0 is written fourth
// and stays fourth although its frame is the earliest. A digit is written as itself, so 7@9
// becomes Digit7.
TEST(KeyScriptTest, NamesAndFramesReadAsWritten) {
    std::string error;
    const auto presses = ParseKeyScript("S@120,Down@150,Enter@151,Escape@0,7@9", error);
    ASSERT_TRUE(presses) << error;
    const std::vector<ScriptedPress> expected{
        {120, Key::S}, {150, Key::Down}, {151, Key::Enter}, {0, Key::Escape}, {9, Key::Digit7}};
    EXPECT_EQ(*presses, expected);
    // An empty text is accepted and gives an empty list, which differs from a refusal, where no
    // list comes back.
    EXPECT_TRUE(ParseKeyScript("", error)->empty()) << "no option, no presses";
}

TEST(KeyScriptTest, AnythingElseIsRefusedNamingThePart) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"S", "\"S\" is not KEY@FRAME"},
        {"Shop@3", "\"Shop\" is no key"},
        {"s@3", "\"s\" is no key"},
        {"S@", "\"\" is no frame number"},
        {"S@-1", "\"-1\" is no frame number"},
        {"S@12x", "\"12x\" is no frame number"},
        {"S@1,,Down@2", "\"\" is not KEY@FRAME"},
    };
    // The error string is new for each case, so a message left by an earlier refusal can't satisfy
    // the search.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseKeyScript(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.text << ": " << error;
    }
}

TEST(KeyScriptTest, EachKeyGoesDownOnItsFrameAndUpOnTheNext) {
    ScriptedInput script;
    QueueKeyScript(script, {{3, Key::Enter}});
    std::vector<InputEvent> polled;
    for (uint64_t frame = 1; frame <= 5; ++frame) {
        std::vector<InputEvent> events;
        script.Poll(frame, events);
        for (const InputEvent& e : events) {
            EXPECT_EQ(e.key, Key::Enter);
            // With Enter queued for frame 3, the poll of frame 3 gives the KeyDown and that of
            // frame 4 the KeyUp.
            EXPECT_EQ(e.type, frame == 3 ? InputEventType::KeyDown : InputEventType::KeyUp) << frame;
            EXPECT_TRUE(frame == 3 || frame == 4) << frame;
        }
        polled.insert(polled.end(), events.begin(), events.end());
    }
    // The checks in the loop run only on events that arrive, so this count is what notices a
    // missing one.
    EXPECT_EQ(polled.size(), 2u);
}

}  // namespace
}  // namespace hh
