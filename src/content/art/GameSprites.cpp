/*
 * Keeps one table row per SpriteId and hands the rows, in enum order, to the shared sprite sheet,
 * each with a callback that draws it through PaintGameIcon. A check at compile time ties each
 * row's position to its enum value, and a check at run time ties the handle the sheet returns to
 * that same value. Together they let a SpriteId be turned straight into a handle, with no lookup.
 */
#include "content/art/GameSprites.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <glm/glm.hpp>
#include <string>
#include <string_view>

#include "content/art/GameIcons.h"
#include "platform/render/SpriteSheet.h"

namespace hh {
namespace {

// Changing this resizes just the rows that name it; the rows that spell out {128, 128} keep their
// size, as their borders are measured against it.
constexpr glm::ivec2 kIcon{128, 128};

struct GameSprite {
    SpriteId id;
    std::string_view name;
    glm::ivec2 nativeSize;  // pixels
    // RoundedPanel's 44 of 128 pixels leaves a middle of 128 - 2 * 44 = 40 to stretch.
    int border;             // nine-slice border in native pixels; 0 stretches the whole sprite
    bool radialFill;        // meant to be filled around its centre (gauges, timers)
};

// A new sprite needs its row at the same position as its enum value. A row left out leaves the
// last element zeroed, so its id reads as WhiteSquare and the check below fails.
constexpr std::array<GameSprite, kSpriteCount> kSprites{{
    {SpriteId::WhiteSquare, "WhiteSquare", {8, 8}, 0, false},
    {SpriteId::RoundedPanel, "RoundedPanel", {128, 128}, 44, false},
    {SpriteId::RoundedButton, "RoundedButton", {128, 128}, 48, false},
    {SpriteId::Circle, "Circle", kIcon, 0, true},
    {SpriteId::Ring, "Ring", kIcon, 0, true},
    {SpriteId::ArrowLeft, "ArrowLeft", kIcon, 0, false},
    {SpriteId::ArrowRight, "ArrowRight", kIcon, 0, false},
    {SpriteId::ArrowUp, "ArrowUp", kIcon, 0, false},
    {SpriteId::Close, "Close", kIcon, 0, false},
    {SpriteId::Tick, "Tick", kIcon, 0, false},
    {SpriteId::Lock, "Lock", kIcon, 0, false},
    {SpriteId::Coin, "Coin", kIcon, 0, false},
    {SpriteId::Stamina, "Stamina", kIcon, 0, false},
    {SpriteId::Energy, "Energy", kIcon, 0, false},
    {SpriteId::Weight, "Weight", kIcon, 0, false},
    {SpriteId::Bottle, "Bottle", kIcon, 0, false},
    {SpriteId::Boost, "Boost", kIcon, 0, false},
    {SpriteId::Hat, "Hat", kIcon, 0, false},
    {SpriteId::Shoe, "Shoe", kIcon, 0, false},
    {SpriteId::Glove, "Glove", kIcon, 0, false},
    {SpriteId::Backpack, "Backpack", kIcon, 0, false},
    {SpriteId::Belt, "Belt", kIcon, 0, false},
    {SpriteId::ArrowRightOff, "ArrowRightOff", kIcon, 0, false},
    {SpriteId::Hand, "Hand", kIcon, 0, false},
    {SpriteId::UpgradeButton, "UpgradeButton", {112, 112}, 0, false},
    {SpriteId::UpgradeButtonOff, "UpgradeButtonOff", {112, 112}, 0, false},
    {SpriteId::FocusFrame, "FocusFrame", {128, 128}, 44, false},
    {SpriteId::Pause, "Pause", kIcon, 0, false},
    {SpriteId::Gear, "Gear", kIcon, 0, false},
    {SpriteId::Speaker, "Speaker", kIcon, 0, false},
    {SpriteId::Vibrate, "Vibrate", kIcon, 0, false},
    {SpriteId::SpeakerOff, "SpeakerOff", kIcon, 0, false},
    {SpriteId::Home, "Home", kIcon, 0, false},
    {SpriteId::Ribbon, "Ribbon", {128, 128}, 44, false},
    {SpriteId::PillOff, "PillOff", {128, 128}, 44, false},
    {SpriteId::Cap, "Cap", kIcon, 0, false},
    {SpriteId::TopHat, "TopHat", kIcon, 0, false},
    {SpriteId::Beanie, "Beanie", kIcon, 0, false},
    {SpriteId::Crown, "Crown", kIcon, 0, false},
    {SpriteId::Satchel, "Satchel", kIcon, 0, false},
    {SpriteId::Rucksack, "Rucksack", kIcon, 0, false},
    {SpriteId::Hiker, "Hiker", kIcon, 0, false},
    {SpriteId::Expedition, "Expedition", kIcon, 0, false},
    {SpriteId::Sneaker, "Sneaker", kIcon, 0, false},
    {SpriteId::Boot, "Boot", kIcon, 0, false},
    {SpriteId::Racer, "Racer", kIcon, 0, false},
    {SpriteId::Winged, "Winged", kIcon, 0, false},
    {SpriteId::Mitten, "Mitten", kIcon, 0, false},
    {SpriteId::Work, "Work", kIcon, 0, false},
    {SpriteId::Gauntlet, "Gauntlet", kIcon, 0, false},
    {SpriteId::Boxing, "Boxing", kIcon, 0, false},
    {SpriteId::Strap, "Strap", kIcon, 0, false},
    {SpriteId::Utility, "Utility", kIcon, 0, false},
    {SpriteId::Bandolier, "Bandolier", kIcon, 0, false},
    {SpriteId::Champion, "Champion", kIcon, 0, false},
}};

// Swapping the rows of Circle (3) and Ring (4) would make this false at i = 3, where it would find
// 4.
constexpr bool TableMatchesEnum() {
    for (int i = 0; i < kSpriteCount; ++i) {
        if (static_cast<int>(kSprites[static_cast<size_t>(i)].id) != i) return false;
    }
    return true;
}
static_assert(TableMatchesEnum(), "sprite table must list the sprites in enum order");

}  // namespace

// The work runs in the initialiser of a function-local static, so a second thread calling
// meanwhile waits until the first has finished.
void RegisterGameSprites() {
    // Once per program: the sheet keeps what it was given, and the handles must follow the list.
    static const bool registered = [] {
        SpriteSheet& sheet = SpriteSheet::Shared();
        for (const GameSprite& sprite : kSprites) {
            if (sprite.id == SpriteId::WhiteSquare) continue;  // the sheet's own first sprite
            // Captured by value, so the callback holds its own id however late the sheet runs it.
            const SpriteId id = sprite.id;
            const SpriteHandle handle =
                sheet.Add(std::string(sprite.name), sprite.nativeSize, sprite.border, sprite.radialFill,
                          [id](SpritePainter& p) { PaintGameIcon(id, p); });
            // The table check cannot see what the sheet already holds: a sprite added there
            // earlier by other code could shift the handles, and this catches it.
            if (handle != SpriteHandle(id)) {
                // A string_view need not end in a null character, which %s relies on, hence the
                // std::string.
                std::fprintf(stderr, "sprite %s was registered out of the game's order\n",
                             std::string(sprite.name).c_str());
                // Going on would draw wrong pictures for the ids, so this stops release builds
                // too, unlike an assert.
                std::abort();
            }
        }
        return true;
    }();
    (void)registered;
}

}  // namespace hh
