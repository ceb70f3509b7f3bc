/*
 * Turns a comma-separated list of KEY@FRAME items into presses and queues them as input events.
 * Parsing stops at the first bad item and returns nothing, so a script is either taken whole or
 * refused with a message. Queuing is a separate step because it needs the platform's scripted
 * input.
 */
#include "game/KeyScript.h"

#include <array>
#include <charconv>
#include <utility>

#include "platform/input/ScriptedInput.h"

namespace hh {

namespace {

constexpr std::array<std::pair<std::string_view, Key>, 9> kNamed{{
    {"Space", Key::Space},
    {"Enter", Key::Enter},
    {"Escape", Key::Escape},
    {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},
    {"Left", Key::Left},
    {"Right", Key::Right},
    {"Up", Key::Up},
    {"Down", Key::Down},
}};

std::optional<Key> KeyNamed(std::string_view name) {
    for (const auto& [n, key] : kNamed) {
        if (n == name) return key;
    }
    if (name.size() != 1) return std::nullopt;
    const char c = name.front();
    // Relies on the letters being consecutive in Key: 'C' gives Key::A + 2. Lower-case letters
    // match nothing.
    if (c >= 'A' && c <= 'Z') return static_cast<Key>(static_cast<int>(Key::A) + (c - 'A'));
    if (c >= '0' && c <= '9') return static_cast<Key>(static_cast<int>(Key::Digit0) + (c - '0'));
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<ScriptedPress>> ParseKeyScript(std::string_view text, std::string& error) {
    std::vector<ScriptedPress> out;
    while (!text.empty()) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        // One trailing comma is accepted, because the rest is then empty and the loop ends. An
        // empty item between two commas fails below for want of an '@'.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const size_t at = part.find('@');
        if (at == std::string_view::npos) {
            error = "\"" + std::string(part) + "\" is not KEY@FRAME";
            return std::nullopt;
        }
        const std::optional<Key> key = KeyNamed(part.substr(0, at));
        if (!key) {
            error =
                "\"" + std::string(part.substr(0, at)) +
                "\" is no key; use a letter, a digit, Space, Enter, Escape, Backspace, Tab, Left, Right, Up "
                "or Down";
            return std::nullopt;
        }
        const std::string_view number = part.substr(at + 1);
        uint64_t frame = 0;
        const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), frame);
        // The number must use up the whole item: "12x" stops early and is refused, as are an empty
        // number and one too large for 64 bits.
        if (number.empty() || ec != std::errc() || end != number.data() + number.size()) {
            error = "\"" + std::string(number) + "\" is no frame number";
            return std::nullopt;
        }
        out.push_back({frame, *key});
    }
    return out;
}

void QueueKeyScript(ScriptedInput& script, const std::vector<ScriptedPress>& presses) {
    for (const ScriptedPress& p : presses) {
        script.At(p.frame, InputEvent::KeyEvent(p.key, true));
        script.At(p.frame + 1, InputEvent::KeyEvent(p.key, false));
    }
}

}  // namespace hh
