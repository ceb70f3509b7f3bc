#pragma once
// A shop box showing one backpack: its carrying-capacity bonus and its price, and its picture. The behaviour
// is the shop's shared box (AccessoryBoxUIInfo); this names its fields.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/AccessoryKinds.h"

namespace hh {

class BackpackBoxUIInfo final : public AccessoryBoxUIInfo<BackpackBoxUIInfo, BackpackKind> {
  public:
    Ref<Text> StrengthOfHoldingCoinsText;
    DelegateEventIntegerAndObjectAsset* openBuyAndSellDialogueParentEvent = nullptr;
    BackpacksContainer* backpackContainer = nullptr;
    BackpackStatsAsset* backpackStats = nullptr;

    static constexpr auto kOpenEvent = &BackpackBoxUIInfo::openBuyAndSellDialogueParentEvent;
    static constexpr auto kContainer = &BackpackBoxUIInfo::backpackContainer;
    static constexpr auto kStats = &BackpackBoxUIInfo::backpackStats;

    // Writes the bonus and price lines and shows the item's picture.
    void ShowStats(float Strength, float Price);
    void SelectBackPack(bool Select) { SelectItem(Select); }
};

}  // namespace hh
