#pragma once
// The shop's list of shoes: one box per item, sorted onto a buy page and an owned page. The behaviour is
// the shop's shared list (AccessoryDialogueManager); this names its fields.

#include <vector>

#include "core/ChannelTypes.h"
#include "menu/AccessoryDialogueManager.h"
#include "menu/AccessoryKinds.h"
#include "menu/ShoeBoxUIInfo.h"

namespace hh {

class ShoeDialogueManager final : public AccessoryDialogueManager<ShoeDialogueManager, ShoeKind> {
  public:
    ShoesContainer* shoesContainer = nullptr;
    std::vector<Ref<ShoeBoxUIInfo>> shoeBoxUIInfoList;       // every box; index = the item's index
    std::vector<Ref<ShoeBoxUIInfo>> shoeBuyBoxUIInfoList;    // placed on the buy page by the last sort
    std::vector<Ref<ShoeBoxUIInfo>> shoeSpellBoxUIInfoList;  // placed on the owned page by the last sort
    DelegateEventAsset* sortBuyAndSellBoxesEvent = nullptr;

    static constexpr auto kContainer = &ShoeDialogueManager::shoesContainer;
    static constexpr auto kAllBoxes = &ShoeDialogueManager::shoeBoxUIInfoList;
    static constexpr auto kBuyBoxes = &ShoeDialogueManager::shoeBuyBoxUIInfoList;
    static constexpr auto kSellBoxes = &ShoeDialogueManager::shoeSpellBoxUIInfoList;
    static constexpr auto kSortEvent = &ShoeDialogueManager::sortBuyAndSellBoxesEvent;

    void createShoesBox() { CreateBoxes(); }
};

}  // namespace hh
