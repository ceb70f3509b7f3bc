#pragma once
// Shared reading of the authored content files: parsing with messages that name the file, and a reader
// for one JSON object that checks each member and reports anything unknown. Internal to content/:
// faults are thrown as ContentFault and turned into the loader's message at its one entry point.

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

namespace hh {

using Json = nlohmann::json;

struct ContentFault {
    std::string message;
};

// The file as shown in messages: its folder's name and its own ("content/characters.json").
inline std::string Shown(const std::filesystem::path& folder, std::string_view file) {
    std::filesystem::path dir = folder.lexically_normal();
    if (dir.filename().empty()) dir = dir.parent_path();
    return (dir.filename() / file).string();
}

// Content files are a few kilobytes; these bounds keep a broken or hostile one from exhausting the
// memory or the stack before its fault is reported.
inline constexpr std::uintmax_t kMaxContentFileBytes = 1024 * 1024;
inline constexpr int kMaxContentNesting = 16;

// The line on which `text` nests lists and objects deeper than `limit`, or 0 when it never does.
// Brackets inside strings do not count.
inline size_t LineNestedTooDeep(std::string_view text, int limit) {
    int depth = 0;
    size_t line = 1;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') ++line;
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return line;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return 0;
}

inline Json ParseFile(const std::filesystem::path& path, const std::string& shown) {
    std::error_code failure;
    if (std::filesystem::is_directory(path, failure)) {
        throw ContentFault{fmt::format(
            "{}: is a folder, not a file; remove the folder and restore the file from the game's content",
            shown)};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentFault{
            fmt::format("{}: cannot be read; restore the file from the game's content", shown)};
    const std::uintmax_t size = std::filesystem::file_size(path, failure);
    if (!failure && size > kMaxContentFileBytes) {
        throw ContentFault{fmt::format(
            "{}: is {} bytes, larger than a content file may be ({} bytes); restore the file from the game's "
            "content",
            shown, size, kMaxContentFileBytes)};
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string content = text.str();
    if (const size_t line = LineNestedTooDeep(content, kMaxContentNesting); line != 0) {
        throw ContentFault{fmt::format(
            "{}: nests lists and objects more than {} deep (line {}); no content file needs that, fix the "
            "brackets",
            shown, kMaxContentNesting, line)};
    }
    try {
        return Json::parse(content);
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest says where and why.
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        throw ContentFault{fmt::format("{}: is not valid JSON ({}); fix the syntax", shown, what)};
    } catch (const Json::out_of_range& e) {
        // A number beyond the range of a double ("1e400").
        std::string what = e.what();
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        throw ContentFault{
            fmt::format("{}: has a number too large to hold ({}); use a smaller one", shown, what)};
    } catch (const Json::exception& e) {
        throw ContentFault{fmt::format("{}: cannot be read as JSON ({}); fix the file", shown, e.what())};
    }
}

// The number held by `v` as a float, or nothing when it is not a number or lies beyond the float range.
inline std::optional<float> FloatOf(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

inline std::string Describe(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

// Reads the members of one JSON object, remembering which were asked for so that anything else can be
// reported as unknown (most often a misspelt name).
class EntryReader {
  public:
    EntryReader(const Json& object, std::string file, std::string where)
        : object_(object), file_(std::move(file)), where_(std::move(where)) {
        if (!object_.is_object()) Fail(fmt::format(": must be a JSON object, not {}", Describe(object_)));
    }

    [[noreturn]] void Fail(const std::string& rest) const {
        throw ContentFault{fmt::format("{}: {}{}", file_, where_, rest)};
    }

    const Json& Member(std::string_view name) {
        known_.insert(std::string(name));
        auto it = object_.find(name);
        if (it == object_.end()) Fail(fmt::format(" has no \"{}\"; add it", name));
        return *it;
    }

    // Whether an optional member is there; it counts as known either way.
    [[nodiscard]] bool Has(std::string_view name) {
        known_.insert(std::string(name));
        return object_.find(name) != object_.end();
    }

    double Number(std::string_view name) {
        const Json& v = Member(name);
        if (!v.is_number()) Fail(fmt::format(": \"{}\" must be a number, not {}", name, Describe(v)));
        return v.get<double>();
    }

    float Float(std::string_view name, float minimum, bool exclusive = false,
                float maximum = std::numeric_limits<float>::max()) {
        const double v = Number(name);
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            Fail(fmt::format(": \"{}\" is out of range", name));
        }
        const auto f = static_cast<float>(v);
        if (exclusive ? !(f > minimum) : !(f >= minimum)) {
            Fail(fmt::format(": \"{}\" is {}; it must be {} {}", name, f,
                             exclusive ? "greater than" : "at least", minimum));
        }
        if (f > maximum) Fail(fmt::format(": \"{}\" is {}; it must be at most {}", name, f, maximum));
        return f;
    }

    int32_t Int(std::string_view name, int32_t minimum = std::numeric_limits<int32_t>::min(),
                int32_t maximum = std::numeric_limits<int32_t>::max()) {
        const Json& v = Member(name);
        int64_t whole = 0;
        if (v.is_number_unsigned() &&
            v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) {
            Fail(fmt::format(": \"{}\" is out of range", name));
        } else if (v.is_number_integer()) {
            whole = v.get<int64_t>();
        } else if (v.is_number_float() && std::trunc(v.get<double>()) == v.get<double>() &&
                   std::fabs(v.get<double>()) < 1e12) {
            whole = static_cast<int64_t>(v.get<double>());
        } else {
            Fail(fmt::format(": \"{}\" must be a whole number, not {}", name, Describe(v)));
        }
        if (whole < std::numeric_limits<int32_t>::min() || whole > std::numeric_limits<int32_t>::max()) {
            Fail(fmt::format(": \"{}\" is out of range", name));
        }
        if (whole < minimum)
            Fail(fmt::format(": \"{}\" is {}; it must be at least {}", name, whole, minimum));
        if (whole > maximum) Fail(fmt::format(": \"{}\" is {}; it must be at most {}", name, whole, maximum));
        return static_cast<int32_t>(whole);
    }

    // A [min, max] pair with 0 <= min <= max.
    glm::vec2 Range(std::string_view name) {
        const Json& v = Member(name);
        const bool pair = v.is_array() && v.size() == 2;
        const std::optional<float> low = pair ? FloatOf(v[0]) : std::nullopt;
        const std::optional<float> high = pair ? FloatOf(v[1]) : std::nullopt;
        if (!low || !high) Fail(fmt::format(": \"{}\" must be [min, max], not {}", name, Describe(v)));
        const glm::vec2 range{*low, *high};
        if (!(range.x >= 0.0f) || !(range.x <= range.y) || !std::isfinite(range.y)) {
            Fail(fmt::format(": \"{}\" must be [min, max] with 0 <= min <= max, not {}", name, Describe(v)));
        }
        return range;
    }

    std::string Text(std::string_view name) {
        const Json& v = Member(name);
        if (!v.is_string() || v.get<std::string>().empty()) {
            Fail(fmt::format(": \"{}\" must be a non-empty text, not {}", name, Describe(v)));
        }
        return v.get<std::string>();
    }

    // An [r, g, b] colour with every part between 0 and 1.
    glm::vec4 Colour(std::string_view name) {
        const Json& v = Member(name);
        bool ok = v.is_array() && v.size() == 3;
        glm::vec4 colour{1.0f};
        for (size_t i = 0; ok && i < 3; ++i) {
            ok = v[i].is_number() && v[i].get<double>() >= 0.0 && v[i].get<double>() <= 1.0;
            if (ok) colour[static_cast<int>(i)] = v[i].get<float>();
        }
        if (!ok)
            Fail(fmt::format(": \"{}\" must be [r, g, b] with parts from 0 to 1, not {}", name, Describe(v)));
        return colour;
    }

    // A non-empty text that may be left out; empty when it is.
    std::string OptionalText(std::string_view name) {
        known_.insert(std::string(name));
        if (object_.find(name) == object_.end()) return {};
        return Text(name);
    }

    // A list of 1 to `most` entries.
    const Json& List(std::string_view name, size_t most = kMaxListEntries) {
        const Json& v = Member(name);
        if (!v.is_array() || v.empty())
            Fail(fmt::format(": \"{}\" must be a list with at least one entry", name));
        if (v.size() > most)
            Fail(fmt::format(": \"{}\" has {} entries; keep it to at most {}", name, v.size(), most));
        return v;
    }

    // More entries than any list of the game's content needs.
    static constexpr size_t kMaxListEntries = 64;

    void Within(std::string_view name, float value, glm::vec2 range) const {
        if (value < range.x || value > range.y) {
            Fail(fmt::format(": \"{}\" is {}, outside its range [{}, {}]; move one of them", name, value,
                             range.x, range.y));
        }
    }

    // Reports the first member that was never asked for.
    void OnlyKnown() const {
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (known_.count(it.key()) == 0) {
                Fail(fmt::format(" has an unknown member \"{}\"; remove it or correct its spelling",
                                 it.key()));
            }
        }
    }

  private:
    const Json& object_;
    std::string file_;
    std::string where_;
    std::set<std::string, std::less<>> known_;
};

}  // namespace hh
