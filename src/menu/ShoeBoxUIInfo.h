#pragma once
// A shop box showing one pair of shoes: its speed bonus and its price, and its picture. The behaviour is the
// shop's shared box (AccessoryBoxUIInfo); this names its fields.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/AccessoryKinds.h"

namespace hh {

class ShoeBoxUIInfo final : public AccessoryBoxUIInfo<ShoeBoxUIInfo, ShoeKind> {
  public:
    Ref<Text> SpeedText;
    DelegateEventIntegerAndObjectAsset* openBuyAndSellDialogueParentEvent = nullptr;
    ShoesContainer* shoesContainer = nullptr;
    ShoeStatsAsset* ShoeStats = nullptr;

    static constexpr auto kOpenEvent = &ShoeBoxUIInfo::openBuyAndSellDialogueParentEvent;
    static constexpr auto kContainer = &ShoeBoxUIInfo::shoesContainer;
    static constexpr auto kStats = &ShoeBoxUIInfo::ShoeStats;

    // Writes the bonus and price lines and shows the item's picture.
    void ShowStats(float Speed, float Price);
    void SelectShoe(bool Select) { SelectItem(Select); }
};

}  // namespace hh
