#pragma once
// The sprites of the UI atlas: the program registers each at start-up, before the renderer paints the
// atlas, with its name, native pixel size (at the 1080 x 1920 reference layout), nine-slice border,
// whether it is meant for radial fill, and how it is painted. The sheet starts with the white square.

#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/SpriteHandle.h"

namespace hh {

class SpritePainter;

struct SpriteInfo {
    SpriteHandle id;
    std::string name;
    glm::ivec2 nativeSize{0};  // pixels
    int border = 0;            // nine-slice border in native pixels; 0 stretches the whole sprite
    bool radialFill = false;   // meant to be filled around its centre (gauges, timers)
};

// Paints one sprite into its own canvas; called from several threads at once, one sprite each.
using SpritePaint = std::function<void(SpritePainter&)>;

class SpriteSheet {
  public:
    SpriteSheet();

    // The sheet the renderers and the UI read, alive for the whole program.
    [[nodiscard]] static SpriteSheet& Shared();

    // Adds a sprite and returns its handle, the next in order. A name already taken keeps its first
    // sprite, whose handle is returned.
    SpriteHandle Add(std::string name, glm::ivec2 nativeSize, int border, bool radialFill, SpritePaint paint);

    // A handle the sheet never gave out reads as the white square (and stops a debug build).
    [[nodiscard]] const SpriteInfo& Info(SpriteHandle id) const;
    [[nodiscard]] const std::deque<SpriteInfo>& All() const { return infos_; }
    // By name, as authored data refers to sprites ("RoundedPanel"); empty for an unknown name.
    [[nodiscard]] std::optional<SpriteHandle> Find(std::string_view name) const;
    void Paint(SpriteHandle id, SpritePainter& painter) const;

  private:
    std::deque<SpriteInfo> infos_;  // a deque: references stay valid while sprites are added
    std::deque<SpritePaint> painters_;
};

// The shared sheet's entries.
[[nodiscard]] const SpriteInfo& GetSpriteInfo(SpriteHandle id);
[[nodiscard]] const std::deque<SpriteInfo>& AllSprites();
[[nodiscard]] std::optional<SpriteHandle> FindSprite(std::string_view name);

}  // namespace hh
