/*
 * Returns the text the HH_VERSION macro supplies at compile time.
 */
#include "platform/app/Version.h"

namespace hh {
const char* VersionText() { return HH_VERSION; }
}  // namespace hh
