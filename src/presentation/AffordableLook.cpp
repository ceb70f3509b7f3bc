/*
 * Each LateUpdate treats an empty answer from UnaffordablePress::Missing as affordable and sets
 * the shade and price colour from it.
 */
#include "presentation/AffordableLook.h"

#include "persistence/GameKeysAsset.h"
#include "platform/ui/Graphic.h"
#include "presentation/UnaffordablePress.h"

namespace hh {

void AffordableLook::LateUpdate() {
    const std::string wanted = price ? price() : std::string();
    affordable_ = UnaffordablePress::Missing(links.gameKeys.GetCoins(), wanted).empty();
    // Equal values mean the shade is in the wrong state, so SetActive runs only on a change.
    if (GameObject* s = shade.get(); s != nullptr && s->activeSelf() == affordable_)
        s->SetActive(!affordable_);
    if (Text* t = priceText.get()) t->color = affordable_ ? priceColour : shortColour;
}

}  // namespace hh
