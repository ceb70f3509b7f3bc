/*
 * Fills a shoe box's speed bonus line, then hands price and picture to the shared base.
 */
#include "menu/ShoeBoxUIInfo.h"

#include "platform/ui/Graphic.h"

namespace hh {

void ShoeBoxUIInfo::ShowStats(float Speed, float Price) {
    if (Text* t = SpeedText.get()) t->text = ShopTexts::Line("SPEED BOOST : ", Speed);
    ShowPriceAndPicture(Price);
}

}  // namespace hh
