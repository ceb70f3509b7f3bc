#pragma once
// A shop box showing one hat: its stamina bonus and its price, and its picture. The behaviour is the shop's
// shared box (AccessoryBoxUIInfo); this names its fields.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/AccessoryKinds.h"

namespace hh {

class HatBoxUIInfo final : public AccessoryBoxUIInfo<HatBoxUIInfo, HatKind> {
  public:
    Ref<Text> StaminaText;
    DelegateEventIntegerAndObjectAsset* openBuyAndSellDialogueParentEvent = nullptr;
    HatsContainer* hatContainer = nullptr;
    HatStatsAsset* HatStats = nullptr;

    static constexpr auto kOpenEvent = &HatBoxUIInfo::openBuyAndSellDialogueParentEvent;
    static constexpr auto kContainer = &HatBoxUIInfo::hatContainer;
    static constexpr auto kStats = &HatBoxUIInfo::HatStats;

    // Writes the bonus and price lines and shows the item's picture; `Speed` is the stamina bonus.
    void ShowStats(float Speed, float Price);
    void SelectHat(bool Select) { SelectItem(Select); }
};

}  // namespace hh
