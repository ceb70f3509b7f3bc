#pragma once
// A replay: everything a session of the game needs to be played again exactly, and the state it went
// through to check that it was.
//
// The game is deterministic at its fixed time step: the same start (game version, content, seed, the
// preference store's contents, the wall clock, the screen) and the same input events on the same frames
// give the same frames. So a replay holds that start, every input event with its frame, and a hash of
// the game's state after every frame (16 bits of it a frame, to name the first frame that differs, and
// the whole 64 bits after the last one).
//
// The file is JSON lines, one object a line, so it can be read and edited by hand:
//   {"replay":1,"game":"0.1.0","content":"…","seed":7,"scene":"Loading","clock":…,"screen":[540,960],
//    "characters":[…],"store":{"Coins":{"s":"20"},…}}
//   {"f":120,"e":"PointerDown","x":270.5,"y":880,"id":-1}      an input event on frame 120
//   {"f":1,"h":"3fa291c0…"}                                     the state of frames 1…60, 4 hex digits each
//   {"end":1500,"hash":"0123456789abcdef"}                      the last line: frames and final state
//
// Reading and writing use nothing but the standard library and JSON, so every build of the game reads
// the same files.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/json/JsonRecord.h"
#include "platform/prefs/PreferenceStore.h"

namespace hh {

inline constexpr int kReplayFormat = 1;
// Frames a hash line covers.
inline constexpr uint64_t kReplayHashesPerLine = 60;
// A replay file longer than this is not one (an hour of frames at 60 a second is a few MB).
inline constexpr size_t kMostReplayBytes = size_t{64} << 20;

struct ReplayEvent {
    uint64_t frame = 0;
    InputEvent event;
};

struct Replay {
    std::string game;     // the version that made it
    std::string content;  // hash of the content files it was made with
    uint32_t seed = 0;
    std::string scene = "Loading";
    int64_t clock = 0;           // wall clock ticks at the first frame
    std::string daily;           // the UTC date of the course of the day
    bool dailyEveryRun = false;  // every run was on it (`--daily`)
    int32_t screenWidth = 540;
    int32_t screenHeight = 960;
    nlohmann::json characters = nlohmann::json::array();  // the characters' stats at the start
    std::map<std::string, PreferenceValue> store;         // the preference store at the start
    std::vector<ReplayEvent> events;                      // in the order they were given
    std::vector<uint16_t> frameHashes;                    // after frame 1, 2, …
    uint64_t finalHash = 0;

    [[nodiscard]] uint64_t frames() const { return frameHashes.size(); }
};

// The replay as its file's text.
[[nodiscard]] std::string WriteReplay(const Replay& replay);

// The replay of `text`, or nothing with `error` naming the line and what is wrong with it.
[[nodiscard]] std::optional<Replay> ReadReplay(std::string_view text, std::string& error);

// A 64-bit FNV-1a hash, folded byte by byte: the state hash of the frames and the content's hash.
class Fnv64 {
  public:
    void Byte(uint8_t b) {
        value_ ^= b;
        value_ *= 0x100000001b3ull;
    }
    template <class T>
    void Bytes(T v) {
        const auto bits = static_cast<uint64_t>(v);
        for (size_t i = 0; i < sizeof(T); ++i) Byte(static_cast<uint8_t>(bits >> (8 * i)));
    }
    void Text(std::string_view text) {
        for (char c : text) Byte(static_cast<uint8_t>(c));
        Byte(0);
    }
    [[nodiscard]] uint64_t value() const { return value_; }

  private:
    uint64_t value_ = 0xcbf29ce484222325ull;
};

// The replay in `file`, or nothing with `error` saying why (cannot be read, or what is wrong inside).
[[nodiscard]] std::optional<Replay> LoadReplay(const std::filesystem::path& file, std::string& error);

// "00000000000000ff".
[[nodiscard]] std::string HashText(uint64_t hash);

}  // namespace hh
