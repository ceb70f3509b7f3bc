#pragma once
// A returning channel answering with an integer (0 when nobody answers).

#include <cstdint>
#include <vector>

#include "core/ChannelAsset.h"

namespace hh {

class DelegateReturnIntegerAsset final : public ChannelAsset<DelegateReturnIntegerAsset, int32_t> {
  public:
    using MyDelegate = ChannelCallback<int32_t>;

    std::vector<MyDelegate> myDelegate;

    static constexpr auto kList = &DelegateReturnIntegerAsset::myDelegate;
};

}  // namespace hh
