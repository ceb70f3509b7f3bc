// The replay file: what is written reads back the same, to the bit of every float; a file that is not
// a whole replay is refused with the line and the fault named.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/Replay.h"

namespace hh {
namespace {

// Checks the writer and reader in memory, without starting the game. `Sample` builds a replay from
// values that a careless format would lose, and the first test sends it through `WriteReplay` and
// `ReadReplay` and compares the members. The second keeps just the header line of that text and
// joins it to hand-written event, hash and end lines, each combination breaking one rule of the
// format. The sample has to obey those rules itself: events in frame order, none past the last
// hashed frame.
Replay Sample() {
    Replay r;
    r.game = "9.9.9";
    r.content = "00000000deadbeef";
    r.seed = 4294967295u;
    r.scene = "Sandbox";
    // Above 2^53 and odd, so passing through a double would round it.
    r.clock = 639342839863869517;
    r.daily = "2026-01-15";
    r.dailyEveryRun = true;
    r.screenWidth = 1080;
    r.screenHeight = 1920;
    r.characters = nlohmann::json::array({{{"id", 1}, {"stamina", 40.5}}});
    // Values that are easily damaged: a 20-digit number that must stay text, the lowest `int32_t`
    // (written as a subtraction because 2147483648 does not fit an int), a fraction with no exact
    // binary form, and NaN, for which JSON has no number.
    r.store = {{"Coins", std::string("12345678901234567890")},
               {"Energy1", int32_t{-2147483647 - 1}},
               {"Volume", 0.1f},
               {"Odd", std::nanf("")}};
    auto pointer = InputEvent::Pointer(InputEventType::PointerDown, {270.123456f, 0.1f}, 7);
    // Frames may repeat, as 1 and 61 do, but not go back. The last event sits on frame 130, the
    // last one with a hash.
    r.events = {{1, pointer},
                {1, InputEvent::Pointer(InputEventType::PointerUp, {-3.5f, 1e5f})},
                {59, InputEvent::KeyEvent(Key::Backspace, true)},
                {60, InputEvent::KeyEvent(Key::Z, false)},
                {61, InputEvent::Pad(PadButton::DPadLeft, true)},
                {61, InputEvent::Of(InputEventType::FocusLost)},
                {130, InputEvent::Resize({720, 1280})}};
    // One hash per frame, counted from 1. The cast keeps the low 16 bits of the product, so frames
    // 1, 2 and 3 give 31153, 62306 and 27923.
    for (uint64_t f = 1; f <= 130; ++f) r.frameHashes.push_back(static_cast<uint16_t>(f * 2654435761u));
    // The top bit is set, so the value does not fit a signed 64-bit integer.
    r.finalHash = 0xfedcba9876543210ull;
    return r;
}

TEST(ReplayTest, WhatIsWrittenReadsBackTheSame) {
    const Replay written = Sample();
    std::string error;
    const std::optional<Replay> read = ReadReplay(WriteReplay(written), error);
    // Stops here on failure, because the lines below dereference the optional.
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(read->game, written.game);
    EXPECT_EQ(read->content, written.content);
    EXPECT_EQ(read->seed, written.seed);
    EXPECT_EQ(read->scene, written.scene);
    EXPECT_EQ(read->clock, written.clock);
    EXPECT_EQ(read->daily, "2026-01-15");
    EXPECT_TRUE(read->dailyEveryRun);
    EXPECT_EQ(read->screenWidth, 1080);
    EXPECT_EQ(read->screenHeight, 1920);
    EXPECT_EQ(read->characters, written.characters);
    ASSERT_EQ(read->store.size(), written.store.size());
    EXPECT_EQ(read->store.at("Coins"), written.store.at("Coins"));
    EXPECT_EQ(read->store.at("Energy1"), written.store.at("Energy1"));
    EXPECT_EQ(read->store.at("Volume"), written.store.at("Volume"));
    // NaN is unequal to itself, so an equality check would fail even on a perfect copy. `std::get`
    // also throws if the value came back as another type.
    EXPECT_TRUE(std::isnan(std::get<float>(read->store.at("Odd"))));
    ASSERT_EQ(read->events.size(), written.events.size());
    for (size_t i = 0; i < written.events.size(); ++i) {
        SCOPED_TRACE(i);
        // Members are compared whatever the event's type, so those a type does not use must come
        // back at their defaults. Floats are compared exactly, not within a tolerance.
        const InputEvent& a = read->events[i].event;
        const InputEvent& b = written.events[i].event;
        EXPECT_EQ(read->events[i].frame, written.events[i].frame);
        EXPECT_EQ(a.type, b.type);
        EXPECT_EQ(a.position.x, b.position.x);
        EXPECT_EQ(a.position.y, b.position.y);
        EXPECT_EQ(a.pointerId, b.pointerId);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.padButton, b.padButton);
        EXPECT_EQ(a.size, b.size);
    }
    EXPECT_EQ(read->frameHashes, written.frameHashes);
    EXPECT_EQ(read->finalHash, written.finalHash);
}

TEST(ReplayTest, AFileThatIsNotAWholeReplayIsRefusedWithTheLineAndTheFault) {
    const std::string good = WriteReplay(Sample());
    // One past the newline, so the header keeps its line ending and other lines can be appended
    // directly.
    const size_t headerEnd = good.find('\n') + 1;
    const std::string header = good.substr(0, headerEnd);
    // Four hexadecimal digits per frame, starting at `f`: this line gives frame 1 the hash 0001
    // and frame 2 the hash 0002. That is why the matching end line says 2.
    const std::string hashes = R"({"f":1,"h":"00010002"})"
                               "\n";
    const std::string end = R"({"end":2,"hash":"0000000000000001"})"
                            "\n";
    struct Case {
        const char* what;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"empty", "", "empty"},
        {"not JSON", "{\"replay\":1\n", "line 1: it is not one JSON object"},
        {"a newer format",
         R"({"replay":2})"
         "\n",
         "format 2; this game reads format 1"},
        {"a header without a seed",
         R"({"replay":1,"game":"1","content":"x"})"
         "\n",
         "no \"seed\""},
        {"no end line", header + hashes, "stops before its end line"},
        {"more after the end", header + hashes + end + hashes, "more after the end"},
        {"an end that misses frames",
         header + hashes +
             R"({"end":3,"hash":"0000000000000001"})"
             "\n",
         "ends at frame 3 but the hash lines cover 2"},
        {"a short final hash",
         header + hashes +
             R"({"end":2,"hash":"01"})"
             "\n",
         "16 hexadecimal digits"},
        {"a gap in the hashes",
         header +
             R"({"f":2,"h":"0001"})"
             "\n" +
             end,
         "go on from frame 1, not 2"},
        {"a hash that is not hex",
         header +
             R"({"f":1,"h":"00zz"})"
             "\n" +
             end,
         "not 4 hexadecimal digits"},
        {"an unknown event",
         header +
             R"({"f":1,"e":"Dance"})"
             "\n" +
             hashes + end,
         "line 2: \"Dance\" is no input event"},
        {"a recorded quit",
         header +
             R"({"f":1,"e":"Quit"})"
             "\n" +
             hashes + end,
         "\"Quit\" is no input event"},
        {"an unknown key",
         header +
             R"({"f":1,"e":"KeyDown","key":"F13"})"
             "\n" +
             hashes + end,
         "\"F13\" is no key"},
        {"a pointer far away",
         header +
             R"({"f":1,"e":"PointerDown","x":1e300,"y":0,"id":-1})"
             "\n" +
             hashes + end,
         "\"x\" is out of range"},
        {"events going back",
         header +
             R"({"f":2,"e":"KeyDown","key":"A"})"
             "\n"
             R"({"f":1,"e":"KeyUp","key":"A"})"
             "\n" +
             hashes + end,
         "line 3: its event goes back in time"},
        {"an event after the last frame",
         header + hashes +
             R"({"f":5,"e":"KeyUp","key":"A"})"
             "\n" +
             end,
         "an event on frame 5 comes after the last frame, 2"},
        {"frame zero",
         header +
             R"({"f":0,"e":"KeyUp","key":"A"})"
             "\n" +
             hashes + end,
         "\"f\" is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh string for each case, so a message left by the previous one cannot satisfy the
        // search.
        std::string error;
        EXPECT_FALSE(ReadReplay(c.text, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // The same pieces in order read.
    std::string error;
    // Shows that the shared header, hashes and end are accepted, so the refusals above come from
    // what each case changed. The event on frame 1 lies within the 2 hashed frames.
    EXPECT_TRUE(ReadReplay(header +
                               R"({"f":1,"e":"KeyDown","key":"A"})"
                               "\n" +
                               hashes + end,
                           error))
        << error;
}

}  // namespace
}  // namespace hh
