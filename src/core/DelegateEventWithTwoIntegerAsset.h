#pragma once
// A channel carrying two integers. No channel of this type is in use.
// Payload: `value`, `value2`.

#include <cstdint>
#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateEventWithTwoIntegerAsset final
    : public ChannelAsset<DelegateEventWithTwoIntegerAsset, void, int32_t, int32_t> {
  public:
    using MyDelegate = ChannelCallback<void, int32_t, int32_t>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateEventWithTwoIntegerAsset::myDelegate;
};

}  // namespace hh
