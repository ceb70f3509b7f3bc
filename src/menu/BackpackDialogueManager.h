#pragma once
// The shop's list of backpacks: one box per item, sorted onto a buy page and an owned page. The behaviour is
// the shop's shared list (AccessoryDialogueManager); this names its fields.

#include <vector>

#include "core/ChannelTypes.h"
#include "menu/AccessoryDialogueManager.h"
#include "menu/AccessoryKinds.h"
#include "menu/BackpackBoxUIInfo.h"

namespace hh {

class BackpackDialogueManager final : public AccessoryDialogueManager<BackpackDialogueManager, BackpackKind> {
  public:
    BackpacksContainer* backpackContainer = nullptr;
    std::vector<Ref<BackpackBoxUIInfo>> backpackBoxUIInfoList;     // every box; index = the item's index
    std::vector<Ref<BackpackBoxUIInfo>> backpackBuyBoxUIInfoList;  // placed on the buy page by the last sort
    std::vector<Ref<BackpackBoxUIInfo>>
        backpackSpellBoxUIInfoList;  // placed on the owned page by the last sort
    DelegateEventAsset* sortBackPackBuyAndSellBoxesEvent = nullptr;

    static constexpr auto kContainer = &BackpackDialogueManager::backpackContainer;
    static constexpr auto kAllBoxes = &BackpackDialogueManager::backpackBoxUIInfoList;
    static constexpr auto kBuyBoxes = &BackpackDialogueManager::backpackBuyBoxUIInfoList;
    static constexpr auto kSellBoxes = &BackpackDialogueManager::backpackSpellBoxUIInfoList;
    static constexpr auto kSortEvent = &BackpackDialogueManager::sortBackPackBuyAndSellBoxesEvent;

    void createBackpackBox() { CreateBoxes(); }
};

}  // namespace hh
