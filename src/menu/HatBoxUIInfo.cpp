/*
 * Fills a hat box's stamina line from `Speed`, then hands price and picture to the shared base.
 */
#include "menu/HatBoxUIInfo.h"

#include "platform/ui/Graphic.h"

namespace hh {

void HatBoxUIInfo::ShowStats(float Speed, float Price) {
    if (Text* t = StaminaText.get()) t->text = ShopTexts::Line("STAMINA BOOST : ", Speed);
    ShowPriceAndPicture(Price);
}

}  // namespace hh
