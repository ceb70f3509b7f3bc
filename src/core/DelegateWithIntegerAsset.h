#pragma once
// A channel carrying one integer.
// Payload: `value`.

#include <cstdint>
#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateWithIntegerAsset final : public ChannelAsset<DelegateWithIntegerAsset, void, int32_t> {
  public:
    using MyDelegate = ChannelCallback<void, int32_t>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateWithIntegerAsset::myDelegate;
};

}  // namespace hh
