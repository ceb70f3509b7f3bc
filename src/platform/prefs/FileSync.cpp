#include "platform/prefs/FileSync.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hh {

void RequestFileSync() {
#ifdef __EMSCRIPTEN__
    // The page's glue (web/pre.js) owns the write-back; a page without it has nothing to write to.
    EM_ASM({
        if (Module["hhRequestSync"]) Module["hhRequestSync"]();
    });
#endif
}

}  // namespace hh
