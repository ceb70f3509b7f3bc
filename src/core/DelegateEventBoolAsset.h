#pragma once
// A channel carrying one flag.
// Payload: `value`.

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateEventBoolAsset final : public ChannelAsset<DelegateEventBoolAsset, void, bool> {
  public:
    using MyDelegate = ChannelCallback<void, bool>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateEventBoolAsset::myDelegate;
};

}  // namespace hh
