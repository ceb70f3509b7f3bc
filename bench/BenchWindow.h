#pragma once
// The one hidden 540 x 960 window and OpenGL renderer the rendering benchmarks of this program share,
// offscreen when there is no display.

#include <memory>
#include <string>

#include "content/art/GameSprites.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/Window.h"

namespace hh::bench {

struct BenchWindow {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::string error;
};

inline BenchWindow& SharedBenchWindow() {
    static BenchWindow context = [] {
        BenchWindow c;
        WindowSettings settings;
        settings.hidden = true;
        settings.resizable = false;
        settings.offscreenWhenNoDisplay = true;
        RegisterGameSprites();  // as the game does, before its renderer paints the atlas
        c.window = Window::Create(settings, c.error);
        if (c.window) c.renderer = GlRenderer::Create({}, c.error);
        return c;
    }();
    if (context.window) context.window->MakeCurrent();
    return context;
}

}  // namespace hh::bench
