#pragma once
// Key presses scripted on the command line, for a developer's screenshot of a screen that only input
// reaches (the shop, its dialogue): "S@120,Down@150,Enter@160" presses each key on its frame (counted
// from the program's start) and lets go of it on the next one. Keys go by their names: letters, digits,
// Space, Enter, Escape, Backspace, Tab, Left, Right, Up, Down.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace hh {

class ScriptedInput;

struct ScriptedPress {
    uint64_t frame = 0;
    Key key = Key::Unknown;

    friend bool operator==(const ScriptedPress&, const ScriptedPress&) = default;
};

// The presses of `text`, or nothing with `error` naming the part that is wrong.
[[nodiscard]] std::optional<std::vector<ScriptedPress>> ParseKeyScript(std::string_view text,
                                                                       std::string& error);

// Queues every press and its release on `script`.
void QueueKeyScript(ScriptedInput& script, const std::vector<ScriptedPress>& presses);

}  // namespace hh
