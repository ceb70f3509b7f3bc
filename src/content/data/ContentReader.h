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
#include <set>
#include <sstream>
#include <string>
#include <string_view>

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

inline Json ParseFile(const std::filesystem::path& path, const std::string& shown) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentFault{
            fmt::format("{}: cannot be read; restore the file from the game's content", shown)};
    std::stringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest says where and why.
        if (auto close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        throw ContentFault{fmt::format("{}: is not valid JSON ({}); fix the syntax", shown, what)};
    }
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

    double Number(std::string_view name) {
        const Json& v = Member(name);
        if (!v.is_number()) Fail(fmt::format(": \"{}\" must be a number, not {}", name, Describe(v)));
        return v.get<double>();
    }

    float Float(std::string_view name, float minimum, bool exclusive = false) {
        const double v = Number(name);
        if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
            Fail(fmt::format(": \"{}\" is out of range", name));
        }
        const auto f = static_cast<float>(v);
        if (exclusive ? !(f > minimum) : !(f >= minimum)) {
            Fail(fmt::format(": \"{}\" is {}; it must be {} {}", name, f,
                             exclusive ? "greater than" : "at least", minimum));
        }
        return f;
    }

    int32_t Int(std::string_view name, int32_t minimum = std::numeric_limits<int32_t>::min()) {
        const Json& v = Member(name);
        int64_t whole = 0;
        if (v.is_number_integer()) {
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
        return static_cast<int32_t>(whole);
    }

    // A [min, max] pair with 0 <= min <= max.
    glm::vec2 Range(std::string_view name) {
        const Json& v = Member(name);
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            Fail(fmt::format(": \"{}\" must be [min, max], not {}", name, Describe(v)));
        }
        const glm::vec2 range{v[0].get<float>(), v[1].get<float>()};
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

    const Json& List(std::string_view name) {
        const Json& v = Member(name);
        if (!v.is_array() || v.empty())
            Fail(fmt::format(": \"{}\" must be a list with at least one entry", name));
        return v;
    }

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
