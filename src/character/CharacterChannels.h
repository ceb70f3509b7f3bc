#pragma once
// The channels each character owns: one struct per character, whose field names are the channel
// names, so a builder writes `character.channels().CharacterBodyResetEvent` and a misspelt name does
// not compile. The runner's bottle manager and body answer on them; the HUD, the shop and the bot raise
// and ask them through the character on show.

#include "core/Channel.h"

namespace hh {

struct CharacterChannels {
    DelegateEventAsset playerStaminaDrinkBottleEvent;
    DelegateEventAsset playerStaminaThrowBottleEvent;
    DelegateEventAsset playerBoastDrinkBottleEvent;
    DelegateEventAsset playerBoastThrowBottleEvent;
    // Bottles of each kind left on the runner's belt.
    DelegateReturnIntegerAsset ReturnRemainingStaminaBottleCountEvent;
    DelegateReturnIntegerAsset ReturnRemainingBoastBottleCountEvent;
    // Puts the character's body back in its worn accessories.
    DelegateEventAsset CharacterBodyResetEvent;
};

}  // namespace hh
