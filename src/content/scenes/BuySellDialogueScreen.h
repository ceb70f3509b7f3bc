#pragma once
// The shop's buy, sell and equip dialogue, laid out on the 1080 x 1920 reference: a dimmed screen (it
// takes every tap while up) with a card holding the item's kind, picture, bonus and price, the main
// button (BUY or SELL), the equip button shown for owned items, and a close button.
//
// The dialogue's logic (BuyAndSellDialogueManager with its BuyAndSellDialogueUIManager) sits on an
// object that stays active, so that it hears the shop boxes' open requests from the start; only the
// window under it is shown and hidden. The close button is left to the caller, which decides what else
// closing does.

#include "character/AccessoryKind.h"
#include "core/ChannelTypes.h"

namespace hh {

struct GameChannels;
class Assets;
class BuyAndSellDialogueManager;
class Button;
class GameObject;
class Scene;
class Text;
class Transform;

struct BuySellDialogueObjects {
    BuyAndSellDialogueManager* manager = nullptr;
    GameObject* window = nullptr;  // the manager's `dialogue`
    Button* mainButton = nullptr;  // BUY or SELL
    Button* equipButton = nullptr;
    Button* closeButton = nullptr;
};

// Builds the dialogue under `parent` (inside a canvas), hidden. A purchase counts `walletText` (when
// given) down to the new sum and bursts gold out of the button.
BuySellDialogueObjects BuildBuySellDialogue(Scene& scene, Assets& assets, Transform& parent,
                                            Text* walletText = nullptr);

// The channel the shop list of `kind` re-sorts on.
DelegateEventAsset& SortChannelOf(GameChannels& channels, AccessoryKind kind);

}  // namespace hh
