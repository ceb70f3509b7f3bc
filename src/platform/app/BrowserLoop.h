#pragma once
// The frame loop in the browser. A page may not block, so the browser calls one frame at a time from
// requestAnimationFrame, at the real frame time as in the desktop window (a hidden page gets no
// frames); `afterFrame` sees each frame stepped. What the frames use lives on in `keepAlive` after the caller
// has returned; when the loop ends (a frame budget spent, Quit, or `beforeFrame` returning false) the engine
// shuts down, `keepAlive` is released and the page's Module.hhGameEnded(code) hears the exit code.

#include <functional>
#include <memory>

#include "platform/app/App.h"

namespace hh {

class AppPlatform;

// Starts the loop and returns at once.
void HandFrameLoopToBrowser(Engine& engine, const AppOptions& options, const AppPlatform& platform,
                            std::function<bool()> beforeFrame, std::function<void()> afterFrame,
                            std::shared_ptr<void> keepAlive);

}  // namespace hh
