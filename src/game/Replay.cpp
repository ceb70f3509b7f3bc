/*
 * Turns a replay into JSON lines and back, checking what it reads. WriteReplay puts out the header
 * first, then the events mixed with hash lines in frame order, then the end line; EventJson and
 * ValueJson build the pieces and Dump makes each one a line. LoadReplay reads a file's bytes and
 * hands them to ReadReplay, which takes the first non-blank line through ReadHeader and sorts each
 * later one into end line, hash line or event by the fields it holds. Both directions share the
 * name tables, so a name written from a table is found again in the same table. The first problem
 * stops the reading, and its text travels through `why` into `error` with the line number in
 * front.
 */
#include "game/Replay.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <utility>

namespace hh {

namespace {

// The position of a name is the numeric value of its InputEventType: EventJson indexes the table
// with the enum and ReadEvent casts the found index back. A new or moved enumerator needs the same
// change here, or events are written and read under the wrong name. The key and pad tables below
// work in the same way.
constexpr std::array<std::string_view, 13> kEventNames{
    "PointerDown", "PointerUp",   "PointerMove", "KeyDown",   "KeyUp",    "PadButtonDown", "PadButtonUp",
    "Quit",        "FocusGained", "FocusLost",   "Minimised", "Restored", "Resized",
};

// clang-format off
constexpr std::array<std::string_view, kKeyCount> kKeyNames{
    "Unknown",
    "Space", "Enter", "Escape", "Backspace", "Tab",
    "Left", "Right", "Up", "Down",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "LeftShift", "RightShift",
};
// Index 0 is the name for no button, which ReadEvent refuses when it reads a pad event.
constexpr std::array<std::string_view, 13> kPadNames{
    "Unknown", "A", "B", "X", "Y", "Back", "Start", "LeftShoulder", "RightShoulder",
    "DPadUp", "DPadDown", "DPadLeft", "DPadRight",
};
// clang-format on

template <size_t N>
std::optional<size_t> IndexOf(const std::array<std::string_view, N>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    if (it == names.end()) return std::nullopt;
    return static_cast<size_t>(it - names.begin());
}

// The longest a session can be: a billion frames, as --frames allows.
constexpr uint64_t kMostFrames = 1'000'000'000;
// Screen sides in pixels, and how far off-screen a pointer may be.
constexpr int32_t kLargestScreen = 16384;
// Applied to both signs: 1000000 and -1000000 are still accepted, 1000000.5 is not.
constexpr double kFarthestPointer = 1.0e6;

// The fields written for a type must be the ones ReadEvent asks for under the same type, so the
// two switches change together. Types that reach the default carry nothing but their frame and
// name.
nlohmann::json EventJson(const ReplayEvent& e) {
    nlohmann::json line = {{"f", e.frame}, {"e", kEventNames[static_cast<size_t>(e.event.type)]}};
    switch (e.event.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::PointerMove:
            line["x"] = e.event.position.x;
            line["y"] = e.event.position.y;
            line["id"] = e.event.pointerId;
            break;
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            line["key"] = kKeyNames[static_cast<size_t>(e.event.key)];
            break;
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp:
            line["pad"] = kPadNames[static_cast<size_t>(e.event.padButton)];
            break;
        case InputEventType::Resized:
            line["width"] = e.event.size.x;
            line["height"] = e.event.size.y;
            break;
        default:
            break;
    }
    return line;
}

// The one-letter key records which type the variant held, so the number 20, the float 20 and the
// text "20" come back as different values. JSON has no number for NaN or infinity, so a float that
// isn't finite is written as the text "nan", and ReadHeader makes a quiet NaN of it.
nlohmann::json ValueJson(const PreferenceValue& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) return {{"i", *i}};
    if (const auto* f = std::get_if<float>(&value))
        return {{"f", std::isfinite(*f) ? nlohmann::json(*f) : "nan"}};
    return {{"s", std::get<std::string>(value)}};
}

// The indent of -1 keeps the object on one line, and JSON escapes line breaks inside strings, so
// the added '\n' is the sole one. ReadReplay depends on that when it splits the text at '\n'.
std::string Dump(const nlohmann::json& line) {
    // A stored text that is not UTF-8 must not stop the recording: its bad bytes are replaced.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

// Reading: each helper returns false with `why` set.
class LineReader {
  public:
    // Keeps references to both arguments, so the parsed line and the message must outlive the
    // reader.
    LineReader(const nlohmann::json& line, std::string& why) : line_(line), why_(why) {}

    // Reads a required integer between `lowest` and `highest`, both included; `out` is left alone
    // on failure. A number written with a fraction, such as 5.0, is refused because the parser
    // stores it as floating point. `highest` must not be negative, since it is also compared as
    // unsigned.
    bool Whole(const char* name, int64_t lowest, int64_t highest, int64_t& out) {
        const auto it = line_.find(name);
        if (it == line_.end()) return Fail(fmt::format("it has no \"{}\"", name));
        if (it->is_number_integer()) {
            const bool isUnsigned = it->is_number_unsigned();
            // Values above the int64_t range have to be caught while still unsigned:
            // 18446744073709551615 would turn into -1 in the cast below and could pass a range
            // that allows negatives.
            if (isUnsigned && it->get<uint64_t>() > static_cast<uint64_t>(highest))
                return Fail(fmt::format("\"{}\" is out of range ({} to {})", name, lowest, highest));
            const int64_t v = isUnsigned ? static_cast<int64_t>(it->get<uint64_t>()) : it->get<int64_t>();
            if (v < lowest || v > highest)
                return Fail(fmt::format("\"{}\" is out of range ({} to {})", name, lowest, highest));
            out = v;
            return true;
        }
        return Fail(fmt::format("\"{}\" is not a whole number", name));
    }
    bool Number(const char* name, double limit, float& out) {
        const auto it = line_.find(name);
        if (it == line_.end()) return Fail(fmt::format("it has no \"{}\"", name));
        if (!it->is_number()) return Fail(fmt::format("\"{}\" is not a number", name));
        const double v = it->get<double>();
        // The limit is checked on the double, before the value is narrowed to float.
        if (!std::isfinite(v) || std::abs(v) > limit)
            return Fail(fmt::format("\"{}\" is out of range", name));
        out = static_cast<float>(v);
        return true;
    }
    bool Text(const char* name, std::string& out) {
        const auto it = line_.find(name);
        if (it == line_.end()) return Fail(fmt::format("it has no \"{}\"", name));
        if (!it->is_string()) return Fail(fmt::format("\"{}\" is not a text", name));
        out = it->get<std::string>();
        return true;
    }
    // Returns false so that a caller can set the message and give up in one return statement;
    // ReadHeader and ReadEvent use it for their own checks too.
    bool Fail(std::string why) {
        why_ = std::move(why);
        return false;
    }

  private:
    const nlohmann::json& line_;
    std::string& why_;
};

// Fills `out` field by field, so after a failure it may be half filled; ReadReplay then gives back
// nothing instead of `out`.
bool ReadHeader(const nlohmann::json& line, Replay& out, std::string& why) {
    LineReader read(line, why);
    int64_t format = 0;
    // The format is checked before the other fields, so a file of another format is reported as
    // that and not as one with some field missing.
    if (!read.Whole("replay", 0, std::numeric_limits<int32_t>::max(), format)) return false;
    if (format != kReplayFormat)
        return read.Fail(
            fmt::format("it is a replay of format {}; this game reads format {}", format, kReplayFormat));
    int64_t seed = 0;
    if (!read.Text("game", out.game) || !read.Text("content", out.content) ||
        !read.Whole("seed", 0, std::numeric_limits<uint32_t>::max(), seed) ||
        !read.Text("scene", out.scene) ||
        !read.Whole("clock", 0, std::numeric_limits<int64_t>::max(), out.clock))
        return false;
    out.seed = static_cast<uint32_t>(seed);
    // These two may be absent, and then `out` keeps the defaults of Replay: an empty date and
    // false.
    if (line.contains("daily") && !read.Text("daily", out.daily)) return false;
    if (const auto every = line.find("dailyEveryRun"); every != line.end()) {
        if (!every->is_boolean()) return read.Fail("\"dailyEveryRun\" is not true or false");
        out.dailyEveryRun = every->get<bool>();
    }
    const auto screen = line.find("screen");
    // The tests run left to right, so the elements are looked at once the value is known to be an
    // array of two.
    if (screen == line.end() || !screen->is_array() || screen->size() != 2 ||
        !(*screen)[0].is_number_integer() || !(*screen)[1].is_number_integer())
        return read.Fail("\"screen\" is not [width, height]");
    const int64_t w = (*screen)[0].get<int64_t>();
    const int64_t h = (*screen)[1].get<int64_t>();
    // An unsigned side too large for int64_t has become negative in the conversion above, so the
    // test against 1 refuses it as well.
    if (w < 1 || h < 1 || w > kLargestScreen || h > kLargestScreen)
        return read.Fail("\"screen\" is out of range");
    out.screenWidth = static_cast<int32_t>(w);
    out.screenHeight = static_cast<int32_t>(h);
    const auto characters = line.find("characters");
    if (characters == line.end() || !characters->is_array()) return read.Fail("\"characters\" is not a list");
    // Copied as it stands: that it is a list is checked here, what its elements hold is not.
    out.characters = *characters;
    const auto store = line.find("store");
    if (store == line.end() || !store->is_object()) return read.Fail("\"store\" is not an object");
    for (const auto& [key, value] : store->items()) {
        // Exactly one member means begin() below is valid and the type of the value is
        // unambiguous.
        if (!value.is_object() || value.size() != 1)
            return read.Fail(
                fmt::format("store key \"{}\" is not one of {{\"i\":…}}, {{\"f\":…}}, {{\"s\":…}}", key));
        const auto first = value.begin();
        const std::string& kind = first.key();
        const nlohmann::json& v = first.value();
        // The last condition deals with large unsigned numbers: 18446744073709551615 read as
        // int64_t is -1, which would pass both range tests, but as uint64_t it is above the
        // int32_t maximum and is refused.
        if (kind == "i" && v.is_number_integer() && v.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
            v.get<int64_t>() <= std::numeric_limits<int32_t>::max() &&
            !(v.is_number_unsigned() && v.get<uint64_t>() > uint64_t{std::numeric_limits<int32_t>::max()})) {
            out.store.emplace(key, static_cast<int32_t>(v.get<int64_t>()));
        } else if (kind == "f" && v.is_number()) {
            out.store.emplace(key, static_cast<float>(v.get<double>()));
        } else if (kind == "f" && v == "nan") {
            out.store.emplace(key, std::numeric_limits<float>::quiet_NaN());
        } else if (kind == "s" && v.is_string()) {
            out.store.emplace(key, v.get<std::string>());
        } else {
            return read.Fail(
                fmt::format("store key \"{}\" holds no 32-bit whole number, float or text", key));
        }
    }
    return true;
}

// `frame` has already been read and range-checked by ReadReplay, which also keeps the events in
// order; this adds the type and its fields.
bool ReadEvent(const nlohmann::json& line, uint64_t frame, ReplayEvent& out, std::string& why) {
    LineReader read(line, why);
    std::string name;
    if (!read.Text("e", name)) return false;
    const std::optional<size_t> type = IndexOf(kEventNames, name);
    // Quit has a name in the table but is refused here like an unknown name, so playback never
    // receives one from a file.
    if (!type || *type == static_cast<size_t>(InputEventType::Quit))
        return read.Fail(fmt::format("\"{}\" is no input event a replay holds", name));
    out.frame = frame;
    out.event = InputEvent{};
    out.event.type = static_cast<InputEventType>(*type);
    switch (out.event.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::PointerMove: {
            int64_t id = 0;
            // Any int64_t will do as a pointer id, negative ones included, such as the -1 in the
            // header's example.
            if (!read.Number("x", kFarthestPointer, out.event.position.x) ||
                !read.Number("y", kFarthestPointer, out.event.position.y) ||
                !read.Whole("id", std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(),
                            id))
                return false;
            out.event.pointerId = id;
            return true;
        }
        case InputEventType::KeyDown:
        case InputEventType::KeyUp: {
            if (!read.Text("key", name)) return false;
            const std::optional<size_t> key = IndexOf(kKeyNames, name);
            // Index 0 is "Unknown", which has a place in the table but doesn't count as a key.
            if (!key || *key == 0) return read.Fail(fmt::format("\"{}\" is no key", name));
            out.event.key = static_cast<Key>(*key);
            return true;
        }
        case InputEventType::PadButtonDown:
        case InputEventType::PadButtonUp: {
            if (!read.Text("pad", name)) return false;
            const std::optional<size_t> pad = IndexOf(kPadNames, name);
            if (!pad || *pad == 0) return read.Fail(fmt::format("\"{}\" is no controller button", name));
            out.event.padButton = static_cast<PadButton>(*pad);
            return true;
        }
        case InputEventType::Resized: {
            int64_t w = 0;
            int64_t h = 0;
            if (!read.Whole("width", 1, kLargestScreen, w) || !read.Whole("height", 1, kLargestScreen, h))
                return false;
            out.event.size = {static_cast<int>(w), static_cast<int>(h)};
            return true;
        }
        // Focus changes, minimising and restoring have no further fields, so the type set above
        // completes the event.
        default:
            return true;
    }
}

// Accepts hexadecimal digits of either case without a prefix. Comparing `end` with the end of the
// text refuses a partly valid word: "12g4" stops after "12" and gives nothing.
std::optional<uint16_t> HexWord(std::string_view text) {
    uint16_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace

// Opened as binary so the bytes arrive unchanged on every platform; a '\r' before a line break is
// left to ReadReplay, which takes it as white space.
std::optional<Replay> LoadReplay(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the file; give the path of a replay";
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    // The last, shorter block makes read() fail although it delivered bytes, hence the test of
    // gcount(). Without it the end of almost every file would be lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<size_t>(in.gcount()));
        // Stops within one buffer beyond the limit, so a huge file is not read whole; ReadReplay
        // then sees a text that is too long and reports it.
        if (text.size() > kMostReplayBytes) break;
    }
    // Reaching the end of the file sets the fail and eof bits, which is the normal way out of the
    // loop; the bad bit means that reading itself broke down.
    if (in.bad()) {
        error = "cannot read the file; give the path of a replay";
        return std::nullopt;
    }
    return ReadReplay(text, error);
}

// The zero padding matters: ReadReplay insists on 16 digits.
std::string HashText(uint64_t hash) { return fmt::format("{:016x}", hash); }

// Expects `events` in ascending frame order, as the loops below walk through them once with a
// single index.
std::string WriteReplay(const Replay& replay) {
    nlohmann::json store = nlohmann::json::object();
    for (const auto& [key, value] : replay.store) store[key] = ValueJson(value);
    std::string out = Dump({{"replay", kReplayFormat},
                            {"game", replay.game},
                            {"content", replay.content},
                            {"seed", replay.seed},
                            {"scene", replay.scene},
                            {"clock", replay.clock},
                            {"daily", replay.daily},
                            {"dailyEveryRun", replay.dailyEveryRun},
                            {"screen", {replay.screenWidth, replay.screenHeight}},
                            {"characters", replay.characters},
                            {"store", store}});
    // Events and hash lines by frame, so the file reads from start to end.
    size_t next = 0;
    // Frames count from 1 while frameHashes counts from 0. With 130 frames the lines start at 1,
    // 61 and 121, and the last one covers frames 121 to 130 in 40 digits.
    for (uint64_t first = 1; first <= replay.frames(); first += kReplayHashesPerLine) {
        const uint64_t last = std::min<uint64_t>(first + kReplayHashesPerLine - 1, replay.frames());
        // Events go ahead of the hash line that covers their frame: one on frame 75 is written
        // before the line whose "f" is 61.
        for (; next < replay.events.size() && replay.events[next].frame <= last; ++next)
            out += Dump(EventJson(replay.events[next]));
        std::string hashes;
        hashes.reserve(4 * kReplayHashesPerLine);
        for (uint64_t f = first; f <= last; ++f) hashes += fmt::format("{:04x}", replay.frameHashes[f - 1]);
        out += Dump({{"f", first}, {"h", hashes}});
    }
    // Events later than the last hashed frame are written too, not dropped, and ReadReplay then
    // reports them.
    for (; next < replay.events.size(); ++next) out += Dump(EventJson(replay.events[next]));
    out += Dump({{"end", replay.frames()}, {"hash", HashText(replay.finalHash)}});
    return out;
}

// Lines must come as header, then events and hash lines, then the end line. Events and hash lines
// are each checked for order among themselves but not against each other, so a file edited by hand
// need not mix them as WriteReplay does.
std::optional<Replay> ReadReplay(std::string_view text, std::string& error) {
    if (text.size() > kMostReplayBytes) {
        error = fmt::format("it is longer than {} MB, far more than a replay", kMostReplayBytes >> 20);
        return std::nullopt;
    }
    Replay out;
    std::string why;
    size_t lineNumber = 0;
    bool header = false;
    std::optional<uint64_t> end;
    uint64_t lastEventFrame = 0;
    // Captures `lineNumber` by reference, so a message names the line being read at the time of
    // the call. Blank lines are counted too, which keeps the number equal to the one an editor
    // shows.
    auto fail = [&](const std::string& what) {
        error = fmt::format("line {}: {}", lineNumber, what);
        return std::nullopt;
    };
    while (!text.empty()) {
        const size_t newline = text.find('\n');
        const std::string_view raw = text.substr(0, newline);
        // The last line may lack its line break; the rest then becomes empty and the loop ends
        // after this line.
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        ++lineNumber;
        if (raw.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (end) return fail("there is more after the end line");
        // With exceptions turned off, a syntax error gives a discarded value, which the next test
        // turns into an ordinary message.
        const nlohmann::json line = nlohmann::json::parse(raw, nullptr, false);
        if (line.is_discarded() || !line.is_object()) return fail("it is not one JSON object");
        if (!header) {
            if (!ReadHeader(line, out, why)) return fail("the header is not a replay's: " + why);
            header = true;
            continue;
        }
        LineReader read(line, why);
        if (line.contains("end")) {
            int64_t frames = 0;
            std::string hash;
            if (!read.Whole("end", 0, kMostFrames, frames) || !read.Text("hash", hash)) return fail(why);
            uint64_t value = 0;
            const auto [stop, ec] = std::from_chars(hash.data(), hash.data() + hash.size(), value, 16);
            // The length is tested as well because from_chars would be content with fewer digits,
            // such as "ff".
            if (hash.size() != 16 || ec != std::errc() || stop != hash.data() + hash.size())
                return fail("\"hash\" is not 16 hexadecimal digits");
            // Every frame up to the end must have its hash, since frames() is simply the number of
            // hashes.
            if (static_cast<uint64_t>(frames) != out.frameHashes.size())
                return fail(fmt::format("it ends at frame {} but the hash lines cover {} frames", frames,
                                        out.frameHashes.size()));
            out.finalHash = value;
            end = static_cast<uint64_t>(frames);
            continue;
        }
        int64_t frame = 0;
        if (!read.Whole("f", 1, kMostFrames, frame)) return fail(why);
        if (line.contains("h")) {
            std::string hashes;
            if (!read.Text("h", hashes)) return fail(why);
            // Hash lines must join up without gap or overlap, because a hash's position in
            // frameHashes is what tells its frame. After a first line of 60 hashes the next "f"
            // has to be 61.
            if (static_cast<uint64_t>(frame) != out.frameHashes.size() + 1)
                return fail(fmt::format("the hashes should go on from frame {}, not {}",
                                        out.frameHashes.size() + 1, frame));
            // A line shorter than 60 hashes is accepted anywhere, not just at the end; the longest
            // has 240 digits.
            if (hashes.empty() || hashes.size() % 4 != 0 || hashes.size() > 4 * kReplayHashesPerLine)
                return fail(
                    fmt::format("\"h\" is not 1 to {} hashes of 4 hexadecimal digits", kReplayHashesPerLine));
            for (size_t i = 0; i < hashes.size(); i += 4) {
                const std::optional<uint16_t> v = HexWord(std::string_view(hashes).substr(i, 4));
                if (!v) return fail("\"h\" holds a hash that is not 4 hexadecimal digits");
                out.frameHashes.push_back(*v);
            }
            continue;
        }
        // Several events may share a frame, and they keep the order of their lines.
        if (static_cast<uint64_t>(frame) < lastEventFrame) return fail("its event goes back in time");
        ReplayEvent event;
        if (!ReadEvent(line, static_cast<uint64_t>(frame), event, why)) return fail(why);
        lastEventFrame = event.frame;
        out.events.push_back(event);
    }
    ++lineNumber;
    if (!header) return fail("the file is empty; a replay starts with its header");
    if (!end) return fail("the file stops before its end line (was the recording cut short?)");
    // Has to wait until here, as the number of frames is not known before the end line. Events are
    // in order, so checking the last one covers them all; without events the value is 0 and
    // passes.
    if (lastEventFrame > *end)
        return fail(fmt::format("an event on frame {} comes after the last frame, {}", lastEventFrame, *end));
    return out;
}

}  // namespace hh
