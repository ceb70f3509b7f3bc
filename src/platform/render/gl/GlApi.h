#pragma once
// The OpenGL entry points the renderer uses: OpenGL 3.3 core through libepoxy on the desktop, OpenGL
// ES 3.0 (WebGL 2) in the browser. The renderer keeps to the calls both have.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace hh {

// True on desktop OpenGL, false on OpenGL ES (the shaders' version line differs).
[[nodiscard]] inline bool IsDesktopGl() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    return epoxy_is_desktop_gl();
#endif
}

// How long a wait on a fence may block: WebGL 2 allows no blocking wait at all, so there a wait only
// flushes and asks whether the fence has passed.
inline constexpr GLuint64 kFenceWaitNanoseconds =
#ifdef __EMSCRIPTEN__
    0;
#else
    1'000'000'000;
#endif

}  // namespace hh
