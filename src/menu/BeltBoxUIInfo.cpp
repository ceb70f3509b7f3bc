/*
 * Fills a belt box: two bottle counts, each skipped when its text is absent, then price and
 * picture through the shared box.
 */
#include "menu/BeltBoxUIInfo.h"

#include "platform/ui/Graphic.h"

namespace hh {

void BeltBoxUIInfo::ShowStats(int32_t totalBoastBottles, int32_t totalStaminaBottles, float Price) {
    if (Text* t = boastBottlesText.get()) t->text = ShopTexts::Line("BOOST BOTTLES : ", totalBoastBottles);
    if (Text* t = staminaBottlesText.get())
        t->text = ShopTexts::Line("STAMINA BOTTLES : ", totalStaminaBottles);
    ShowPriceAndPicture(Price);
}

}  // namespace hh
