#pragma once
// A shop box showing one belt: the bottles it carries and its price, and its picture. The behaviour is the
// shop's shared box (AccessoryBoxUIInfo); this names its fields.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/AccessoryKinds.h"

namespace hh {

class BeltBoxUIInfo final : public AccessoryBoxUIInfo<BeltBoxUIInfo, BeltKind> {
  public:
    Ref<Text> boastBottlesText;
    Ref<Text> staminaBottlesText;
    DelegateEventIntegerAndObjectAsset* openBuyAndSellDialogueParentEvent = nullptr;
    BeltContainer* beltContainer = nullptr;
    BeltStatsAsset* BeltStats = nullptr;

    static constexpr auto kOpenEvent = &BeltBoxUIInfo::openBuyAndSellDialogueParentEvent;
    static constexpr auto kContainer = &BeltBoxUIInfo::beltContainer;
    static constexpr auto kStats = &BeltBoxUIInfo::BeltStats;

    // Writes the bonus and price lines and shows the item's picture.
    void ShowStats(int32_t totalBoastBottles, int32_t totalStaminaBottles, float Price);
    void SelectBelt(bool Select) { SelectItem(Select); }
};

}  // namespace hh
