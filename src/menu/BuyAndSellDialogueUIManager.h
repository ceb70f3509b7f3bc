#pragma once
// The buy/sell dialogue's texts and picture; the dialogue's behaviour is BuyAndSellDialogueManager's.

#include <string>

#include "platform/scene/Component.h"

namespace hh {

class Image;
class Text;
struct Sprite;

class BuyAndSellDialogueUIManager : public Component {
  public:
    Ref<Text> HeaderText;
    Ref<Text> StatsText;
    Ref<Text> BuyAndSellButtonText;
    Ref<Text> PriceText;
    Ref<Image> itemImage;

    // Writes the four texts and shows the item's picture at the image's current size.
    void UpdateStats(const std::string& Header, const std::string& Stats, const std::string& BuyAndSellBtn,
                     const std::string& PriceString, const Sprite* itemSprite);
};

}  // namespace hh
