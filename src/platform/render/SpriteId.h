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
    ArrowRightOff,     // the arrow's look where paging stops: greyed
    Hand,              // a hand pointing down with its index finger: the hints point with it
    UpgradeButton,     // a stat's upgrade button while the wallet covers its price
    UpgradeButtonOff,  // the same button, greyed, while it does not
    FocusFrame,        // an outline drawn round the button the keys would press
    Pause,
    Gear,
    Speaker,
    Vibrate,
    SpeakerOff,  // the speaker crossed out: sound is off
    Home,        // a small house: the way home (the point of no return's tick)
    Ribbon,      // a banner with notched ends, for titles: a header that is plainly not a button
    PillOff,     // a dark pill with a light rim: a choice that is not the selected one
    // The accessories' pictures, one per model, named after it.
    Cap,
    TopHat,
    Beanie,
    Crown,
    Satchel,
    Rucksack,
    Hiker,
    Expedition,
    Sneaker,
    Boot,
    Racer,
    Winged,
    Mitten,
    Work,
    Gauntlet,
    Boxing,
    Strap,
    Utility,
    Bandolier,
    Champion,
};
inline constexpr int kSpriteCount = static_cast<int>(SpriteId::Champion) + 1;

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
