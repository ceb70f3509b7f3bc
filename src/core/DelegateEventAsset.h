#pragma once
// A channel with no payload.

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateEventAsset final : public ChannelAsset<DelegateEventAsset, void> {
  public:
    using MyDelegate = ChannelCallback<void>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateEventAsset::myDelegate;
};

}  // namespace hh
