#pragma once

namespace hh {
// The game's version, as printed by --version.
[[nodiscard]] const char* VersionText();
}  // namespace hh
