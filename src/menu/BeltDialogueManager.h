#pragma once
// The shop's list of belts: one box per item, sorted onto a buy page and an owned page. The behaviour is
// the shop's shared list (AccessoryDialogueManager); this names its fields.

#include <vector>

#include "core/ChannelTypes.h"
#include "menu/AccessoryDialogueManager.h"
#include "menu/AccessoryKinds.h"
#include "menu/BeltBoxUIInfo.h"

namespace hh {

class BeltDialogueManager final : public AccessoryDialogueManager<BeltDialogueManager, BeltKind> {
  public:
    BeltContainer* beltContainer = nullptr;
    std::vector<Ref<BeltBoxUIInfo>> beltBoxUIInfoList;       // every box; index = the item's index
    std::vector<Ref<BeltBoxUIInfo>> beltBuyBoxUIInfoList;    // placed on the buy page by the last sort
    std::vector<Ref<BeltBoxUIInfo>> beltSpellBoxUIInfoList;  // placed on the owned page by the last sort
    DelegateEventAsset* sortBeltBuyAndSellBoxesEvent = nullptr;

    static constexpr auto kContainer = &BeltDialogueManager::beltContainer;
    static constexpr auto kAllBoxes = &BeltDialogueManager::beltBoxUIInfoList;
    static constexpr auto kBuyBoxes = &BeltDialogueManager::beltBuyBoxUIInfoList;
    static constexpr auto kSellBoxes = &BeltDialogueManager::beltSpellBoxUIInfoList;
    static constexpr auto kSortEvent = &BeltDialogueManager::sortBeltBuyAndSellBoxesEvent;

    void createBackpackBox() { CreateBoxes(); }
};

}  // namespace hh
