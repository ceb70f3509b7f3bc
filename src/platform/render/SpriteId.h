#pragma once
// The sprites of the UI atlas. They are painted at start-up; each knows its native pixel size (at the
// 1080 x 1920 reference layout), its nine-slice border and whether it is meant for radial fill.

#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <span>
#include <string_view>

namespace hh {

enum class SpriteId : uint8_t {
    WhiteSquare,
    RoundedPanel,
    RoundedButton,
    Circle,
    Ring,
    ArrowLeft,
    ArrowRight,
    ArrowUp,
    Close,
    Tick,
    Lock,
    Coin,
    Stamina,
    Energy,
    Weight,
    Bottle,
    Boost,
    Hat,
    Shoe,
    Glove,
    Backpack,
    Belt,
    ArrowRightOff,  // the arrow's look where paging stops: greyed
    Pause,
    Gear,
    Speaker,
    Vibrate,
};
inline constexpr int kSpriteCount = static_cast<int>(SpriteId::Vibrate) + 1;

struct SpriteInfo {
    SpriteId id;
    std::string_view name;
    glm::ivec2 nativeSize;  // pixels
    int border;             // nine-slice border in native pixels; 0 stretches the whole sprite
    bool radialFill;        // meant to be filled around its centre (gauges, timers)
};

[[nodiscard]] const SpriteInfo& GetSpriteInfo(SpriteId id);
[[nodiscard]] std::span<const SpriteInfo> AllSprites();
// Looks a sprite up by its name ("Coin", "RoundedPanel", ...), as authored data refers to them.
[[nodiscard]] std::optional<SpriteId> FindSprite(std::string_view name);

}  // namespace hh
