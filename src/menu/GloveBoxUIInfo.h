#pragma once
// A shop box showing one pair of gloves: its mud-speed bonus and its price, and its picture. The behaviour is
// the shop's shared box (AccessoryBoxUIInfo); this names its fields.
//
// Its open-request field has its own name; it must be wired to the channel the dialogue listens to.

#include <cstdint>

#include "core/ChannelTypes.h"
#include "menu/AccessoryBoxUIInfo.h"
#include "menu/AccessoryKinds.h"

namespace hh {

class GloveBoxUIInfo final : public AccessoryBoxUIInfo<GloveBoxUIInfo, GloveKind> {
  public:
    Ref<Text> MudText;
    DelegateEventIntegerAndObjectAsset* openGloveBuyAndSellDialogueParentEvent = nullptr;
    GloveContainer* gloveContainer = nullptr;
    GloveStatsAsset* GloveStats = nullptr;

    static constexpr auto kOpenEvent = &GloveBoxUIInfo::openGloveBuyAndSellDialogueParentEvent;
    static constexpr auto kContainer = &GloveBoxUIInfo::gloveContainer;
    static constexpr auto kStats = &GloveBoxUIInfo::GloveStats;

    // Writes the bonus and price lines and shows the item's picture.
    void ShowStats(float Mud, float Price);
    void SelectGlove(bool Select) { SelectItem(Select); }
};

}  // namespace hh
