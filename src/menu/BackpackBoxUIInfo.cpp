/*
 * Fills a backpack box: the carry bonus if its text exists, then price and picture.
 */
#include "menu/BackpackBoxUIInfo.h"

#include "platform/ui/Graphic.h"

namespace hh {

void BackpackBoxUIInfo::ShowStats(float Strength, float Price) {
    if (Text* t = StrengthOfHoldingCoinsText.get()) t->text = ShopTexts::Line("CARRY BOOST : ", Strength);
    ShowPriceAndPicture(Price);
}

}  // namespace hh
