#pragma once
// A channel carrying one number of seconds (or any float).
// Payload: `time`.

#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateWithTimeEventAsset final : public ChannelAsset<DelegateWithTimeEventAsset, void, float> {
  public:
    using MyDelegateWithTime = ChannelCallback<void, float>;

    std::vector<MyDelegateWithTime> myDelegateWithTime;

    static constexpr auto kList = &DelegateWithTimeEventAsset::myDelegateWithTime;
};

}  // namespace hh
