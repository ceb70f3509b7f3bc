#pragma once
// What tells one build of the program from another: the GNU build ID the linker writes into the
// executable (a hash over its code and data), as hex. Files that only this very build may read back,
// such as the painted sprite atlas, are keyed by it, so that no rebuild can ever read a stale one.

#include <string>

namespace hh {

// Empty where the executable carries no build ID (the browser build, or a linker told not to write
// one): such a program has nothing to key a cache by.
[[nodiscard]] const std::string& ProgramBuildId();

}  // namespace hh
