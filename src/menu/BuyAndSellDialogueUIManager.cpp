/*
 * Puts the chosen item's finished strings and sprite into the dialogue's widgets without
 * formatting anything. Each widget is optional: a missing one is skipped and the rest are still
 * written.
 */
#include "menu/BuyAndSellDialogueUIManager.h"

#include "platform/ui/Graphic.h"

namespace hh {

void BuyAndSellDialogueUIManager::UpdateStats(const std::string& Header, const std::string& Stats,
                                              const std::string& BuyAndSellBtn,
                                              const std::string& PriceString, const Sprite* itemSprite) {
    if (Text* t = HeaderText.get()) t->text = Header;
    if (Text* t = StatsText.get()) t->text = Stats;
    if (Text* t = BuyAndSellButtonText.get()) t->text = BuyAndSellBtn;
    if (Text* t = PriceText.get()) t->text = PriceString;
    if (Image* image = itemImage.get()) image->sprite = itemSprite;
}

}  // namespace hh
