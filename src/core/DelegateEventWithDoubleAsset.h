#pragma once
// A channel carrying one double. No channel of this type is in use.
// Payload: `value`.

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateEventWithDoubleAsset final : public ChannelAsset<DelegateEventWithDoubleAsset, void, double> {
  public:
    using MyDelegate = ChannelCallback<void, double>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateEventWithDoubleAsset::myDelegate;
};

}  // namespace hh
