/*
 * Fills a glove box's mud bonus line, then hands price and picture to the shared base.
 */
#include "menu/GloveBoxUIInfo.h"

#include "platform/ui/Graphic.h"

namespace hh {

void GloveBoxUIInfo::ShowStats(float Mud, float Price) {
    if (Text* t = MudText.get()) t->text = ShopTexts::Line("MUD BOOST : ", Mud);
    ShowPriceAndPicture(Price);
}

}  // namespace hh
