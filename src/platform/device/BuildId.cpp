/*
 * Finds the running executable's GNU build ID among the ELF notes mapped in memory and gives it as
 * lowercase hex, or as an empty string where there is none to find.
 */
#include "platform/device/BuildId.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <elf.h>
#include <link.h>
#endif

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace hh {
namespace {

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// Walks the notes of the main program's PT_NOTE segments (the first object dl_iterate_phdr reports)
// for NT_GNU_BUILD_ID.
int FindBuildId(dl_phdr_info* info, size_t /*size*/, void* out) {
    std::string& id = *static_cast<std::string*>(out);
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_NOTE) continue;
        // Segment addresses are relative to the load base, which is nonzero for a
        // position-independent executable.
        const auto* at = reinterpret_cast<const uint8_t*>(info->dlpi_addr + segment.p_vaddr);
        const uint8_t* const end = at + segment.p_memsz;
        while (at + sizeof(ElfW(Nhdr)) <= end) {
            ElfW(Nhdr) note;
            std::memcpy(&note, at, sizeof note);
            const uint8_t* name = at + sizeof note;
            const uint8_t* desc = name + ((note.n_namesz + 3u) & ~3u);
            // Name and descriptor are each padded to 4 bytes, so 5 bytes take up 8. Moving on
            // before the checks lets the continue below reach the next note.
            at = desc + ((note.n_descsz + 3u) & ~3u);
            if (at > end) break;
            // The name's length of 4 counts its terminating zero.
            if (note.n_type != NT_GNU_BUILD_ID || note.n_namesz != 4 || std::memcmp(name, "GNU", 4) != 0)
                continue;
            for (ElfW(Word) b = 0; b < note.n_descsz; ++b) {
                char hex[3];
                std::snprintf(hex, sizeof hex, "%02x", desc[b]);
                id += hex;
            }
            // A nonzero result ends the walk over loaded objects.
            return 1;
        }
    }
    return 1;  // only the main program counts
}
#endif

}  // namespace

const std::string& ProgramBuildId() {
    // Built on the first call and kept, so the returned reference stays valid.
    static const std::string id = [] {
        std::string found;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
        dl_iterate_phdr(FindBuildId, &found);
#endif
        return found;
    }();
    return id;
}

}  // namespace hh
