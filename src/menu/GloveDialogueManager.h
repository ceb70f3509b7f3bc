#pragma once
// The shop's list of gloves: one box per item, sorted onto a buy page and an owned page. The behaviour is
// the shop's shared list (AccessoryDialogueManager); this names its fields.

#include <vector>

#include "core/ChannelTypes.h"
#include "menu/AccessoryDialogueManager.h"
#include "menu/AccessoryKinds.h"
#include "menu/GloveBoxUIInfo.h"

namespace hh {

class GloveDialogueManager final : public AccessoryDialogueManager<GloveDialogueManager, GloveKind> {
  public:
    GloveContainer* gloveContainer = nullptr;
    std::vector<Ref<GloveBoxUIInfo>> gloveBoxUIInfoList;       // every box; index = the item's index
    std::vector<Ref<GloveBoxUIInfo>> gloveBuyBoxUIInfoList;    // placed on the buy page by the last sort
    std::vector<Ref<GloveBoxUIInfo>> gloveSpellBoxUIInfoList;  // placed on the owned page by the last sort
    DelegateEventAsset* sortGloveBuyAndSellBoxesEvent = nullptr;

    static constexpr auto kContainer = &GloveDialogueManager::gloveContainer;
    static constexpr auto kAllBoxes = &GloveDialogueManager::gloveBoxUIInfoList;
    static constexpr auto kBuyBoxes = &GloveDialogueManager::gloveBuyBoxUIInfoList;
    static constexpr auto kSellBoxes = &GloveDialogueManager::gloveSpellBoxUIInfoList;
    static constexpr auto kSortEvent = &GloveDialogueManager::sortGloveBuyAndSellBoxesEvent;

    void createShoesBox() { CreateBoxes(); }
};

}  // namespace hh
