#pragma once
// The shop's list of hats: one box per item, sorted onto a buy page and an owned page. The behaviour is
// the shop's shared list (AccessoryDialogueManager); this names its fields.

#include <vector>

#include "core/ChannelTypes.h"
#include "menu/AccessoryDialogueManager.h"
#include "menu/AccessoryKinds.h"
#include "menu/HatBoxUIInfo.h"

namespace hh {

class HatDialogueManager final : public AccessoryDialogueManager<HatDialogueManager, HatKind> {
  public:
    HatsContainer* hatsContainer = nullptr;
    std::vector<Ref<HatBoxUIInfo>> hatBoxUIInfoList;       // every box; index = the item's index
    std::vector<Ref<HatBoxUIInfo>> hatBuyBoxUIInfoList;    // placed on the buy page by the last sort
    std::vector<Ref<HatBoxUIInfo>> hatSpellBoxUIInfoList;  // placed on the owned page by the last sort
    DelegateEventAsset* sortHatBuyAndSellBoxesEvent = nullptr;

    static constexpr auto kContainer = &HatDialogueManager::hatsContainer;
    static constexpr auto kAllBoxes = &HatDialogueManager::hatBoxUIInfoList;
    static constexpr auto kBuyBoxes = &HatDialogueManager::hatBuyBoxUIInfoList;
    static constexpr auto kSellBoxes = &HatDialogueManager::hatSpellBoxUIInfoList;
    static constexpr auto kSortEvent = &HatDialogueManager::sortHatBuyAndSellBoxesEvent;

    void createShoesBox() { CreateBoxes(); }
};

}  // namespace hh
