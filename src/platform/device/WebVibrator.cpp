/*
 * Sends one pulse length to the browser, in Emscripten builds only, and in every build to the
 * controllers.
 */
#include "platform/device/WebVibrator.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace hh {

void WebVibrator::Vibrate(int milliseconds) {
#ifdef __EMSCRIPTEN__
    EM_ASM(
        {
            if (typeof navigator != "undefined" && navigator.vibrate) navigator.vibrate($0);
        },
        milliseconds);
#endif
    controllers_.Vibrate(milliseconds);
}

}  // namespace hh
