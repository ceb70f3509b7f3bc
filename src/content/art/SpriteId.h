#pragma once
// The game's sprites, in the order RegisterGameSprites gives them to the sprite sheet: each value is the
// sprite's handle. WhiteSquare is the sheet's own first sprite.

#include <cstdint>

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

}  // namespace hh
