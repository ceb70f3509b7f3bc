// The replay reader: any text either reads as a replay or is refused with a reason, never a crash; a
// replay that reads is written and read again to the same frames, events and hashes.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<hh::Replay> replay = hh::ReadReplay(text, error);
    if (!replay) {
        if (error.empty()) std::abort();
        return 0;
    }
    const std::string written = hh::WriteReplay(*replay);
    const std::optional<hh::Replay> again = hh::ReadReplay(written, error);
    if (!again || again->frameHashes != replay->frameHashes ||
        again->events.size() != replay->events.size() || again->finalHash != replay->finalHash ||
        hh::WriteReplay(*again) != written)
        std::abort();
    return 0;
}
